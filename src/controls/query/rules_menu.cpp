/*
 * Lists the rules of the program in gStCodProg below three fixed captions, with a separator only
 * when there are rules.
 */
#include "controls/query/rules_menu.h"

#include <QMenu>

namespace pelvar {

void CargarMenuReglas(QMenu& menu, Session& session) {
    ClientDataSet rules("CdsTemporal", &session.DCOMCnction);
    rules.openStatement(" SELECT * FROM GN_REGLA  WHERE FOR_REGL = :P_FOR_REGL ",
                        {{"P_FOR_REGL", session.gStCodProg}});
    menu.clear();
    for (const char* caption : {"&Insertar", "&Eliminar", "E&ditar"})
        menu.addAction(caption)->setEnabled(false);
    if (!rules.isEmpty())
        menu.addSeparator();
    rules.forEachRow([&] {
        // Qt reads a single & as a shortcut mark, so those in the name are doubled: number 12 and
        // name A&B give "&12 A&&B", shown as "12 A&B".
        const QString name = rules["NOM_REGL"].asString().replace('&', "&&");
        menu.addAction('&' + rules["RMT_REGL"].asString() + ' ' + name)->setEnabled(false);
    });
}

}  // namespace pelvar

#include "framework/tools_menu.h"

#include "controls/query/rules_menu.h"
#include "documents/reports/user_reports.h"
#include "documents/word/word_merges.h"
#include "framework/help.h"
#include "framework/master_form.h"
#include "framework/suite_libraries.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/sql/clauses.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

ToolsMenu::ToolsMenu(TfrmFormaMaestro& form, QWidget* menuBar)
    : QMenu("&Herramientas", menuBar), form_(form) {
    setObjectName("Correo1");
    menuBar->addAction(named("Correo1", menuAction()));
    Session& session = form.session;

    addMenuItem(this, "Correo2", "&Correo", "correo",
                [&] { suite::FGenerarCorreo(form, session, form.mainDataSet()); });
    addSeparator();
    const auto reports = [&] {
        return UserReports{session, form.mainDataSet(), form.TituloForma, &form};
    };
    addSavedItems({
        "MnuReportes",
        "&Reportes",
        "reportes",
        "GN_DREPO",
        "DREP",
        [=] { reports().define(); },
        [=] { reports().remove(); },
        [=] { reports().edit(); },
        [=](int number) { reports().AbrirReporteDinamico(number); },
    });
    addSavedItems({
        "MnuGraficas",
        "&Graficas",
        "graficas",
        "GN_DGRAF",
        "DGRA",
        [&] { suite::FGenerarGrafica(form, session, form.mainDataSet()); },
        [&] { suite::FEliminarGraficaDinamica(form, session); },
        [&] { suite::FEditarGraficaDinamica(form, session); },
        [&](int number) {
            suite::FAbrirGraficaDinamica(form, session, number, form.mainDataSet());
        },
    });
    const auto merges = [&] { return WordMerges{session, form.mainDataSet(), &form}; };
    addSavedItems({
        "MnuWord",
        "Combinación con &Word",
        "word",
        "GN_CWORD",
        "CWOR",
        [merges] { merges().define(); },
        [merges] { merges().remove(); },
        [merges] { merges().edit(); },
        [merges](int number) { merges().run(number); },
    });

    QMenu* rules = addSubmenu(this, "MnuReglas", "Reg&las");
    rules->menuAction()->setVisible(false);
    listers_.push_back([rules, &session] {
        CargarMenuReglas(*rules, session);
        rules->menuAction()->setVisible(true);
    });

    addSeparator();
    addMenuItem(this, "MnuSumatoria", "&Sumatoria Columna", "sumatoria", [this] { sumColumn(); });
    addMenuItem(this, "zzz1", "Calculadora", "calculadora", openCalculator);
}

void ToolsMenu::addSavedItems(const SavedItems& items) {
    const QString name = items.menuName;
    QMenu* menu = addSubmenu(this, name, items.caption, items.pictureName);
    const auto relist = [this, items, menu] { list(items, *menu); };
    const auto thenRelist = [relist](const std::function<void()>& change) {
        return [relist, change] {
            change();
            relist();
        };
    };
    addMenuItem(menu, name + "Insertar", "&Insertar", {}, thenRelist(items.insert));
    addMenuItem(menu, name + "Eliminar", "&Eliminar", {}, thenRelist(items.remove));
    addMenuItem(menu, name + "Editar", "E&ditar", {}, thenRelist(items.edit));
    listers_.push_back(relist);
}

void ToolsMenu::listSavedItems() {
    for (const auto& lister : listers_)
        lister();
}

void ToolsMenu::list(const SavedItems& items, QMenu& menu) {
    constexpr int kFixedEntries = 3;
    const QString suffix = items.columnSuffix;
    ClientDataSet rows("CdsTemporal", &form_.session.DCOMCnction);
    rows.openStatement(
        QString(
            " SELECT RMT_%2, NOM_%2 FROM %1  WHERE UPPER(FOR_%2) = UPPER(:P_FOR) ORDER BY RMT_%2")
            .arg(items.table, suffix),
        {{"P_FOR", form_.session.gStCodProg}});

    qDeleteAll(menu.actions().mid(kFixedEntries));
    if (!rows.isEmpty())
        menu.addSeparator();
    rows.forEachRow([&] {
        const int number = rows["RMT_" + suffix].asInt();
        const QString title = rows["NOM_" + suffix].asString().trimmed().replace('&', "&&");
        addMenuItem(&menu, items.menuName + QString::number(number),
                    '&' + QString::number(number) + ' ' + title, {},
                    [run = items.run, number] { run(number); });
    });
}

void ToolsMenu::sumColumn() {
    const HxClientDataSet& rows = form_.mainDataSet();
    if (rows.isEmpty())
        return;
    const auto* edit = dynamic_cast<FieldLink*>(form_.focusWidget());
    const Field* field = form_.DBGFrm->isVisible() ? form_.DBGFrm->selectedField()
                         : edit                    ? edit->field()
                                                   : nullptr;
    if (!field || !isNumber(field->type()))
        throw Error("Funcionalidad No Aplica Para Este Tipo de Dato!!!");
    if (!field->isData())
        return;

    const QString alias = sql::aliasOf(rows.commandText(), rows.HxMainTable);
    sql::Select select = sql::Select::parse(rows.commandText());
    select.columns =
        "SUM(" + (alias.isEmpty() ? alias : alias + '.') + field->name().toUpper() + ')';
    select.orderBy.clear();
    ClientDataSet sum("CdsTemporal", &form_.session.DCOMCnction);
    sum.openStatement(select.text(), rows.params().namedValues());
    if (const Field& total = *sum.fields().front(); !total.isNull())
        inform(&form_, field->label() + " : " + formats::number(total.asFloat(), "#,##0.##"),
               applicationTitle());
}

}  // namespace pelvar

#include "framework/rights.h"

#include <QAction>

#include "framework/master_form.h"
#include "platform/core/error.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

constexpr const char* kBrowsing[] = {"DBQbe1", "QBE1", "TBtnFiltro", "SpFiltroFecha"};
constexpr const char* kPrinting[] = {
    "Imprimir1",        "Imprimir3",           "Texto1",      "MnuIExportXML",
    "MnuExportarExcel", "MnuExportarAccess",   "MnuReportes", "MnuReportesInsertar",
    "MnuGraficas",      "MnuGraficasInsertar", "MnuWord",     "MnuWordInsertar"};

void disable(const QWidget& form, std::span<const char* const> names) {
    for (const char* name : names) {
        if (auto* entry = form.findChild<QAction*>(name))
            entry->setEnabled(false);
        else
            form.findChild<QWidget*>(name)->setEnabled(false);
    }
}

void restrict(TVxNavegador& navigator, const Rights& rights) {
    using enum TVxNavegador::Button;
    if (!rights.browse)
        navigator.hideButtons({First, Prior, Next, Last});
    if (!rights.edit) {
        navigator.dataSource()->autoEdit = false;
        navigator.hideButtons({Edit});
    }
    if (!rights.insert)
        navigator.hideButtons({Insert});
    if (!rights.remove)
        navigator.hideButtons({Delete});
    if (!rights.edit && !rights.insert && !rights.remove) {
        navigator.hideButtons({Post, Cancel});
        if (DataSet* rows = navigator.dataSource()->dataSet())
            rows->setReadOnly(true);
    }
}

void restrictDetailNavigators(TfrmFormaMaestro& form, const Rights& rights) {
    for (QWidget* control : form.ScBFrm->findChildren<QWidget*>()) {
        auto* navigator = dynamic_cast<TVxNavegador*>(control);
        if (!navigator)
            continue;
        restrict(*navigator, rights);
        auto* rows = dynamic_cast<HxClientDataSet*>(navigator->dataSource()->dataSet());
        if (rows && !rows->HxMainTable.trimmed().isEmpty())
            form.gLsDatasetLog.Add(rows);
    }
    form.gLsDatasetLog.SetUsua(form.session.gStUsuario);
}

void showGroupMenus(const QWidget& form, const Rights& rights) {
    const std::pair<const char*, bool> entries[] = {
        {"LogRegistro1", rights.removeEach},
        {"LogGeneral1", rights.removeAll},
        {"BorradoenGrupo1", rights.removeEach || rights.removeAll},
        {"LogRegistro2", rights.updateEach},
        {"LogGeneral2", rights.updateAll},
        {"ActualizacionenGrupo1", rights.updateEach || rights.updateAll},
    };
    for (const auto& [name, shown] : entries)
        form.findChild<QAction*>(name)->setVisible(shown);
}

void require(bool allowed) {
    if (!allowed)
        throw Abort();
}

}  // namespace

Rights Rights::read(const QString& TextoPermisos) {
    const auto letter =
        std::ranges::find_if_not(TextoPermisos, [](QChar c) { return c.isDigit(); });
    const QString text = TextoPermisos.mid(letter - TextoPermisos.begin());
    const QString type = text.left(1);

    QString flags;
    if (type == "C")
        flags = text.mid(1);
    else if (type == "D")
        flags = "SSSSS" + text.mid(6);
    else if (type == "A")
        flags = "NNNSS";
    const auto has = [&](int position) { return flags.mid(position, 1) == "S"; };
    const bool browse = has(3);
    return {type,   has(0) && browse, has(1), has(2), browse, has(4) && browse,
            has(5), has(6),           has(7), has(8)};
}

void applyRights(const Rights& rights, TfrmFormaMaestro& form) {
    const auto letter = [](bool right) { return right ? "S" : "N"; };
    Session& session = form.session;
    session.gStPermEditar = letter(rights.edit);
    session.gStPermInsertar = letter(rights.insert);
    session.gStPermBorrar = letter(rights.remove);
    session.gStPermConsultar = letter(rights.browse);
    session.gStPermImprimir = letter(rights.print);
    session.gStTipoUsuario = rights.type;
    session.gBoAuditor = rights.type == "A";

    if (!rights.browse)
        disable(form, kBrowsing);
    if (!rights.print)
        disable(form, kPrinting);
    if (!rights.insert)
        disable(form, std::array{"Pegar1"});
    // An auditor keeps report and Word-merge definitions of his own, but no graph: he opens
    // those saved, and neither changes nor deletes one.
    if (rights.type == "A")
        disable(form, std::array{"MnuGraficasEliminar", "MnuGraficasEditar"});
    form.DBGFrm->allowAppend = rights.insert;
    restrict(*form.VxNvgdrFrm, rights);
    restrictDetailNavigators(form, rights);
    showGroupMenus(form, rights);
    form.PnlStatus->MostrarAyuda({});  // which offers the keys of these rights
}

void guardMainDataSet(TfrmFormaMaestro& form) {
    DataSet& rows = form.mainDataSet();
    const Session& session = form.session;
    rows.beforeEdit.addFirst(&form, [&] { require(granted(session.gStPermEditar)); });
    rows.beforeInsert.addFirst(
        &form, [&] { require(granted(session.gStPermInsertar) && session.gSmEmpresaActual != 0); });
    rows.beforeDelete.addFirst(&form, [&] {
        require(granted(session.gStPermBorrar) &&
                confirm(&form, "Eliminar Registro ?", applicationTitle()));
    });
    rows.beforeClose.addFirst(&form, [&] {  // for another query, another company or a report
        require(!rows.isModified() ||
                confirm(&form, "El registro tiene cambios sin aplicar. ¿Desea descartarlos?",
                        applicationTitle()));
    });
    form.dtsFrm.onDataChange.addFirst(&form, [&](Field*) {
        form.dtsFrm.autoEdit = granted(session.gStPermEditar) && rows.rowCount() > 0;
    });
}

}  // namespace pelvar

/*
 * Fills the export menu and carries out its four exports. Text and XML share exportToFile, which
 * asks for a path and hands the rows to a writer; Excel and Access go through TFrmExcelex, where
 * the user type is passed along. Excel can also take its rows from a detail data set or from a
 * separate statement of the form. Problems are reported by throwing, so a menu entry reaches its
 * status message only after an export that returned normally.
 */
#include "framework/export_menu.h"

#include <QMenuBar>

#include "controls/option_dialog.h"
#include "export/field_chooser.h"
#include "export/statement_rows.h"
#include "export/text_export.h"
#include "export/xml_export.h"
#include "framework/master_form.h"
#include "platform/core/error.h"
#include "platform/system/files.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/file_dialogs.h"

namespace pelvar {
namespace {

constexpr char kNothingSelected[] = "No ha seleccionado registros para Exportar.";

// Passes the same data set through, so that the check can stand inside a call's arguments. It
// throws when there are no rows.
DataSet& withRows(DataSet& rows) {
    if (posted(rows).isEmpty())
        throw Error(kNothingSelected);
    return rows;
}

void SpBExcelClick(TfrmFormaMaestro& form) {
    const auto choose = [&form](DataSet& rows) {
        TFrmExcelex(&form).PStGn_CamposExp(withRows(rows), form.session.gStTipoUsuario);
    };
    if (!form.dtsFrm.dataSet())
        throw Error("Debe establecer un dataset válido para exportar.");
    HxClientDataSet& rows = form.mainDataSet();

    TVxDatasetToExportList& details = form.detailExports;
    // Entry 0 is the standard export and the details follow it, so choice 1 stands for details[0].
    // A negative choice means that the user cancelled. Without details the question is skipped.
    const int choice = details.isEmpty()
                           ? 0
                           : InputOptionSelect(&form, "Exportar a Excel",
                                               details.Titulos({"Exportación estándar"}));
    if (choice < 0)
        return;
    if (choice > 0)
        return choose(details[choice - 1].openFor(rows));
    if (form.gStSqlExcel.isEmpty())
        return choose(rows);

    // The screen's own rows are checked before the statement runs, and outside prefixErrors, so
    // this message appears without the prefix.
    withRows(rows);
    prefixErrors("Error al Exportar a Excel: ", [&] {
        // The cursor is held in an optional so that it can be released as soon as the rows are
        // fetched; otherwise the hourglass would stay on while the user works in the field
        // chooser.
        std::optional<ScopedCursor> fetching(std::in_place);
        StatementRows CdsTmpExpExcel(form.session, form.gStSqlExcel, rows, form.DtmGnArbol);
        fetching.reset();
        choose(CdsTmpExpExcel);
    });
}

void spAccessExportClick(TfrmFormaMaestro& form) {
    TFrmExcelex(&form).AccessExport(withRows(form.mainDataSet()), form.session.gStTipoUsuario);
}

using FileExport = std::function<void(const DataSet&, const QString& path, TFrmEspera&)>;

void exportToFile(TfrmFormaMaestro& form, const QString& fileType, const FileExport& write) {
    const DataSet& rows = posted(form.mainDataSet());
    // Unlike withRows, this asks only that the data set be open: an open one without rows still
    // goes to the writer.
    if (!rows.isOpen())
        throw Error(kNothingSelected);
    const QString path = askFileToSave(&form, "Exportar", "Pelvar - Exportar ", fileType);
    if (path.isEmpty())
        return;
    const ScopedCursor hourglass;
    TFrmEspera wait(&form, "Exportando, espere por favor.");
    write(rows, path, wait);
}

void Texto1Click(TfrmFormaMaestro& form) {
    exportToFile(form, "Archivos de Texto (*.txt)",
                 [&](const DataSet& rows, const QString& path, TFrmEspera& wait) {
                     exportText(rows, path, form.session.gBoAuditor, wait);
                 });
}

void MnuIExportXMLClick(TfrmFormaMaestro& form) {
    exportToFile(form, "Archivos XML (*.xml)", exportXml);
}

}  // namespace

void addExportMenu(TfrmFormaMaestro& form, QMenuBar* menuBar) {
    QMenu* menu = addSubmenu(menuBar, "Exportar1", "E&xportar");
    // Each says on the status line which file it wrote.
    const auto entry = [&](const char* name, const char* caption, const char* picture,
                           void (*exportTo)(TfrmFormaMaestro&)) {
        // The form is captured by reference and must outlive the menu. The function pointer is
        // copied, since the parameter is gone once entry returns.
        addMenuItem(menu, name, caption, picture, [&form, exportTo] {
            const WrittenFiles written;
            exportTo(form);
            if (!written.paths().isEmpty())
                form.PnlStatus->say("Se exportó el archivo " + written.paths().last());
        });
    };
    entry("Texto1", "Texto", nullptr, Texto1Click);
    entry("MnuIExportXML", "XML", nullptr, MnuIExportXMLClick);
    entry("MnuExportarExcel", "&Exportar a Excel", "excel", SpBExcelClick);
    entry("MnuExportarAccess", "Exportar a MS Acces&s", "TVxAccessExport", spAccessExportClick);
}

}  // namespace pelvar

/*
 * Exports chosen fields to a workbook, first for the spreadsheet program and, if that is not
 * possible, as a file of texts. ExportDataSet checks the request, then tries exportToProgram and
 * turns to exportToFile when it returns false. Both go through write, which sets up the columns,
 * reads the rows in batches on this thread and commits at the end.
 */
#include "export/excel_export.h"

#include <QFileInfo>

#include "export/excel_cells.h"
#include "export/sheet_pipeline.h"
#include "platform/office/xlsx_writer.h"
#include "platform/system/desktop.h"
#include "platform/system/private_folder.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

void refuseBinaryFields(const Fields& fields) {
    if (std::ranges::count(fields, Type::Blob, &Field::type) > 0)
        throw Error(
            "La consulta tiene campos Binarios los cuales no pueden ser exportados a MS Excel.\r"
            "Valide por favor.");
}

void TVxExcelExport::ExportDataSet() const {
    if (!Dataset)
        throw Error("Propiedad Dataset no ha sido asignada.");
    const Fields fields = fieldsNamed(*Dataset, Campos);
    if (fields.empty())
        throw Error("Los campos a Exportar no han sido asignados.");
    // These checks stand outside prefixErrors, so their messages reach the user without the export
    // prefix; the size limits below get it.
    if (posted(*Dataset).isEmpty())
        throw Error("La consulta no contiene registros para exportar.");
    refuseBinaryFields(fields);

    prefixErrors("Se produjo un error durante la exportación: ", [&] {
        if (std::ssize(fields) > XlsxWriter::kMaxColumns)
            throw EMaxColumnsReached(XlsxWriter::kMaxColumns);
        // The heading takes one row of the sheet, so the most records that fit is one less than
        // kMaxRows.
        if (Dataset->rowCount() + 1 > XlsxWriter::kMaxRows)  // with the heading
            throw Error(
                "Se ha sobrepasado la cantidad de registros permitidos para la versión de Excel.");
        // A program that fails to start also gives false, and the rows are then written a second
        // time, as texts.
        if (!exportToProgram(fields))
            exportToFile(fields);
    });
}

// False when there is no spreadsheet program, or it does not start.
bool TVxExcelExport::exportToProgram(const Fields& fields) const {
    if (!desktop::isAvailable(desktop::Program::Spreadsheet))
        return false;
    std::optional<PrivateFolder> folder;
    QString path = FileName.trimmed();
    // The folder is created only when no file name was given, so from here on its presence means
    // that the workbook is a temporary one.
    if (path.isEmpty())
        path = folder.emplace().filePath(Dataset->objectName() + ".xlsx");
    const QString title = WorkSheetTitle.trimmed();
    write(path, title.isEmpty() ? "Pelvar - " + Dataset->objectName() : title, fields,
          Cells::Typed);

    // A temporary workbook is opened whatever ShowExcelAfterExport says, since the user was never
    // told its path. A named one with the flag off is just written, and that counts as success.
    if ((ShowExcelAfterExport || folder) &&
        !desktop::start(desktop::Program::Spreadsheet, {QFileInfo(path).absoluteFilePath()}))
        return false;
    // Kept only once the program has started, because it still needs the file after this function
    // returns.
    if (folder)
        folder->keep();
    return true;
}

void TVxExcelExport::exportToFile(const Fields& fields) const {
    QString path = FileName.trimmed();
    if (path.isEmpty())
        path = askFileToSave(owner_, "DlgGuardarExcel", "Guardar Como", "Libro de Excel (*.xlsx)");
    // Still empty only when the user cancelled the dialog; the export then ends without a message.
    if (path.isEmpty())
        return;
    write(path, Dataset->objectName(), fields, Cells::Texts);
    inform(owner_, "Se ha generado el archivo Excel correctamente.\rValide por favor.",
           applicationTitle());
}

void TVxExcelExport::write(const QString& path, const QString& sheet, const Fields& fields,
                           Cells kind) const {
    struct SheetColumn {
        excel::Cell cell;
        XlsxWriter::Format format;
    };

    TFrmEspera wait(owner_, "Exportando a Excel, espere por favor.");
    XlsxWriter workbook(path, sheet);
    std::vector<SheetColumn> columns;
    for (const Field* field : fields) {
        // The vector grows by one per field, so its size is the sheet column of the next one, and
        // headings, widths and cells line up.
        const int column = int(columns.size());
        workbook.write(0, column, field->label());
        workbook.setColumnWidth(column, excel::widthOf(*field));
        if (kind == Cells::Typed)
            columns.push_back({[field] { return excel::typedValue(*field); },
                               workbook.addFormat(excel::formatOf(*field))});
        else
            columns.push_back({excel::textOf(*field), nullptr});
    }
    // The library takes as long to write the cells as the rows take to be read, so the rows are
    // read here in batches while another thread writes those before.
    constexpr int kBatchRows = 512;
    SheetPipeline pipeline(workbook, 1, int(columns.size()), wait);  // below the headings
    walkRows(*Dataset, wait, [&] {
        // Asked for again on each row, since handOver passes the filled batch to the other thread
        // and a reference kept from before would point to it.
        XlsxWriter::Rows& batch = pipeline.batch();
        for (const auto& [cell, format] : columns)
            workbook.add(batch, cell(), format);
        // Tested after a whole row has been added, so a row is never split between batches: 1200
        // rows go as 512, 512 and a rest of 176.
        if (batch.count() >= kBatchRows)
            pipeline.handOver();
    });
    // The last batch is usually not full and is left for this call. It has to come before commit,
    // which packs what the other thread has written.
    pipeline.finish();
    wait.keepTickingDuring([&] { workbook.commit(); });  // packing takes as long as writing
}

}  // namespace pelvar

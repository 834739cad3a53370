// The exports of a whole company, the Excel one against a bare loop over the same cells.
#include <xlsxwriter.h>

#include "export/access_export.h"
#include "export/excel_cells.h"
#include "export/excel_export.h"
#include "export/statement_rows.h"
#include "export/text_export.h"
#include "export/xml_export.h"
#include "figures.h"
#include "support/test_exports.h"
#include "support/test_session.h"
#include "vacation/rules/data_module.h"
#include "vacation/rules/export_statement.h"

namespace pelvar::test {
namespace {

// The cells are made ready beforehand, and only the library's calls are timed. The sheet is the
// export's: its headings and column widths, one format per pattern as a workbook keeps them, and
// the same buffer for the rows' temporary file.
double bareWorkbook(const DataSet& rows, const Fields& fields) {
    const QByteArray path = QFile::encodeName(scratchPath("base.xlsx"));
    // In this mode the library keeps only the current row in memory and writes it out when the
    // next one begins, so cells must be written row by row, from the top down.
    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    lxw_workbook* workbook = workbook_new_opt(path, &options);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    // A stream's buffer can only be replaced before its first use, so this comes before the
    // headings. The size is 1 MiB.
    std::setvbuf(sheet->optimize_tmpfile, nullptr, _IOFBF, 1 << 20);
    std::map<QString, lxw_format*> shared;
    std::vector<lxw_format*> formats;
    std::vector<QByteArray> headings;
    for (const Field* field : fields) {
        // The reference is to the map's own slot, which is null the first time that a pattern is
        // met and is then filled. Two fields with the same pattern so end up with the same format.
        lxw_format*& format = shared[excel::formatOf(*field)];
        if (!format)
            format_set_num_format(format = workbook_add_format(workbook),
                                  excel::formatOf(*field).toUtf8());
        formats.push_back(format);
        headings.push_back(field->label().toUtf8());
    }

    // The total is the sum of many short timings: the headings here, then each row, then the
    // closing of the file.
    double total = millisecondsOf([&] {
        for (int column = 0; column < std::ssize(fields); ++column) {
            worksheet_write_string(sheet, 0, column, headings[column], nullptr);
            worksheet_set_column(sheet, column, column, excel::widthOf(*fields[column]), nullptr);
        }
    });
    int row = 0;
    rows.forEachRow([&] {
        // A cell with a text is written as a string, and one without as a number. Nulls are not
        // added at all, so they stay blank in the sheet and cost no call.
        std::vector<std::tuple<int, double, std::optional<QByteArray>>> cells;
        for (int column = 0; column < std::ssize(fields); ++column) {
            const Value value = excel::typedValue(*fields[column]);
            if (value.kind() == Value::Kind::Text)
                cells.emplace_back(column, 0, value.toBytes());
            else if (!value.isNull())
                cells.emplace_back(column, value.toDouble(), std::nullopt);
        }
        // Row 0 holds the headings, so the first data row is 1.
        ++row;
        total += millisecondsOf([&] {
            for (const auto& [column, number, text] : cells)
                text ? worksheet_write_string(sheet, row, column, *text, formats[column])
                     : worksheet_write_number(sheet, row, column, number, formats[column]);
        });
    });
    // Closing counts because it is here that the library puts the final file together. It also
    // frees the workbook, so neither the sheet nor the formats may be used afterwards.
    return total + millisecondsOf([&] { workbook_close(workbook); });
}

// The names keep the order of the fields, which then becomes the order of the exported columns.
QStringList visibleFields(const DataSet& rows) {
    QStringList names;
    for (const auto& field : rows.fields())
        if (field->isVisible())
            names << field->name();
    return names;
}

TEST(Speed, Exports) {
    const TestServer server({}, kLargeDemo);
    TestSession session(server);
    TDtmNmZelvo vacations(session);
    TDtmGnArbol tree(session.DCOMCnction);
    vacations.companyChanged();
    HxClientDataSet& screenRows = vacations.QryNmZelvo;
    screenRows.openStatement("SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1");
    // It is optional so that the rows can be made inside the timed work and still live on for the
    // exports below.
    std::optional<StatementRows> rows;
    printFigure("Rows of the Excel export fetched", millisecondsOf([&] {
                    rows.emplace(session, vacationExportStatement(vacations.company()), screenRows,
                                 &tree);
                }),
                "ms");

    const DesktopProgram spreadsheet("PELVAR_EXCEL");
    TVxExcelExport excel;
    excel.Dataset = &*rows;
    excel.Campos = visibleFields(*rows);
    excel.FileName = scratchPath("vacaciones.xlsx");
    excel.ShowExcelAfterExport = false;
    // The rows are already fetched here, so the difference shows what the export adds to them.
    resetPeakMemory();
    const double memoryBefore = peakMemory();
    excel.ExportDataSet();
    printFigure("Memory added by the Excel export", peakMemory() - memoryBefore, "MiB");
    // That first export, which is slower than those after it, only measures the memory. Then
    // three pairs, in either order, so that a drift in the machine's speed over these minutes
    // weighs on both alike.
    const Fields fields = fieldsNamed(*rows, excel.Campos);
    std::vector<double> written, bare;
    const auto bareOnce = [&] { bare.push_back(bareWorkbook(*rows, fields)); };
    const auto exportOnce = [&] {
        written.push_back(millisecondsOf([&] { excel.ExportDataSet(); }));
    };
    // The pairs are matched by position: the first and the third begin with the bare loop, the
    // second with the export.
    bareOnce();
    exportOnce();
    exportOnce();
    bareOnce();
    bareOnce();
    exportOnce();
    printPairedRatio("Excel export of 200,000 rows", written, "a bare loop, formats shared", bare,
                     1);

    User user;
    TVxAccessExport access;
    // From here on the source is the rows of the screen, not the statement's rows that the Excel
    // export reads.
    access.Dataset = &screenRows;
    access.Campos = visibleFields(screenRows);
    saveAs(user, "FSaveDialog", scratchPath("vacaciones"));
    printFigure("Access export", millisecondsOf([&] { access.ExportarDataSet(); }), "ms");
    TFrmEspera wait(nullptr, {});
    const QString path = scratchPath("vacaciones");
    printFigure("Text export", millisecondsOf([&] { exportText(screenRows, path, true, wait); }),
                "ms");
    printFigure("XML export", millisecondsOf([&] { exportXml(screenRows, path, wait); }), "ms");
}

}  // namespace
}  // namespace pelvar::test

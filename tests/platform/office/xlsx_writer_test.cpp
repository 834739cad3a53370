/*
 * Reads saved workbooks back with Python expressions, and checks that a failed write leaves the
 * file already at the path as it was. Cells go in by zero-based row and column, and are read back
 * after commit. Both failure tests first put an old file at the path, so that a partial
 * replacement would show in its text.
 */
#include "platform/office/xlsx_writer.h"

#include <gmock/gmock.h>

#include <QDir>

#include "support/full_disk.h"
#include "support/read_back.h"

namespace pelvar {
namespace {

TEST(XlsxWriter, KeepsTypesAndFormats) {
    const QString path = test::scratchPath("libro.xlsx");
    // A sheet's name holds at most 31 characters and neither a slash nor brackets: each of those
    // becomes a space, and the name is cut after "demasia".
    XlsxWriter writer(path, "Pelvar - a/b [un nombre demasiado largo]");
    writer.setColumnWidth(1, 40);
    writer.write(0, 0, "Año", writer.addFormat({}, true));
    // Text that looks like a formula or a number must stay text. A sheet cannot count days as far
    // back as 1850, so that date is expected as text.
    const ValueList row = {"=1+1", "007", 15, Value(), DateTime(2024, 2, 29), DateTime(1850, 1, 2)};
    for (int column = 0; column < std::ssize(row); ++column)
        writer.write(1, column, row[column]);
    writer.write(2, 0, 1234.5, writer.addFormat("#,##0.00"));
    // Formats of the same pattern are shared, but only when they are alike in everything.
    writer.write(3, 0, 1.5, writer.addFormat("0.00"));
    writer.write(3, 1, 2.5, writer.addFormat("0.00", true));
    writer.write(3, 2, 3.5, writer.addFormat("#,##0.00"));
    // Asks for the first pattern again after a bold one: a lookup by pattern alone could return
    // the bold format here.
    writer.write(3, 3, 4.5, writer.addFormat("0.00"));
    writer.commit();

    EXPECT_EQ(test::askWorkbook(path, "[(c.data_type, str(c.value)) for c in sheet[2]]"),
              "[('s', '=1+1'), ('s', '007'), ('n', '15'), ('n', 'None'), "
              "('d', '2024-02-29 00:00:00'), ('s', '02/01/1850')]");
    EXPECT_EQ(
        test::askWorkbook(path,
                          "sheet.title, sheet['A1'].value, sheet['A1'].font.b, "
                          "sheet['A3'].number_format, int(sheet.column_dimensions['B'].width)"),
        "('Pelvar - a b  un nombre demasia', 'Año', True, '#,##0.00', 40)");
    EXPECT_EQ(test::askWorkbook(path, "[(c.number_format, c.font.b) for c in sheet[4][:4]]"),
              "[('0.00', False), ('0.00', True), ('#,##0.00', False), ('0.00', False)]");
}

TEST(XlsxWriter, AFailureLeavesTheOldFileAndNothingElse) {
    const QString path = test::scratchPath("libro.xlsx");
    replaceFile(path, "anterior");
    // Rows count from zero, so kMaxRows is the first one past the sheet.
    EXPECT_EQ(test::errorOf([&] { XlsxWriter(path, {}).write(XlsxWriter::kMaxRows, 0, 1); }),
              "No fue posible escribir el archivo " + path + ": la celda queda fuera de la hoja.");
    EXPECT_EQ(readFile(path), "anterior");
    // Hidden files are listed too, so that a leftover temporary file would show.
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), QStringList{"libro.xlsx"});
}

// The rows outgrow the limit before they are packed, and the packed file would not.
TEST(XlsxWriter, AFullDiskIsNeverTakenForSuccess) {
    const QString path = test::scratchPath("libro.xlsx");
    replaceFile(path, "anterior");
    const test::FullDisk disk(50000);
    EXPECT_EQ(test::errorOf([&] {
                  XlsxWriter writer(path, {});
                  for (int row = 0; row < 2000; ++row)
                      writer.write(row, 0, "igual");
                  writer.commit();
              }),
              "No fue posible escribir el archivo " + path + ": falló la escritura en el disco.");
    EXPECT_EQ(readFile(path), "anterior");
}

}  // namespace
}  // namespace pelvar

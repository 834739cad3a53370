/*
 * Exports a small table as a workbook, an Access table, plain text and XML, and compares what is
 * read back with literal values. The fixture owns the table, with one full row and one nearly
 * empty one, the scripted user and the spreadsheet program; a test changes the rows, the fields or
 * the disk and then exports. Workbooks are questioned through Python expressions, apart from the
 * code that wrote them. Where an export fails half way, the earlier file must still be there
 * unchanged.
 */
#include "export/access_export.h"
#include "export/excel_cells.h"
#include "export/excel_export.h"
#include "export/field_chooser.h"
#include "export/text_export.h"
#include "export/xml_export.h"
#include "support/full_disk.h"
#include "support/read_back.h"
#include "support/test_exports.h"

namespace pelvar::test {
namespace {

// Rows are filled by position, so a column put in here shifts the values in the tests' lists. The
// calculated one stands last, beyond the nine values of a full row.
constexpr Column kColumns[] = {
    {"cod_empl", Type::Float, "Cédula", Required},
    {"nombre", Type::Text, "Nombre", 0, 40},
    {"sueldo", Type::Float, "Sueldo", Money},
    {"dias", Type::Float, "Días"},
    {"desde", Type::DateTime, "Desde"},
    {"act_hora", Type::DateTime, "Hora"},
    {"notas", Type::Memo, "Notas"},
    {"cas_cont", Type::Int32, "Oculto", Hidden},
    {"foto", Type::Blob, "Foto"},
    {"doble", Type::Int32, "Doble", Calculated},
};

struct Exporters : ::testing::Test {
    DataSet rows{"QryDatos"};
    User user;
    DesktopProgram spreadsheet{"PELVAR_EXCEL"};
    TVxExcelExport excel;
    const QString path = scratchPath("salida");

    Exporters() {
        rows.addFields(kColumns);
        // An empty dias counts as 0, so the second row's doble is 0 and not empty; the first row
        // gives 2 * 1500.5 = 3001.
        rows.onCalcFields.add([this] { rows["doble"].set(2 * rows["dias"].asFloat()); });
        rows.open();
        add({52100001, " MUÑOZ & <€> ", 1234567.5, 1500.5, DateTime(2024, 2, 29),
             DateTime({2024, 3, 1}, {13, 5, 9}), "a\tb\r\nc", 9, Value::fromBytes("xyz")});
        add({7, "=1+1"});
        rows.first();
        excel.Dataset = &rows;
        // The order differs from the table's, and no_existe names no column: it is left out
        // without an error, so eight names give seven headings.
        excel.Campos = {"doble",  "cod_empl", "no_existe", "nombre",
                        "sueldo", "dias",     "desde",     "act_hora"};
    }

    void add(const ValueList& values) {
        rows.append();
        for (size_t i = 0; i < values.size(); ++i)
            rows.fields()[i]->set(values[i]);
        rows.post();
    }

    static QString cells(const QString& workbook, int row, const char* attribute = "value") {
        return askWorkbook(
            workbook, QString("'|'.join(str(c.%1) for c in sheet[%2])").arg(attribute).arg(row));
    }
};

TEST_F(Exporters, TheSpreadsheetProgramGetsTypedCells) {
    excel.ExportDataSet();
    const QString workbook = spreadsheet.opened();
    EXPECT_EQ(cells(workbook, 1), "Doble|Cédula|Nombre|Sueldo|Días|Desde|Hora");
    EXPECT_EQ(cells(workbook, 2),
              "3001|52100001|MUÑOZ & <€>|1234567.5|1500.5|2024-02-29 00:00:00|2024-03-01 13:05:09");
    EXPECT_EQ(cells(workbook, 2, "number_format"),
              R"(0|0|@|"$" #,##0.00|#,##0.00|dd/mm/yyyy|dd/mm/yyyy hh:mm)");
    EXPECT_EQ(cells(workbook, 3), "0|7|=1+1|None|None|None|None");
    // Type 's' proves that =1+1 was stored as text and not as a formula.
    EXPECT_EQ(
        askWorkbook(workbook,
                    "sheet.title, sheet['C3'].data_type, int(sheet.column_dimensions['C'].width)"),
        "('Pelvar - QryDatos', 's', 41)");
    EXPECT_EQ(user.takeTexts(), QStringList());
}

// Rows are read and written in batches of several hundred, on two threads.
TEST_F(Exporters, EveryRowLandsInItsOwnRowOfTheSheet) {
    rows.removeAllRows();
    for (int code = 1; code <= 1300; ++code)
        add({code, QString("fila %1").arg(code)});
    excel.Campos = {"cod_empl", "nombre"};
    excel.ExportDataSet();
    // Row 1 is the heading, so sheet row r holds code r - 1 and 1300 codes end in row 1301. The
    // rows asked for lie on both sides of codes 512 and 1024.
    EXPECT_EQ(askWorkbook(spreadsheet.opened(),
                          "sheet.max_row, [(sheet.cell(r, 1).value, sheet.cell(r, 2).value)"
                          " for r in (2, 513, 514, 1025, 1026, 1301)]"),
              "(1301, [(1, 'fila 1'), (512, 'fila 512'), (513, 'fila 513'), (1024, 'fila 1024'), "
              "(1025, 'fila 1025'), (1300, 'fila 1300')])");
}

// Batches that have been written are filled again; none may keep a text of its earlier rows.
TEST_F(Exporters, RefilledBatchesHoldOnlyTheirOwnRows) {
    rows.removeAllRows();
    // The tail of 0 to 6 letters varies the length, so a leftover shows. Code 8 must read 'fila
    // 8x': the check meets it in row 9, where (9 - 1) % 7 = 1.
    for (int code = 1; code <= 6000; ++code)
        add({code, QString("fila %1").arg(code) + QString(code % 7, u'x')});
    excel.Campos = {"nombre", "cod_empl"};
    excel.ExportDataSet();
    EXPECT_EQ(askWorkbook(spreadsheet.opened(),
                          "sheet.max_row, [r for r in range(2, 6002) if (sheet.cell(r, 1).value,"
                          " sheet.cell(r, 2).value) != ('fila %d' % (r - 1) + 'x' * ((r - 1) % 7),"
                          " r - 1)]"),
              "(6001, [])");
}

TEST_F(Exporters, WithoutOneTheUserGetsAFileOfTexts) {
    spreadsheet.uninstall();
    user.onDialog("DlgGuardarExcel", [](QWidget*) {});
    excel.ExportDataSet();
    EXPECT_EQ(user.takeTexts(), QStringList());

    // The memo is one character longer than the 30000 expected back. It lands in H4, because
    // no_existe takes no column and the heading takes a row.
    add({8, {}, {}, {}, {}, {}, QString(30001, u'ñ')});
    excel.Campos << "notas";
    saveAs(user, "DlgGuardarExcel", path);
    excel.ExportDataSet();
    EXPECT_EQ(user.takeTexts(),
              QStringList("Se ha generado el archivo Excel correctamente.\nValide por favor."));
    EXPECT_EQ(cells(path + ".xlsx", 2).section('|', 0, 6),
              "3001|52100001|MUÑOZ & <€>|$ 1.234.567,50|1500,50|29/02/2024|01/03/2024 13:05");
    EXPECT_EQ(
        askWorkbook(path + ".xlsx", "sheet.title, sheet['A2'].data_type, len(sheet['H4'].value)"),
        "('QryDatos', 's', 30000)");
}

TEST_F(Exporters, FormatsFollowLabelsAndDisplayFormats) {
    // Holds type, label, own format and expected format. Without an own format the label decides:
    // two spellings of the identification give a plain 0, the third gets the format of amounts. An
    // own format is trimmed and translated, so nn becomes mm and ampm becomes AM/PM.
    const std::tuple<Type, const char*, const char*, const char*> cases[] = {
        {Type::Float, "Nro. identificacion", "", "0"},
        {Type::Float, "IDENTIFICACIÓN", "", "0"},
        {Type::Float, "Identificación", "", "#,##0.00"},
        {Type::Float, "Tasa", " 0.000 ", "0.000"},
        {Type::Int16, "Código", "000", "000"},
        {Type::DateTime, "Hora", "yyyy-MM-dd hh:nn ampm", "yyyy-mm-dd hh:mm AM/PM"},
    };
    DataSet closed("Qry");
    for (const auto& [type, label, own, expected] : cases) {
        Field& field = closed.addField({"campo", type, label});
        field.setDisplayFormat(own);
        EXPECT_EQ(excel::formatOf(field), expected) << label;
    }
}

TEST_F(Exporters, ExcelRefusals) {
    const auto refusal = [&] { return errorOf([&] { excel.ExportDataSet(); }); };
    excel.Campos = QStringList(16385, "dias");
    EXPECT_EQ(refusal(),
              "Se produjo un error durante la exportación: El número máximo de columnas (16384) ha "
              "sido alcanzado.");
    excel.Campos = {"foto"};
    EXPECT_TRUE(refusal().startsWith("La consulta tiene campos Binarios"));
    // Campos still names the binary field, so this answer shows that the check for rows comes
    // before the one for binaries. Clearing the list next shows that the list is checked before
    // the rows.
    rows.removeAllRows();
    EXPECT_EQ(refusal(), "La consulta no contiene registros para exportar.");
    excel.Campos.clear();
    EXPECT_EQ(refusal(), "Los campos a Exportar no han sido asignados.");
}

TEST_F(Exporters, TheHeadingCountsAmongTheRowsOfASheet) {
    struct Tall : DataSet {
        using DataSet::DataSet;
        // Supplies the rows as one column of nulls instead of a million appends. The 1048576 rows
        // would just fill a sheet, so the heading makes one too many.
        RowSet fetchRows() override {
            ColumnData column({"dias", Type::Float});
            while (column.size() < 1048576)
                column.appendNull();
            return {{column}};
        }
    } tall("Qry");
    tall.open();
    excel.Dataset = &tall;
    EXPECT_TRUE(errorOf([&] { excel.ExportDataSet(); }).contains("Se ha sobrepasado la cantidad"));
}

TEST_F(Exporters, ARowThatCannotBeReadLeavesTheOldWorkbook) {
    replaceFile(path, "anterior");
    rows.onCalcFields.add([this] {
        if (rows["cod_empl"].asInt() == 7)
            throw Error("Sin conexión.");
    });
    // Makes the rows use the handler just added. Its error has to come out during the export,
    // since nothing would catch it here.
    rows.recalculate();
    excel.FileName = path;
    EXPECT_EQ(errorOf([&] { excel.ExportDataSet(); }),
              "Se produjo un error durante la exportación: Sin conexión.");
    EXPECT_EQ(readFile(path), "anterior");
}

TEST_F(Exporters, AccessTakesStoredFieldsAndEmptyAmountsAreZero) {
    TVxAccessExport access;
    access.Dataset = &rows;
    access.Campos = excel.Campos + QStringList{"notas", "cas_cont"};
    rows.last();
    saveAs(user, "FSaveDialog", path);
    access.ExportarDataSet();
    // The name keeps its outer spaces, which the workbook drops. In the second row the amounts
    // turn into 0, while the dates, the memo and cas_cont stay null, shown as ~.
    EXPECT_EQ(accessRows(path + ".accdb", "QryDatos"),
              QStringList({"52100001| MUÑOZ & <€> |1234567.5|1500.5|2024-02-29 00:00:00|2024-03-01 "
                           "13:05:09|a\tb\r\nc|9",
                           "7|=1+1|0|0|~|~|~|~"}));
    EXPECT_EQ(rows.rowIndex(), 0);
}

TEST_F(Exporters, TextKeepsItsColumnsAndShowsAuditFieldsToAuditorsOnly) {
    TFrmEspera wait(nullptr, {});
    exportText(rows, path, false, wait);
    // The bytes are Windows-1252: \xD1 is Ñ and \x80 the euro sign. A tab ends each value, the
    // last one too, so the memo's own tab and line break become single spaces. The hidden cas_cont
    // is written; the binary and the calculated field are not.
    const QByteArray expected =
        "52100001\t MU\xD1OZ & <\x80> \t1234567,5\t1500,5\t29/02/2024\ta b c\t9\t\r\n"
        "7\t=1+1\t\t\t\t\t\t\r\n";
    EXPECT_EQ(readFile(path), expected);
    {
        const FullDisk disk(20);
        EXPECT_EQ(errorOf([&] { exportText(rows, path, true, wait); }),
                  "No fue posible escribir el archivo " + path + ": no hay espacio en el disco.");
    }
    EXPECT_EQ(readFile(path), expected);
    exportText(rows, path, true, wait);
    EXPECT_TRUE(readFile(path).contains("\t29/02/2024\t01/03/2024 13:05:09\t"));
}

TEST_F(Exporters, XmlIsADataPacket) {
    TFrmEspera wait(nullptr, {});
    exportXml(rows, path, wait);
    // repr turns the memo's tab and line break into escapes, which keeps one element to a line of
    // output; its quotes are removed afterwards.
    const QStringList elements =
        outputOf(
            kPython,
            {"-c",
             "import sys, xml.etree.ElementTree as xml\n"
             "packet = xml.parse(sys.argv[1]).getroot()\n"
             "for e in packet.findall('METADATA/FIELDS/FIELD') + packet.findall('ROWDATA/ROW'):\n"
             "    print(repr('|'.join(e.attrib.values())))",
             path})
            .remove('\'')
            .split('\n', Qt::SkipEmptyParts);
    // A null gets no attribute, so the second row ends after its name. The calculated field is
    // missing from the packet, while the hidden one is in it.
    EXPECT_EQ(
        elements,
        QStringList(
            {"cod_empl|r8|true", "nombre|string|40", "sueldo|r8", "dias|r8", "desde|dateTime",
             "act_hora|dateTime", "notas|bin.hex|Text", "cas_cont|i4", "foto|bin.hex|Binary",
             R"(52100001| MUÑOZ & <€> |1234567.5|1500.5|20240229|20240301T13:05:09000|a\tb\r\nc|9|eHl6)",
             "7|=1+1"}));
}

TEST_F(Exporters, XmlNamesWhatItCannotCarryAndKeepsTheFileAsItWas) {
    replaceFile(path, "anterior");
    add({8, "a\x01z\x01"});
    add({9, "bien", {}, {}, {}, {}, QString("\x1b[1m\uFFFF\x7f\u00e9")});
    // These bring the bad values to twelve. The message lists ten, up to row 12, and counts the
    // two of rows 13 and 14.
    for (int i = 0; i < 10; ++i)
        add({10 + i, "\x02"});
    TFrmEspera wait(nullptr, {});
    EXPECT_EQ(errorOf([&] { exportXml(rows, path, wait); }),
              "No se exportó a XML, porque estos valores tienen caracteres de control que XML no "
              "admite:\rFila 3, Nombre: U+0001\rFila 4, Notas: U+001B, U+FFFF\r"
              "Fila 5, Nombre: U+0002\rFila 6, Nombre: U+0002\r"
              "Fila 7, Nombre: U+0002\rFila 8, Nombre: U+0002\r"
              "Fila 9, Nombre: U+0002\rFila 10, Nombre: U+0002\r"
              "Fila 11, Nombre: U+0002\rFila 12, Nombre: U+0002\r"
              "… y 2 valores más.\rCorríjalos y exporte de nuevo.");
    EXPECT_EQ(readFile(path), "anterior");
}

TEST_F(Exporters, TheChooserOffersFieldsByUserAndKindOfExport) {
    const auto offered = [&](auto operation, const char* userType) {
        QString labels;
        user.onDialog("FrmExcelex",
                      [&](QWidget* form) { labels = entriesOf(form, "LstCdgDatos").join(' '); });
        (TFrmExcelex(nullptr).*operation)(rows, userType);
        return labels;
    };
    // Of the user types tried, A alone is offered Hora. The calculated Doble can go into the
    // general export but not into Access.
    EXPECT_EQ(offered(&TFrmExcelex::PStGn_CamposExp, "C"),
              "Cédula Nombre Sueldo Días Desde Notas Doble");
    EXPECT_EQ(offered(&TFrmExcelex::AccessExport, "D"), "Cédula Nombre Sueldo Días Desde Notas");
    EXPECT_EQ(offered(&TFrmExcelex::AccessExport, "A"),
              "Cédula Nombre Sueldo Días Desde Hora Notas");
}

}  // namespace
}  // namespace pelvar::test

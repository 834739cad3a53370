/*
 * Runs the vacation screen as a user would, by clicking its buttons and answering its dialogs, and
 * reads back the workbook, database, text, XML or Word data that come out. What is expected comes
 * mostly from queries on the same server, so an export is held against the stored rows. Answers to
 * a dialog are set up before the click that opens it. Messages to the user pile up until a test
 * takes them, and any left at the end fail it.
 */
#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>

#include "controls/query/saved_queries.h"
#include "support/read_back.h"
#include "support/test_exports.h"
#include "support/test_module.h"

namespace pelvar::test {
namespace {

struct ScreenExports : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    User user;
    DesktopProgram spreadsheet{"PELVAR_EXCEL"};

    ~ScreenExports() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    // The script drops the heading row, writes empty cells as empty text and joins cells with "|",
    // so each element of the list is one exported row.
    QStringList excelRows(const LoadedModule& module, const QStringList& labels) {
        chooseFields(user, labels);
        click(module.screen, "SpExportaExcel");
        return askWorkbook(
                   spreadsheet.opened(),
                   R"('\n'.join('|'.join('' if v is None else str(v) for v in row) for row in list(sheet.values)[1:]))")
            .split('\n');
    }

    // Their numbers are those of the vacations that meet the condition, in the order if one is
    // given.
    void expectExported(const LoadedModule& module, const QString& condition,
                        const QString& order = {}) {
        QStringList exported = excelRows(module, {"Secuencial Vacaciones"});
        // The alias V lets a condition refer to the vacation from inside a subquery.
        QStringList expected = server.rows(
            "SELECT RMT_VACA FROM NM_ZELVO V WHERE COD_EMPR = 1 AND " + condition + ' ' + order);
        // Without a stated order the database may return rows in any, so both lists are sorted.
        // With one, the sequence itself is compared.
        if (order.isEmpty()) {
            exported.sort();
            expected.sort();
        }
        EXPECT_EQ(exported, expected) << condition.toStdString();
        // Ties the export to the screen as well: the file may not hold more or fewer rows than the
        // user sees.
        EXPECT_EQ(exported.size(), module.rowCount());
    }
};

INSTANTIATE_TEST_SUITE_P(, ScreenExports, ::testing::ValuesIn(kBothEngines), backendName);

TEST_P(ScreenExports, ExcelHasWhatTheDatabaseWorksOutAndTheLevelNames) {
    // Chosen so that each worked-out column has a telling value: 3000000 plus 0.5 gives the base
    // 3000000.5, and 15 - 9 - 2 leaves 4 days pending. The missing resolution date must come out
    // as an empty cell.
    server.execute(
        "UPDATE NM_ZELVO SET ULT_SUEL = 3000000, PRO_VARI = 0.5, DIA_ACUM = 15, DIA_TOMT = 9, "
        "DIA_TOMD = 2, FEC_RESO = NULL, COD_REEM = 52100001 WHERE COD_EMPL = 52100005");
    const QString level = server.scalar(
        "SELECT N.NOM_NIVE FROM NM_ZELVO V, GN_NIVEL N WHERE V.COD_EMPL = 52100005 AND N.COD_EMPR "
        "= 1 "
        "AND N.NUM_NIVE = 2 AND N.COD_NIVE = V.COD_NIV2");
    // An empty name would let the comparison below pass without the level being exported.
    ASSERT_NE(level, "");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kClerk)});
    EXPECT_EQ(excelRows(module, {"Nombre del Empleado", "Identificación", "Base Liquidación",
                                 "Días Pendientes.", "Fecha Resolución", "Fecha de Ingreso",
                                 "Nombre Reemplazo", "Nombre Nivel 2"}),
              QStringList("NOHORA BELTRÁN|52100005|3000000.5|4||2022-05-02 00:00:00|ANDREA MUÑOZ|" +
                          level));
}

TEST_P(ScreenExports, ExcelFollowsEveryKindOfFilter) {
    // Half past eleven at night checks that a date filter reaches the end of its last day. The
    // rows of company 2 get the same date and must still stay out.
    server.execute(
        "UPDATE NM_ZELVO SET ACT_HORA = '2001-02-03 23:30:00' WHERE RMT_VACA < 9 OR COD_EMPR = 2");
    const LoadedModule module(server);
    // No query has been run yet, so there is nothing to export and the user is told so.
    click(module.screen, "SpExportaExcel");
    EXPECT_EQ(user.takeTexts(), QStringList("No ha seleccionado registros para Exportar."));

    module.query(user, {{"Estado", "A"}, {"Identificación", "> 60000000"}});
    expectExported(module, "EST_PRVA = 'A' AND COD_EMPL > 60000000");

    user.onDialog("VxQBE", [](QWidget* dialog) {
        // Clears the conditions of the query before, so that state A and the identification do not
        // narrow this one.
        click(dialog, "SpdBttnLimpiar");
        child<QCheckBox>(dialog, "CBIndActiA")->click();
        fill(dialog, "Edit1", "Estado\tP\n");
    });
    click(module.screen, "DBQbe1");
    expectExported(module,
                   "EST_PRVA = 'P' AND EXISTS (SELECT 1 FROM NM_CONTR C WHERE C.COD_EMPR = 1 AND "
                   "C.COD_EMPL = V.COD_EMPL AND C.NRO_CONT = V.NRO_CONT AND C.IND_ACTI = 'A')");

    SavedQueries("FrmNmZelvo")
        .add({{{"cod_empl", "< 52200000"}}, {"cod_empl - DESC", "rmt_vaca - ASC"}});
    // The menu is not really opened here, so its signal is sent by hand before the entry of the
    // query just saved is triggered.
    emit child<QMenu>(module.screen, "PpFiltro")->aboutToShow();
    trigger(module.screen, "SQL001");
    expectExported(module, "COD_EMPL < 52200000", "ORDER BY COD_EMPL DESC, RMT_VACA");

    click(module.screen, "SpFiltroFecha");
    // The same day as both ends, which has to find the rows stamped at 23:30.
    fill(module.screen, "EdtFecIfil", "03/02/2001\t03/02/2001");
    click(module.screen, "SpFecFiltr");
    expectExported(module, "RMT_VACA < 9");
}

TEST_P(ScreenExports, ExcelFollowsTheOrderThatAReportLeaves) {
    const LoadedModule module(server, {.filter = "AND RMT_VACA < 30"});
    for (int grouping = 0; const char* column : {"COD_CCOS", "COD_CENP", "RMT_NIVE"}) {
        // The handler runs while the dialog is open and moves on to the next option, so the three
        // radio buttons are taken in the order of the columns in the loop.
        user.onDialog("FrmMenu", [&](QWidget* dialog) {
            click(dialog->findChildren<QRadioButton*>().at(grouping++));
            click(dialog, "BitBtn1");
        });
        // The preview needs no answer. The report is run for the order in which it leaves the
        // rows.
        user.onDialog("FrmVistaPrevia", [](QWidget*) {});
        click(module.screen, "spbPreview");
        expectExported(module, "RMT_VACA < 30",
                       QString("ORDER BY %1, COD_EMPL, FEC_CAU1, FEC_DIS1").arg(column));
    }
}

TEST_P(ScreenExports, AccessTextAndXmlHoldTheRowsOnScreen) {
    const LoadedModule module(server);
    module.query(user);
    // A missing observation reads as '~', which keeps it apart from an empty one.
    QStringList expected = server.rows(
        "SELECT RMT_VACA, COD_EMPL, FEC_DIS1, COALESCE(OBS_ERVA, '~') FROM NM_ZELVO WHERE COD_EMPR "
        "= 1");
    const QString path = scratchPath("salida");

    chooseFields(
        user, {"Secuencial Vacaciones", "Identificación", "Fecha Disfrute Desde", "Observaciones"});
    saveAs(user, "FSaveDialog", path + ".mdb");
    click(module.screen, "spAccessExport");
    QStringList exported = accessRows(path + ".mdb", "QryNmZelvo");
    exported.sort();
    expected.sort();
    EXPECT_EQ(exported, expected);

    for (const char* entry : {"Texto1", "MnuIExportXML"}) {
        saveAs(user, "Exportar", path);
        trigger(module.screen, entry);
    }
    // One line for each row, with no line of headings.
    EXPECT_EQ(readFile(path + ".txt").count("\r\n"), expected.size());
    EXPECT_EQ(readFile(path + ".xml").count("<ROW cod_empr=\"1\""), expected.size());
}

TEST_P(ScreenExports, AnXmlExportNamesTheCharactersThatItCannotCarry) {
    // The \a in the literal is the control character U+0007, which XML 1.0 cannot hold even as a
    // reference.
    server.execute("UPDATE NM_ZELVO SET OBS_ERVA = 'sin\atimbre' WHERE COD_EMPL = " +
                   QString::number(demo::kIngrid));
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    const QString path = scratchPath("salida");
    saveAs(user, "Exportar", path);
    trigger(module.screen, "MnuIExportXML");
    EXPECT_EQ(user.takeTexts(),
              QStringList("No se exportó a XML, porque estos valores tienen caracteres de control "
                          "que XML no admite:\nFila 1, Observaciones: U+0007\n"
                          "Corríjalos y exporte de nuevo."));
    // A refused export leaves no file behind, not even a partial one.
    EXPECT_FALSE(QFile::exists(path + ".xml"));
}

// The names of all the screen's fields take more than the 255 characters that a merge keeps: the
// data are written all the same, and only the menu does not keep the merge.
TEST_P(ScreenExports, AWordMergeOfEveryFieldIsWrittenThoughTheMenuCannotKeepIt) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    user.onDialog("FrmCrearWord", [](QWidget* form) {
        click(form, "SpeedButton2");
        click(form, "BitBtn5");
        EXPECT_TRUE(child(form, "BitBtnCrearP")->isEnabled());
        EXPECT_FALSE(child(form, "BitBtnGuardar")->isEnabled());
    });
    click(module.screen, "SpBAyuda");
    const QString path = scratchPath("Desktop/Pelvar Combinacion Word/CW_Data01_FrmNmZelvo.txt");
    const QStringList texts = user.takeTexts();
    ASSERT_EQ(texts.size(), 1);
    // Only the text on both sides of the count is compared, so adding a field to the screen does
    // not break the test.
    EXPECT_TRUE(texts[0].startsWith("Los datos se generaron en " + path +
                                    ", y la plantilla puede hacerse con ellos, pero esta "
                                    "combinación no puede guardarse en el menú. Los nombres de "
                                    "los campos elegidos, con sus comas, suman "))
        << texts[0].toStdString();
    EXPECT_TRUE(
        texts[0].endsWith(" caracteres, y el menú guarda 255: elija menos campos y genere "
                          "de nuevo."));
    const QStringList lines = QString::fromLatin1(readFile(path)).split("\r\n");
    EXPECT_EQ(lines.size(), 3);  // the names, Ingrid's one vacation, and the end
    EXPECT_TRUE(lines[1].contains("52100004")) << lines[1].toStdString();
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM GN_CWORD"), "0");
}

TEST_P(ScreenExports, AWordMergeJoinsTheMenuAndRunsOnTheRowsThenShown) {
    const DesktopProgram word("PELVAR_WORD");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    user.onDialog("FrmCrearWord", [](QWidget* form) {
        selectEntry(form, "VxLCDisp", "Apellidos");
        // The order of the buttons matters: the field is picked and the data generated before the
        // document is created and the merge saved.
        for (const char* button : {"SpeedButton1", "BitBtn5", "BitBtnCrearP", "BitBtnGuardar"})
            click(form, button);
    });
    click(module.screen, "SpBAyuda");
    // Takes the opening caused by the form, so that the later call waits for the one from the
    // menu.
    word.opened();
    module.query(user, {{"Identificación", QString::number(demo::kClerk)}});
    trigger(module.screen, "MnuWord1");
    word.opened();
    EXPECT_EQ(user.takeTexts().size(), 2);  // whether to save, and to overwrite
    // The merge was made on Ingrid's row, but the file now has the clerk's, so the menu writes the
    // data afresh from the rows on screen. The text is Latin-1, where \xC1 is the accented A, and
    // each field ends with a tab.
    EXPECT_EQ(readFile(scratchPath("Desktop/Pelvar Combinacion Word/CW_Data01_FrmNmZelvo.txt")),
              "Apellidos\t\r\nBELTR\xC1N\t\r\n");
}

}  // namespace
}  // namespace pelvar::test

/*
 * Drives the vacation screen by keys and clicks and then compares the stored rows and the audit
 * trail with what the clerk should have caused. Each test runs once for each backend in
 * kBothEngines, on a server and user of its own. Data is prepared on the server before the module
 * loads it, except where another user's change is played. Answers to dialogs are set before the
 * action that opens them, and expected messages are taken before the test ends. The second fixture
 * adds what is needed for updates and deletions of a whole selection.
 */
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "support/test_module.h"

namespace pelvar::test {
namespace {

struct Screen : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    User user;

    // A message that no test took fails here, including a question asked when the module closed
    // with a row still in edit.
    ~Screen() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    // Columns are joined by a bar and rows by a space, in the order of their numbers: two rows
    // read as "1|COPIADA|uno 2|COPIADA|". Midnight is cut off, so a plain date reads as
    // 2025-09-19, and no rows give an empty text.
    QString stored(const QString& columns, int employee) const {
        return server
            .rows(QString("SELECT %1 FROM NM_ZELVO WHERE COD_EMPL = %2 ORDER BY RMT_VACA")
                      .arg(columns)
                      .arg(employee))
            .join(' ')
            .remove(" 00:00:00");
    }

    QString trail() const {
        return server.rows("SELECT LOG_TIPO, LOG_USUA, LOG_TABL FROM GN_LOGBO").join(' ');
    }

    // The caption must include its ampersand, as in "Apro&bado". One that matches no button clicks
    // nothing, and only the checks that follow would tell.
    static void chooseState(const LoadedModule& module, const QString& caption) {
        for (auto* button : child(module.screen, "DBRadioGroup1")->findChildren<QRadioButton*>())
            if (button->text() == caption)
                click(button);
    }
};

INSTANTIATE_TEST_SUITE_P(, Screen, ::testing::ValuesIn(kBothEngines), backendName);

// September 2025 has no holiday: fifteen working days from Monday the 1st end on Friday the 19th,
// which makes 19 days paid, at a thirtieth of 3,300,000 each.
TEST_P(Screen, AClerkEntersAWholeRequestByKeyboard) {
    const LoadedModule module(server);
    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n");
    EXPECT_EQ(module.text("DBEDtfApeEmple"), "MUÑOZ");
    EXPECT_EQ(module.text("DBEfec_cau2"), "28/02/2023");
    EXPECT_EQ(module.text("DBEdia_tomt"), "15");
    // An empty line passes over a field and keeps what the screen proposed. The last text is typed
    // in small letters and is expected in the table as ABC.
    type("\n01/09/2025\n\n3000000\n300000\n\n29/08/2025\nabc");
    // 3,000,000 and 300,000 make 3,300,000; a thirtieth is 110,000, and 19 days of it are
    // 2,090,000.
    EXPECT_EQ(module.text("DBEval_pago"), "$ 2.090.000,00");
    press(Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(
        stored("PER_DISF, FEC_CAU1, FEC_DIS2, FEC_REGR, DIA_PAGT, VAL_PAGO, AUT_MINT, EST_PRVA",
               demo::kMunoz),
        "1|2022-03-01|2025-09-19|2025-09-22|19|2090000|ABC|P");
    EXPECT_EQ(module.text("DBEdtRMT_VACA"), stored("RMT_VACA", demo::kMunoz));
    // A new row leaves no entry in the trail, unlike the edits and deletions tested further on.
    EXPECT_EQ(trail(), "");
}

TEST_P(Screen, ALeaveWithinTheVacationRefusesItsSave) {
    // The 10th and 11th fall between the 1st and the 19th of September, the days that the request
    // below would take.
    server.execute(
        "INSERT INTO NM_DIASN (COD_EMPR, COD_EMPL, NRO_CONT, RMT_DIAS, COD_CONC, FEC_DESD, "
        "FEC_HAST, NUM_DIAS) VALUES (1, " +
        QString::number(demo::kMunoz) +
        ", '1', 901, 200, '2025-09-10 00:00:00', '2025-09-11 00:00:00', 2)");
    const LoadedModule module(server);
    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n\n01/09/2025\n\n3000000\n300000\n\n29/08/2025\nabc");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.takeTexts(),
              QStringList("El rango de fecha establecido para el disfrute de vacaciones se cruza "
                          "con la programación establecida para LICENCIA NO REMUNERADA desde: "
                          "10/09/2025 hasta: 11/09/2025"));
    EXPECT_EQ(stored("RMT_VACA", demo::kMunoz), "");
    click(module.screen, "VxNvgdrFrmCancel");  // or closing would ask about the row
}

TEST_P(Screen, TheLookupPicksOneOfAnEmployeesContracts) {
    const LoadedModule module(server);
    click(module.screen, "VxNvgdrFrmInsert");
    // The apostrophe in the surname also tries how the query quotes what was typed.
    user.onDialog("VxQBE", [](QWidget* dialog) { fill(dialog, "Edit1", "Apellido\tO'NEIL\n"); });
    user.onDialog("Captura", [&](QWidget* dialog) {
        auto* list = child<QTableView>(dialog, "DBGrid1");
        ASSERT_EQ(list->model()->rowCount(), 2);
        // Column 4 holds the contract. The row is found by its value, so the test does not depend
        // on the order in which the two are listed.
        list->setCurrentIndex(
            list->model()->index(list->model()->index(0, 4).data() == "2" ? 0 : 1, 0));
        press(Qt::Key_Return);
    });

    click(module.screen, "VxPFldEmpleado");
    // Counting Monday to Saturday, the 1st to the 6th make six days, the 8th to the 13th twelve,
    // and the 15th to the 17th fifteen.
    fill(module.screen, "DBEfec_dis1", "01/09/2025\t");

    // Her second contract works Saturdays, so its fifteenth day is Wednesday the 17th.
    EXPECT_EQ(module.text("DBEnro_cont") + ' ' + module.text("DBEfec_cau1") + ' ' +
                  module.text("DBEfec_dis2"),
              "2 01/02/2023 17/09/2025");
    child<QTabWidget>(module.screen, "PageControl1")->setCurrentIndex(2);
    // Lets the events left by the change of tab run before the tree's current node is read.
    QApplication::processEvents();
    const QTreeWidgetItem* node =
        child<QTreeWidget>(module.screen, "VirtualStringTree1")->currentItem();
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->text(0).contains(module.text("DBEDependencia")));
    click(module.screen, "VxNvgdrFrmCancel");  // or closing would ask about the row
}

TEST_P(Screen, OnlyTypingInTheDaysClearsTheDates) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    const QString end = module.text("DBEfec_dis2");
    click(module.screen, "VxNvgdrFrmEdit");
    child(module.screen, "DBEdia_tomt")->setFocus();
    // Passing through the field without typing must not count as a change, so the end date stays.
    type("\t");
    EXPECT_EQ(module.text("DBEfec_dis2"), end);
    fill(module.screen, "DBEdia_tomt", "5");
    // The three texts are joined, so the result is empty only if all three dates were cleared.
    EXPECT_EQ(module.text("DBEfec_dis1") + module.text("DBEfec_dis2") + module.text("DBEfec_regr"),
              "");
    click(module.screen, "VxNvgdrFrmCancel");
}

TEST_P(Screen, TheLapsedMarkCannotBeTypedAndAStartTooEarlyIsRefusedAsTyped) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // Saved as approved first, so the A read below shows that this save went through and the later
    // one did not.
    chooseState(module, "Apro&bado");
    click(module.screen, "VxNvgdrFrmPost");
    fill(module.screen, "DBEult_suel", "9900000\t");
    fill(module.screen, "DBEaut_mint", "PRESC\t");
    click(module.screen, "VxNvgdrFrmPost");
    // The edit keeps what was typed, so the save meets the same refusal.
    const QString byHand =
        "«PRESC» es la marca de los períodos prescritos y solo la pone el sistema al "
        "prescribirlos; no puede digitarse en Autorización.";
    EXPECT_EQ(user.takeTexts(), QStringList({byHand, byHand}));
    // The two comparisons give 1 when true: neither the mark nor the salary typed along with it
    // was stored.
    EXPECT_EQ(stored("EST_PRVA, AUT_MINT <> 'PRESC', ULT_SUEL <> 9900000", demo::kIngrid), "A|1|1");
    click(module.screen, "VxNvgdrFrmCancel");

    // Her accrual starts on 1 March 2022: a commercial count of 359 days ends on 29 February.
    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n");
    // The days go in before the start, because typing them clears the dates.
    fill(module.screen, "DBEdia_tomt", "10\t");
    fill(module.screen, "DBEfec_dis1", "27/02/2023\t");
    EXPECT_EQ(user.takeTexts(),
              QStringList("Empleado no cumple con 360 días mínimo entre fecha inicio de causación "
                          "y disfrute, para derecho a vacaciones!!!!"));
    // A Wednesday: the 1st to the 3rd make three days, the 6th to the 10th eight, and the 13th and
    // 14th ten.
    fill(module.screen, "DBEfec_dis1", "01/03/2023\t");
    EXPECT_EQ(module.text("DBEfec_dis2"), "14/03/2023");
    click(module.screen, "VxNvgdrFrmCancel");
}

TEST_P(Screen, AnApprovalIsAuditedAndThenRefusesChanges) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    chooseState(module, "Apro&bado");
    click(module.screen, "VxNvgdrFrmPost");
    EXPECT_EQ(stored("EST_PRVA, ACT_ESTA", demo::kIngrid), "A|M");
    EXPECT_TRUE(server.scalar("SELECT LOG_REGI FROM GN_LOGBO")
                    .contains("Estado: Anterior = P, Actual = A"));

    // The row was saved as approved above, so even going back to pending is a change that must be
    // refused.
    chooseState(module, "Pendien&te");
    click(module.screen, "VxNvgdrFrmPost");
    EXPECT_EQ(user.takeTexts(),
              QStringList("No puede modificar registros con el estado seleccionado."));
    EXPECT_EQ(stored("EST_PRVA", demo::kIngrid), "A");
    // Still the single entry of the approval: the refused save added none.
    EXPECT_EQ(trail(), "E|ADMIN|NM_ZELVO");
    click(module.screen, "VxNvgdrFrmCancel");
}

TEST_P(Screen, TheGridStoresTheCodeOfAPickAndDeletesOnlyOnYes) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    click(module.screen, "SpeedButton1");
    // The number of Enters is tied to the grid's columns, as they carry the cell along to the
    // state, where "n" makes the pick. A change in the columns may need another number.
    type(QString(30, '\n') + "n\n");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored("EST_PRVA", demo::kIngrid), "N");

    // No comes first, while there is still a row to keep; after Yes nothing is left and the stored
    // text is empty.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        user.answer = answer;
        press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(user.takeTexts(), QStringList("Eliminar Registro ?"));
        EXPECT_EQ(stored("EST_PRVA", demo::kIngrid), answer == QMessageBox::No ? "N" : "");
    }
    // One entry for the edit and one for the deletion; the answer No left none.
    EXPECT_EQ(trail(), "E|ADMIN|NM_ZELVO D|ADMIN|NM_ZELVO");
}

TEST_P(Screen, AnotherUsersChangeIsShownAndCanBeMerged) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // Written after the module loaded, so the screen still holds the older row when it saves.
    server.execute("UPDATE NM_ZELVO SET OBS_ERVA = 'DEL OTRO' WHERE COD_EMPL = 52100004");
    fill(module.screen, "DBEaut_mint", "MIA");
    user.onDialog("ReconcileErrorForm", [](QWidget* dialog) {
        click(dialog, "RbCombinar");
        click(dialog, "OKBtn");
    });
    // This save meets the conflict. Choosing to merge only brings the other's value into the row,
    // as the empty trail shows; the second save is the one that writes.
    click(module.screen, "VxNvgdrFrmPost");
    EXPECT_EQ(trail(), "");
    click(module.screen, "VxNvgdrFrmPost");
    EXPECT_EQ(stored("AUT_MINT, OBS_ERVA", demo::kIngrid), "MIA|DEL OTRO");
}

TEST_P(Screen, APastedRowSharesNoAttachmentsAndCannotRepeatTheSameDays) {
    server.execute(
        "UPDATE NM_ZELVO SET ADJ_GUID = 'uno', OBS_ERVA = 'COPIADA' WHERE COD_EMPL = 52100004");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    click(module.screen, "SpeedButton2");
    click(module.screen, "SpeedButton4");
    click(module.screen, "VxNvgdrFrmPost");
    // The copy still has the days of its original, so the save gives one message and the table
    // keeps a single row.
    EXPECT_EQ(user.takeTexts().size(), 1);
    EXPECT_EQ(stored("OBS_ERVA", demo::kIngrid), "COPIADA");

    fill(module.screen, "DBEdia_tomt", "5\t01/09/2025\t");
    click(module.screen, "VxNvgdrFrmPost");
    // The original keeps its "uno", while the copy gets the next number and nothing after its last
    // bar: with the same ADJ_GUID both would share their files.
    EXPECT_EQ(stored("SEC_EMPL, OBS_ERVA, ADJ_GUID", demo::kIngrid), "1|COPIADA|uno 2|COPIADA|");
}

// Five days are left for the copy, from Monday 1 September to Friday the 5th, and none in money.
TEST_P(Screen, APastedRowIsPaidOnlyForTheDaysThatItGets) {
    // The original's figures differ from those expected of the copy, so one copied without being
    // worked out again would show. At 3,000,000 / 30 = 100,000 a day, five days make 500,000.
    server.execute(
        "UPDATE NM_ZELVO SET EST_PRVA = 'N', DIA_TOMT = 8, DIA_TOMD = 7, DIA_PAGD = 7, "
        "DIA_PAGT = 10, FEC_DIS1 = '2025-09-01 00:00:00', FEC_DIS2 = '2025-09-10 00:00:00', "
        "ULT_SUEL = 3000000, PRO_VARI = 0, COM_DINE = 700000 WHERE COD_EMPL = 52100004");
    server.execute("UPDATE NM_RANGO SET VAL_RANG = 5");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    click(module.screen, "SpeedButton2");
    click(module.screen, "SpeedButton4");
    click(module.screen, "VxNvgdrFrmPost");
    // Rows come in the order of their numbers, so cutting at the first space drops the original
    // and leaves the copy.
    EXPECT_EQ(stored("FEC_DIS2, FEC_REGR, VAL_PAGO, COM_DINE", demo::kIngrid).section(' ', 1),
              "2025-09-05|2025-09-08|500000|0");
}

TEST_P(Screen, ARefusedDateIsTypedOverOrReplacedFromTheCalendar) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kMunoz)});
    // The 31st is a Sunday and the 30th, typed next, a Saturday, so both are refused. The second
    // is typed without setting the focus, which must have stayed in the field.
    fill(module.screen, "DBEfec_dis1", "31/08/2025\t");
    type("30/08/2025\t");
    EXPECT_EQ(user.takeTexts(),
              QStringList(2, "Fecha inicial de disfrute no es un dia habil, verifique.."));

    user.onDialog("PelvarDate", [](QWidget* dialog) {
        // The date is set through the calendar's property, so the test need not find the day's
        // cell on the page of its month.
        child(dialog, "MnthClndrPelvar")->setProperty("selectedDate", QDate(2025, 9, 1));
        click(dialog, "BtnAceptar");
    });
    click(module.screen, "QvFecha_fec_dis1");
    EXPECT_EQ(module.text("DBEfec_dis1") + ' ' + module.text("DBEfec_dis2"),
              "01/09/2025 19/09/2025");
    click(module.screen, "VxNvgdrFrmCancel");
}

TEST_P(Screen, ChangesAreNotDroppedUnlessTheUserAgrees) {
    const QString question = "El registro tiene cambios sin aplicar. ¿Desea descartarlos?";
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    auto* companies = child<QComboBox>(module.screen, "cmbEmpresa");
    fill(module.screen, "DBEaut_mint", "MIA\t");

    // With No, neither the deletion nor the change of company may touch the row in edit. The list
    // has to go back to company 1, and the save that follows still finds what was typed.
    user.answer = QMessageBox::No;
    click(module.screen, "VxNvgdrFrmDelete");
    companies->setCurrentIndex(companies->findData("2"));
    EXPECT_EQ(user.takeTexts(), QStringList({"Eliminar Registro ?", question}));
    EXPECT_EQ(companies->currentData().toString(), "1");
    click(module.screen, "VxNvgdrFrmPost");
    EXPECT_EQ(stored("AUT_MINT", demo::kIngrid), "MIA");

    // With Yes the new query drops OTRA, and the table keeps the value saved before.
    user.answer = QMessageBox::Yes;
    fill(module.screen, "DBEaut_mint", "OTRA\t");
    module.query(user, {{"Identificación", "79100002"}});
    EXPECT_EQ(user.takeTexts(), QStringList(question));
    EXPECT_EQ(module.rowCount(), 2);
    EXPECT_EQ(stored("AUT_MINT", demo::kIngrid), "MIA");
}

struct GroupOperations : Screen {
    // Counted when the fixture is built, after the base has its server and before the test's body
    // changes any row.
    const QString total = server.scalar("SELECT COUNT(*) FROM NM_ZELVO");

    int deleted() const {
        return total.toInt() - server.scalar("SELECT COUNT(*) FROM NM_ZELVO").toInt();
    }

    // Changes are parted by a bar, each a field and its value with Enter between: "observ\na=1, b"
    // is a single one. A value with a bar in it would be cut in two.
    void update(const LoadedModule& module, const char* entry, const QString& keys) {
        user.onDialog("FrmGnUpdate", [&](QWidget* dialog) {
            for (const QString& change : keys.split('|'))
                fill(dialog, "EdtCampos", change);
            click(dialog, "SpeedButton1");
        });
        trigger(module.screen, entry);
    }
};

// A derived fixture is a suite of its own, so it needs its own list of backends; that of Screen
// does not reach its tests.
INSTANTIATE_TEST_SUITE_P(, GroupOperations, ::testing::ValuesIn(kBothEngines), backendName);

TEST_P(GroupOperations, RowByRowEachIsAudited) {
    server.execute("UPDATE NM_ZELVO SET EST_PRVA = 'P' WHERE COD_EMPL = 79100002");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kCordero)});
    update(module, "LogRegistro2", "observ\na=1, b");
    EXPECT_EQ(stored("OBS_ERVA", demo::kCordero), "a=1, b a=1, b");

    module.query(user, {{"Identificación", "79100002"}});
    // Moves off the first row, so the deletion of the selection starts with another one current
    // and must still take both.
    press(Qt::Key_Down);
    trigger(module.screen, "LogRegistro1");
    EXPECT_EQ(user.takeTexts(), QStringList({"Realmente Desea Actualizar Toda La Selección?",
                                             "Realmente Desea Borrar Toda La Selección ?",
                                             "Eliminar Registro ?", "Eliminar Registro ?"}));
    EXPECT_EQ(deleted(), 2);
    // Row by row, two rows leave two entries for the update and two for the deletion, where a
    // general operation leaves one for all.
    EXPECT_EQ(trail().remove("|ADMIN|NM_ZELVO"), "E E D D");
}

TEST_P(GroupOperations, AGeneralUpdateOverThreeTables) {
    const LoadedModule module(server);
    user.onDialog("VxQBE", [](QWidget* dialog) {
        child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
        for (auto* box : dialog->findChildren<QAbstractButton*>())
            if (box->text().remove('&') == "Activos")
                box->setChecked(true);
        child<QTabWidget>(dialog, "PCFiltros")->setCurrentIndex(1);
        click(dialog, "CBAdicEmple");
        auto* filters = child<QTableView>(dialog, "SGAdicEmple");
        filters->setCurrentIndex(filters->model()->index(1, 1));
        type("cordero");
        click(dialog, "SpdBttnAceptar");
    });
    click(module.screen, "DBQbe1");
    ASSERT_EQ(module.rowCount(), 2);

    update(module, "LogGeneral2", "Ultimo\nmucho");
    // A word typed for a number is refused with the field's name, before any question about the
    // selection.
    EXPECT_TRUE(user.takeTexts().value(0).contains("'Ultimo Sueldo'"));
    // Three changes in one go: a text with an apostrophe, a date, and a figure whose dot parts the
    // thousands, stored as 1500.5.
    update(module, "LogGeneral2", "observ\nCordero d'Or|Fecha Pago\n02/03/2025|Ultimo\n1.500,5");
    EXPECT_EQ(user.takeTexts(), QStringList("Realmente Desea Actualizar Toda La Selección?"));
    EXPECT_EQ(server.rows("SELECT COD_EMPL, OBS_ERVA, FEC_PAGO, ULT_SUEL, ACT_ESTA FROM NM_ZELVO "
                          "WHERE OBS_ERVA LIKE 'Cordero%'"),
              QStringList(2, "79100002|Cordero d'Or|2025-03-02 00:00:00|1500.5|M"));
    EXPECT_EQ(trail(), "E|ADMIN|NM_ZELVO");
}

TEST_P(GroupOperations, AGeneralDeleteAfterTheAuditDateFilter) {
    // Half past eleven at night tries the end of the range: a filter from the 3rd to the 3rd must
    // take that whole day. Rows of company 2 get the same hour, so a deletion that went beyond the
    // current company would count more than two.
    server.execute(
        "UPDATE NM_ZELVO SET ACT_HORA = '2001-02-03 23:30:00' WHERE COD_EMPL = 79100002 OR "
        "COD_EMPR = 2");
    const LoadedModule module(server);
    click(module.screen, "SpFiltroFecha");
    fill(module.screen, "EdtFecIfil", "03/02/2001\t03/02/2001");
    click(module.screen, "SpFecFiltr");
    // No is tried first, and must leave every row for the second round to delete.
    for (const auto answer : {QMessageBox::No, QMessageBox::Ok}) {
        user.answer = answer;
        trigger(module.screen, "LogGeneral1");
        EXPECT_EQ(user.takeTexts(), QStringList("Realmente Desea Borrar Toda La Selección ?"));
        EXPECT_EQ(deleted(), answer == QMessageBox::Ok ? 2 : 0);
    }
    EXPECT_EQ(stored("RMT_VACA", demo::kCordero), "");
    EXPECT_EQ(trail(), "D|ADMIN|NM_ZELVO");
}

TEST_P(GroupOperations, TheUsersOwnEmployeeAnywhereInTheSelectionRefusesAllFour) {
    // The user's own employee is one of the two selected, and the other alone would not cause the
    // refusal.
    server.execute("UPDATE GN_USUAR SET COD_EMPL = 52100005 WHERE COD_USUA = 'ADMIN'");
    const LoadedModule module(server, {.filter = "AND COD_EMPL IN (52100004, 52100005)"});
    for (const char* entry : {"LogRegistro1", "LogGeneral1", "LogRegistro2", "LogGeneral2"}) {
        trigger(module.screen, entry);
        // Only the refusal is said: it comes before the question that would confirm the operation.
        EXPECT_EQ(user.takeTexts(),
                  QStringList("Usuario no tiene permiso para realizar este movimiento."));
    }
    EXPECT_EQ(deleted(), 0);
}

}  // namespace
}  // namespace pelvar::test

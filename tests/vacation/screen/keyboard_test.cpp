// The clerk's keys: Esc gives up a row, the menu is one key away, and Alt with a letter reaches
// one thing only.
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>

#include "support/test_module.h"

namespace pelvar::test {
namespace {

// Google Test builds this anew for each test, so a row changed or deleted in one test is not
// missed by the next. A test that expects a message has to take it with takeTexts before it ends.
struct Keyboard : ::testing::Test {
    TestServer server;
    User user;

    // Runs after the test's own LoadedModule has gone, while `user` still lives, so a question
    // asked as the module closes is caught here too. This is why tests give up a started row with
    // Esc before they end.
    ~Keyboard() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    QString count() const { return server.scalar("SELECT COUNT(*) FROM NM_ZELVO"); }
};

// The letters that Alt takes, by the control or menu that shows them underlined.
QMultiMap<QChar, QString> altLetters(const QWidget* screen) {
    // A multimap keeps both texts when two controls share a letter: count() then gives 2 and
    // values() names them for the failure message.
    QMultiMap<QChar, QString> letters;
    const auto add = [&](const QString& text) {
        // For a text such as "&Archivo" the mnemonic is Alt+A, and taking only its key leaves "A".
        // A text without an ampersand gives an empty sequence and adds nothing.
        if (const QKeySequence keys = QKeySequence::mnemonic(text); !keys.isEmpty())
            letters.insert(QKeySequence(keys[0].key()).toString().front(), text);
    };
    // The menu bar's titles are actions, not widgets, so the search through the child widgets
    // below would not meet them.
    for (const QAction* entry : child<QMenuBar>(screen, "MMnFrm")->actions())
        if (entry->isVisible())
            add(entry->text());
    // The search goes down through all levels, so it also meets the controls of the view or tab
    // that is not showing. Those are skipped, as a letter may serve once in each view.
    for (const QWidget* control : screen->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        // A label takes its letter only on behalf of a buddy. Without one it passes an empty text,
        // which `add` ignores, so a plain caption with an ampersand is not counted as a clash.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            add(button->text());
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            add(box->title());
        else if (const auto* caption = qobject_cast<const QLabel*>(control))
            add(caption->buddy() ? caption->text() : QString());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(control))
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->tabText(i));
    }
    return letters;
}

TEST_F(Keyboard, EscGivesUpAnInsertOrAnEditOnTheFormAsInTheGrid) {
    const QString before = count();
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // Kept from before any typing, since the second part needs the value that Esc must bring back.
    const QString remark = module.text("DBEaut_mint");

    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n");
    press(Qt::Key_Escape);
    EXPECT_EQ(module.text("DBEcod_empl"), "52100004");  // back on the row that was there
    // An enabled Cancel button is how these tests tell that a row is being inserted or edited.
    EXPECT_FALSE(child(module.screen, "VxNvgdrFrmCancel")->isEnabled());

    // The tab leaves the field and X goes to the next one, so Esc comes when one value is already
    // entered and another is still being typed. It has to undo both.
    fill(module.screen, "DBEaut_mint", "OTRA\tX");
    press(Qt::Key_Escape);
    EXPECT_EQ(module.text("DBEaut_mint"), remark);

    click(module.screen, "SpeedButton1");  // the grid: Esc closes the cell, and then the row
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(child(module.screen, "VxNvgdrFrmCancel")->isEnabled());
    press(Qt::Key_Escape);
    EXPECT_FALSE(child(module.screen, "VxNvgdrFrmCancel")->isEnabled());
    // The screen is back to its one row, and the count read from the server shows that neither
    // insert reached the table.
    EXPECT_EQ(module.rowCount(), 1);
    EXPECT_EQ(count(), before);
}

TEST_F(Keyboard, F10AndAltAloneOpenTheMenuInBothViews) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    const QMenu* file = child<QMenu>(module.screen, "Archivo1");
    for (const bool grid : {false, true}) {
        if (grid)
            click(module.screen, "SpeedButton1");
        for (const Qt::Key key : {Qt::Key_F10, Qt::Key_Alt}) {
            press(key);
            EXPECT_EQ(QApplication::activePopupWidget(), file) << grid << ' ' << key;
            // The key goes to the popup itself, and the menu must be closed before the next round,
            // or the following check would find the old popup still open.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    }
    // The loop ended in the grid, so this is tried with the focus there, where a plain letter
    // would be for the cell.
    press(Qt::Key_A, Qt::AltModifier);  // in the grid, Alt+A is the menu's own
    EXPECT_EQ(QApplication::activePopupWidget(), file);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

TEST_F(Keyboard, AltAndALetterReachOneThingInEachView) {
    server.execute("UPDATE GN_BRONF SET EMP_VARI = 1 WHERE COD_VARI = 'V0000224'");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // altLetters skips hidden controls, so with this group hidden its letters would be left out
    // and a clash with them would go unseen.
    ASSERT_TRUE(child(module.screen, "DBRadioGroup2")->isVisible());
    for (const bool grid : {false, true}) {
        if (grid)
            click(module.screen, "SpeedButton1");
        // Gathered again for each view, because switching changes which controls are visible.
        const QMultiMap<QChar, QString> letters = altLetters(module.screen);
        for (const QChar letter : letters.uniqueKeys())
            EXPECT_EQ(letters.count(letter), 1)
                << QStringList(letters.values(letter)).join(", ").toStdString();
        // With an empty map the loop above would pass without comparing anything; these two
        // letters show that some were found.
        EXPECT_TRUE(letters.contains('A') && letters.contains('P')) << grid;
    }

    click(module.screen, "SpeedButton1");  // the form: Alt+B approves, by keys alone
    QWidget* edit = child(module.screen, "DBEaut_mint");
    edit->setFocus();
    // Pressed and released one by one, since keyClick would let B go before Alt. Here Alt goes up
    // while B is still down, and that must neither lose the approval nor open the menu.
    QTest::keyPress(edit, Qt::Key_Alt);
    QTest::keyPress(edit, Qt::Key_B, Qt::AltModifier);
    QTest::keyRelease(edit, Qt::Key_Alt);  // before the letter, as fingers often do
    QTest::keyRelease(edit, Qt::Key_B);
    const auto* approved = child(module.screen, "DBRadioGroup1")->findChildren<QRadioButton*>()[1];
    // A mnemonic's click comes a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return approved->isChecked(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // Alt was not alone
    // Checking the button changes only the row on the screen; the state is read from the table
    // after this save.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(server.scalar("SELECT EST_PRVA FROM NM_ZELVO WHERE COD_EMPL = 52100004"), "A");
    EXPECT_TRUE(module.text("PD").contains("Se aplicaron los cambios"))
        << module.text("PD").toStdString();
}

// On the record panel, in an edit as elsewhere, and in the grid.
TEST_F(Keyboard, TheNavigatorsKeysBrowseEditAndDelete) {
    const LoadedModule module(server, {.filter = "AND COD_EMPL > 0"});
    const int rows = module.rowCount();
    // With four rows or more, the last, the one before it, the first and the second are all
    // different, so a key that does nothing or goes too far is noticed.
    ASSERT_GE(rows, 4);
    // The grid's current row is read in both views: it follows the record even while the form is
    // showing.
    const auto at = [&] { return module.grid()->currentIndex().row(); };
    for (const bool grid : {false, true}) {
        if (grid)
            click(module.screen, "SpeedButton1");
        else
            child(module.screen, "DBEaut_mint")->setFocus();
        // Each move starts where the one before ended. With four rows the path is 3, 2, 0, 1, 0,
        // 0; the last step shows that going back from the first row stays there.
        const std::pair<Qt::Key, int> moves[] = {
            {Qt::Key_End, rows - 1}, {Qt::Key_PageUp, rows - 2}, {Qt::Key_Home, 0},
            {Qt::Key_PageDown, 1},   {Qt::Key_PageUp, 0},        {Qt::Key_PageUp, 0},
        };
        for (const auto& [key, row] : moves) {
            press(key, Qt::ControlModifier);
            EXPECT_EQ(at(), row) << grid << ' ' << key;
        }
    }
    press(Qt::Key_End);  // a column that the user may change
    press(Qt::Key_F2);   // the grid's own: the cell's editor
    // The editor is a child of the grid, so the focus must be inside the grid and yet not on the
    // grid itself.
    EXPECT_TRUE(module.grid()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(QApplication::focusWidget(), module.grid());
    // Twice, as the first Esc closes the cell's editor and the second gives up the row.
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);

    click(module.screen, "SpeedButton1");
    child(module.screen, "DBEaut_mint")->setFocus();
    press(Qt::Key_F2);
    EXPECT_TRUE(child(module.screen, "VxNvgdrFrmCancel")->isEnabled());
    press(Qt::Key_Escape);
    EXPECT_FALSE(child(module.screen, "VxNvgdrFrmCancel")->isEnabled());

    // Read before the deletion, which takes the number away with the row. MIN gives the lowest
    // when the employee has several, so the message matches only if the current row is that one.
    const QString number = server.scalar("SELECT MIN(RMT_VACA) FROM NM_ZELVO WHERE COD_EMPL = " +
                                         module.text("DBEcod_empl"));
    const QString before = count();
    press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(user.takeTexts(), QStringList("Eliminar Registro ?"));
    // The table is checked by its count and the screen by its rows, as either could change without
    // the other.
    EXPECT_EQ(count().toInt(), before.toInt() - 1);
    EXPECT_EQ(module.rowCount(), rows - 1);
    EXPECT_TRUE(module.text("PD").endsWith("Se borró la programación Sec. Vaca. " + number + '.'))
        << module.text("PD").toStdString();
}

TEST_F(Keyboard, TheEditMenuHoldsTheNavigatorsEntriesWithTheirKeys) {
    const LoadedModule module(server);
    QStringList entries;
    // Entries that are hidden or have no key are left out. The list is compared whole, so the
    // order counts and an extra entry with a key fails as well.
    for (const QAction* entry : child<QMenu>(module.screen, "Edicion1")->actions())
        if (entry->isVisible() && !entry->shortcut().isEmpty())
            entries << entry->text() + ' ' + entry->shortcut().toString(QKeySequence::NativeText);
    EXPECT_EQ(entries, QStringList({
                           "Primer Registro Control+Inicio",
                           "Registro Anterior Control+Re Pág",
                           "Registro Siguiente Control+Av Pág",
                           "Último Registro Control+Fin",
                           "Insertar Registro Control+N",
                           "Editar Registro F2",
                           "Borrar Registro Control+Suprimir",
                           "Aplicar Registro Control+S",
                           "QBE Control+F",
                           "Tabla Control+T",
                       }));
}

TEST_F(Keyboard, TheToolTipOfEachButtonWithKeysShowsThem) {
    const LoadedModule module(server);
    const std::pair<const char*, const char*> buttons[] = {
        {"VxNvgdrFrmFirst", "Primer Registro  (Control+Inicio)"},
        {"VxNvgdrFrmPrior", "Anterior  (Control+Re Pág)"},
        {"VxNvgdrFrmNext", "Siguiente  (Control+Av Pág)"},
        {"VxNvgdrFrmLast", "Último Registro  (Control+Fin)"},
        {"VxNvgdrFrmInsert", "Insertar  (Control+N)"},
        {"VxNvgdrFrmEdit", "Editar  (F2)"},
        {"VxNvgdrFrmDelete", "Borrar  (Control+Suprimir)"},
        {"VxNvgdrFrmPost", "Aplicar  (Control+S)"},
        {"VxNvgdrFrmCancel", "Cancelar  (Escape)"},
        {"DBQbe1", "Query By Example  (Control+F)"},
        {"SpeedButton1", "Forma / Tabla  (Control+T)"},
        {"spbReporte", "Imprimir Reporte  (Control+P)"},
    };
    for (const auto& [name, tip] : buttons) {
        QWidget* button = child(module.screen, name);
        // Sent straight to the button, so the test neither waits for the pointer to rest nor
        // depends on where it is.
        QHelpEvent ask(QEvent::ToolTip, {4, 4}, button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &ask);
        EXPECT_EQ(QToolTip::text(), tip);
        // Cuts the expected text before its keys: "Editar  (F2)" gives "Editar". The button's own
        // hint must stay so, with the keys added only in the tip that is shown.
        EXPECT_EQ(button->toolTip(), QString(tip).section("  (", 0, 0));  // the hint stays
        QToolTip::hideText();
    }
}

// And offers only those of the user's rights, and while a row is changed those that end it. Those
// of a button come as the pointer rests on it.
TEST_F(Keyboard, TheStatusLineWritesItsKeysAsTheToolTipsDo) {
    {
        // In a block of its own, so that the auditor's module is closed before the next user's is
        // loaded.
        const LoadedModule auditor(server, {.user = "AUDITOR"});
        EXPECT_EQ(auditor.text("PD"), "Control+F consultar   ·   Control+T forma / tabla");
    }

    const LoadedModule module(server);
    EXPECT_EQ(module.text("PD"),
              "Control+F consultar   ·   Control+N insertar   ·   F2 editar   ·   Control+Suprimir "
              "borrar   ·   Control+T forma / tabla");
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(module.text("PD"),
              "Control+S aplicar   ·   Escape cancelar   ·   Control+T forma / tabla");
    // Gives up the insert first, so the line is no longer showing the keys that end a row when the
    // pointer comes to the button.
    press(Qt::Key_Escape);

    QWidget* first = child(module.screen, "VxNvgdrFrmFirst");
    QEnterEvent enter({4, 4}, {4, 4}, first->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(module.text("PD"), "Primer Registro  (Control+Inicio)");
}

TEST_F(Keyboard, TheFieldSearchIgnoresAccentsAndFindsNothingWhenNothingMatches) {
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    // Set before the key is pressed, because the dialog opens and is answered within that press.
    user.onDialog("VxQBE", [](QWidget* dialog) {
        const auto* fields = child<QTableWidget>(dialog, "StringGrid1");
        // With no current row the table gives -1, which is turned into an empty text; that is what
        // the search without a match expects.
        const auto selected = [fields] {
            return fields->currentRow() < 0 ? QString()
                                            : fields->item(fields->currentRow(), 0)->text();
        };
        // The typed words differ from the names in accents, in case and in length: "dia" is enough
        // for "Días Acumulados". The one that matches nothing has to be last, since the checks
        // after the loop need a table with nothing selected.
        for (const auto& [typed, found] : std::vector<std::pair<QString, QString>>{
                 {"identificacion", "Identificación"},
                 {"DIAS PAGO", "Días Pago Tiempo"},
                 {"dia", "Días Acumulados"},
                 {"sin campo", ""},
             }) {
            fill(dialog, "Edit1", typed);
            EXPECT_EQ(selected(), found) << typed.toStdString();
        }
        EXPECT_TRUE(fields->selectedItems().isEmpty());
        type("\t52100004");  // goes into no field
        for (int row = 0; row < fields->rowCount(); ++row)
            EXPECT_FALSE(fields->item(row, 1)->text().contains("52100004"));
        // Accepts the query with no condition in it, which is why the question about all the
        // records follows.
        type("\n");
    });
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(user.takeTexts(), QStringList("Consulta Todos los Registros ?"));
}

// The list opens on query by example; then the contract, its last column in view, shows whole.
TEST_F(Keyboard, AnAcceptedLookupGoesOnToTheFieldThatEnterWouldReach) {
    const LoadedModule module(server);
    press(Qt::Key_N, Qt::ControlModifier);
    type("52100001\n");
    // Learned by typing the code and Enter, not written as a fixed name, so the test still holds
    // if the order of the fields changes.
    const QString afterEnter = QApplication::focusWidget()->objectName();
    press(Qt::Key_Escape);

    user.onDialog("VxQBE", [](QWidget* dialog) { fill(dialog, "Edit1", "Apellido\tMU%\n"); });
    user.onDialog("Captura", [](QWidget* dialog) {
        const auto* list = child<QTableView>(dialog, "DBGrid1");
        constexpr int kContract = 4;
        // Confirms that column 4 is the contract before its place and width are measured.
        EXPECT_EQ(list->model()->headerData(kContract, Qt::Horizontal).toString(), "Nro.cont");
        // The column's left edge plus its width must not pass the viewport's right edge, or part
        // of it would need scrolling.
        EXPECT_LE(list->columnViewportPosition(kContract) + list->columnWidth(kContract),
                  list->viewport()->width());
        EXPECT_GE(list->columnWidth(kContract), list->fontMetrics().horizontalAdvance("Nro.cont"));
        press(Qt::Key_Return);
    });
    press(Qt::Key_N, Qt::ControlModifier);
    press(Qt::Key_Tab);  // to the magnifier
    // Space presses whatever has the focus, so the test stops here if the tab did not reach the
    // lookup's button.
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "VxPFldEmpleado");
    press(Qt::Key_Space);
    EXPECT_EQ(module.text("DBEcod_empl"), "52100001");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), afterEnter);
    // If Enter itself led to the lookup's button, the check above would pass with a focus that
    // never moved.
    EXPECT_NE(afterEnter, "VxPFldEmpleado");
    press(Qt::Key_Escape);
}

// A surname without a wildcard is a whole one: none is "MU". And Esc on the query gives up the
// lookup, with no empty list left to close.
TEST_F(Keyboard, ALookupSaysWhenItFindsNothingAndOneEscEndsIt) {
    const LoadedModule module(server);
    // ASSERT_EQ needs a function that returns nothing, and on failure it leaves only this lambda;
    // the test goes on after the call.
    const auto lookUp = [] {
        press(Qt::Key_N, Qt::ControlModifier);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "VxPFldEmpleado");
        press(Qt::Key_Space);
    };
    user.onDialog("VxQBE", [](QWidget* dialog) { fill(dialog, "Edit1", "Apellido\tMU\n"); });
    user.onDialog("Captura", [](QWidget* list) {
        EXPECT_EQ(child<QTableView>(list, "DBGrid1")->model()->rowCount(), 0);
        press(Qt::Key_Escape);
    });
    lookUp();
    EXPECT_EQ(user.takeTexts(), QStringList("No se encontraron registros"));

    user.onDialog("VxQBE", [](QWidget*) { press(Qt::Key_Escape); });
    // Ends the insert left open by the first lookup, since lookUp starts another with Ctrl+N.
    press(Qt::Key_Escape);
    lookUp();
    EXPECT_EQ(module.text("DBEcod_empl"), "");
    press(Qt::Key_Escape);
}

TEST_F(Keyboard, AMoneyFieldIsEditedWithItsTwoDecimals) {
    // More decimals than the field shows, so the rounding to two can be seen both at rest and in
    // the edit.
    server.execute("UPDATE NM_ZELVO SET VAL_PAGO = 133333.333333333 WHERE COD_EMPL = 52100004");
    const LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    EXPECT_EQ(module.text("DBEval_pago"), "$ 133.333,33");
    child(module.screen, "DBEval_pago")->setFocus();
    // With the focus the sign and the dots of the thousands go away, leaving a figure that can be
    // typed over with a decimal comma.
    EXPECT_EQ(module.text("DBEval_pago"), "133333,33");
    fill(module.screen, "DBEval_pago", "2500,5\t");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(server.scalar("SELECT VAL_PAGO FROM NM_ZELVO WHERE COD_EMPL = 52100004"), "2500.5");
    EXPECT_EQ(module.text("DBEval_pago"), "$ 2.500,50");
}

TEST_F(Keyboard, AnEmptyListOfSavedQueriesSaysSo) {
    const LoadedModule module(server);
    QMenu* menu = child<QToolButton>(module.screen, "TBtnFiltro")->menu();
    // Emitted by hand, so the menu fills its list as when it opens, but with no popup left to
    // close.
    emit menu->aboutToShow();
    // An assertion, as the lines below read the first entry and there must be one.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "No hay consultas guardadas");
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
}

}  // namespace
}  // namespace pelvar::test

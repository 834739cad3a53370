/*
 * Checks the widgets bound to a data set by typing, clicking and moving the focus, then reading
 * both the widgets and the fields. In the fixture two edits, a radio group and a grid share one
 * DataSource over two rows, so an edit in one widget shows in the others. Typing puts the row in
 * edit, leaving a widget writes its field, and posting saves the row; a refusal at any of these
 * steps has to leave focus and text consistent. The remaining tests compare cell text, message
 * boxes and pictures with what Qt itself produces.
 */
#include <QPainter>
#include <QRadioButton>
#include <QStandardPaths>

#include "platform/widgets/bound_edits.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/spanish_interface.h"
#include "support/test_widgets.h"

namespace pelvar::test {
namespace {

// The last number is the most characters a value may have: LUIS fits the 6 of nombre, FERNANDO
// with 8 does not.
constexpr Column kColumns[] = {
    {"nombre", Type::Text, "Nombre", 0, 6},
    {"sueldo", Type::Float, "Sueldo"},
    {"estado", Type::Text, "Estado", 0, 1},
};

// Each pair is the text shown, then the value stored.
const Choices kStates = {{"P - Pendiente", "P"}, {"A - Aprobado", "A"}};

// The layout hands the widgets made with new to form. Members are destroyed in reverse order, so
// form deletes them while source and rows, which they are bound to, still exist.
struct BoundWidgets : ::testing::Test {
    DataSet rows{"Filas"};
    DataSource source{"dts", &rows};
    QWidget form;
    DbEdit* name = new DbEdit("nombre", &source, "nombre");
    DbEdit* salary = new DbEdit("sueldo", &source, "sueldo");
    DbRadioGroup* state = new DbRadioGroup("estado", &source, "estado", "Estado", kStates);
    DbGrid* grid = new DbGrid("grilla", &source);
    QStringList errors;

    void SetUp() override {
        setErrorHandler([this](const std::exception& error) { errors << messageOf(error); });
        rows.addFields(kColumns);
        rows["sueldo"].setDisplayFormat("#,##0.00");
        rows.open();
        // The two rows differ in the name alone, so the name tells which of them is shown.
        for (const char* person : {"ANA", "LUIS"}) {
            rows.append();
            rows["nombre"].set(person);
            rows["sueldo"].set(1500000);
            rows["estado"].set("P");
            rows.post();
        }
        // The tests start on ANA, not on the row added last.
        rows.first();
        grid->changeColumn(2, [](GridColumn& column) { column.pickList = kStates; });
        form.setLayout(column({name, salary, state, grid}));
        activate(&form);
    }

    // The text as the grid shows it, which may differ from the field's value: a stored A reads "A
    // - Aprobado".
    QString cell(int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
};

TEST_F(BoundWidgets, TypingStartsTheEditAndLeavingWritesTheField) {
    int userEdits = 0;
    salary->onUserEdit.add([&] { ++userEdits; });
    EXPECT_EQ(salary->text(), "1.500.000,00");

    // No Tab yet: the row is in edit, but the field keeps 1500000 until the focus leaves the
    // widget.
    fill(&form, "sueldo", "20,5");
    EXPECT_EQ(rows.state(), DataState::Edit);
    EXPECT_EQ(rows["sueldo"].value(), 1500000);
    type("\t");
    EXPECT_EQ(rows["sueldo"].value(), 20.5);
    EXPECT_EQ(salary->text(), "20,50");

    rows.cancel();
    rows.next();
    EXPECT_EQ(name->text(), "LUIS");
    // One edit for each of the four characters of "20,5".
    EXPECT_EQ(userEdits, 4) << "a scroll or a cancel is no edit by the user";
}

TEST_F(BoundWidgets, TheGridFitsItsColumnsAgainOnlyWhenWhatTheyShowChanges) {
    // The widest of a column's characters in figures, its title and its choices, with padding.
    const auto room = [&](int figures, const QStringList& texts) {
        // The widest of the figures and the texts decides, and 16 pixels are added to it.
        int widest = grid->fontMetrics().horizontalAdvance('0') * figures;
        for (const QString& text : texts)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(text));
        return widest + 16;
    };
    EXPECT_EQ(grid->columnWidth(0), room(7, {"Nombre"})) << "six characters and one";
    // A size of 1 and one more make two figures, far narrower than the choices.
    EXPECT_EQ(grid->columnWidth(2), room(2, {"Estado", "P - Pendiente", "A - Aprobado"}));

    // Column 0 gets a new label before the data set is opened again, so its width is worked out
    // anew, while column 1, unchanged, keeps the 300.
    grid->setColumnWidth(1, 300);
    rows["nombre"].setLabel("Nombre completo del empleado");
    rows.close();
    rows.open();
    EXPECT_EQ(grid->columnWidth(1), 300) << "the user's width stays";
    EXPECT_EQ(grid->columnWidth(0), room(7, {"Nombre completo del empleado"}));

    // X is narrower than the title, so Estado alone decides the new width.
    grid->changeColumn(2, [](GridColumn& column) { column.pickList = {{"X", "X"}}; });
    EXPECT_EQ(grid->columnWidth(2), room(2, {"Estado"}));
}

TEST_F(BoundWidgets, ARefusedValueKeepsTheFocusAndIsNeverSaved) {
    // The Tab is the first attempt to leave and brings the first refusal.
    fill(&form, "nombre", "FERNANDO\t");
    EXPECT_TRUE(name->hasFocus());
    // The second attempt moves the focus directly. Pending events run before the check, so that a
    // focus given back late is seen as well.
    salary->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(name->hasFocus());
    const QString refusal = "El campo 'Nombre' admite como máximo 6 caracteres";
    EXPECT_EQ(errors, QStringList({refusal, refusal}));
    // post throws the refusal to its caller, so it is caught here and not looked for in errors.
    EXPECT_EQ(errorOf([&] { rows.post(); }), refusal);

    press(Qt::Key_Escape);
    EXPECT_EQ(name->text(), "ANA");
}

TEST_F(BoundWidgets, SavingTakesWhatIsStillBeingTyped) {
    // post first writes the text still being typed and runs onExit, though the test never moves
    // the focus, so what this handler sets is saved with the same row.
    salary->onExit.add([&] { rows["estado"].set("A"); });
    fill(&form, "sueldo", "7");
    rows.post();
    EXPECT_EQ(cell(0, 1), "7,00");
    EXPECT_EQ(cell(0, 2), "A - Aprobado");
}

TEST_F(BoundWidgets, InputIsUndoneWhenTheRowCannotBeEdited) {
    rows.beforeEdit.add([] { throw Abort(); });
    fill(&form, "nombre", "X");
    // Button 1 stands for A. The field still holds P, so button 0 has to be checked again
    // afterwards.
    click(state->findChildren<QRadioButton*>()[1]);
    EXPECT_EQ(name->text(), "ANA");
    EXPECT_TRUE(state->findChildren<QRadioButton*>()[0]->isChecked());
    EXPECT_EQ(rows.state(), DataState::Browse);
}

TEST_F(BoundWidgets, TheGridEditsCellsAndSavesOnLeavingTheRow) {
    grid->setFocus();
    // Tab goes from cell to cell and the A picks the choice that begins with it. Return ends the
    // edit of the cell; Down then leaves the row, which posts it.
    type("EVA\t900\tA");
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(rows.rowIndex(), 1);
    EXPECT_EQ(rows.state(), DataState::Browse);
    EXPECT_EQ(cell(0, 0) + '|' + cell(0, 1) + '|' + cell(0, 2), "EVA|900,00|A - Aprobado");
    rows.first();
    // The field stores the choice's value, not the text the cell shows.
    EXPECT_EQ(rows["estado"].value(), "A");
}

TEST_F(BoundWidgets, TheGridStaysOnARefusedCellOrRow) {
    const auto clickSecondRow = [this] {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 0)).center());
        QApplication::processEvents();
    };
    grid->setFocus();
    // The Tab moves to sueldo, where abc is no number, so neither the key nor the click can leave
    // the cell and the typed text stays in its editor.
    type("\tabc");
    press(Qt::Key_Down);
    clickSecondRow();
    EXPECT_EQ(errors.size(), 2);  // one for each attempt
    EXPECT_EQ(child<QLineEdit>(grid, "grillaEditor")->text(), "abc");
    press(Qt::Key_Escape);

    // Now the value is good and the row is what is refused: the 5 stays in its cell as 5,00 and
    // the grid stays on row 0.
    rows.beforePost.add([] { throw Error("No"); });
    type("5");
    clickSecondRow();
    EXPECT_EQ(errors.last(), "No");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(cell(0, 1), "5,00");
}

TEST_F(BoundWidgets, DownFromTheLastRowAppendsOneThatUpTakesAway) {
    grid->setFocus();
    // The first press goes to row 1 and the second appends a third row; the other two add nothing
    // while that row is untouched.
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Down);
    EXPECT_TRUE(rows.isInserting());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    press(Qt::Key_Up);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(name->text(), "LUIS");

    // With appending off, Down on the last row leaves the data set as it is.
    grid->allowAppend = false;
    press(Qt::Key_Down);
    EXPECT_FALSE(rows.isInserting());
}

// Pixel for pixel as Qt's own way writes it, which shapes the text twice: to elide it, and to draw.
TEST(CellText, IsWrittenAsDrawTextWritesWhatElidedTextLeaves) {
    // Some widths are too small for their text, which forces eliding; the last case has a height
    // of 9 instead of the default 23.
    const struct {
        const char* text;
        Qt::Alignment alignment;
        int width;
        int height = 23;
    } kCases[] = {
        {"52100001", Qt::AlignRight, 90},
        {"2.280.000,00", Qt::AlignRight, 61},
        {"Muñoz O'Neil", Qt::AlignLeft, 120},
        {"ÄPFEL grande", Qt::AlignHCenter, 131},
        {"AVA Tío", Qt::AlignLeft, 17},
        {"AVA Tío", Qt::AlignRight, 17},
        {"1", Qt::AlignHCenter, 2},
        {"con blancos  ", Qt::AlignRight, 70},
        {"dos\tcampos", Qt::AlignLeft, 90},
        {"", Qt::AlignLeft, 40},
        {"ffi fl", Qt::AlignLeft | Qt::AlignBottom, 50},
        {"Ñandú", Qt::AlignLeft, 60, 9},
    };
    for (const auto& write : kCases) {
        const QRect room(3, 2, write.width, write.height);
        // Room is left around the cell, 3 pixels at each side and 2 above, so that anything
        // written outside it shows in the comparison.
        QImage blank(write.width + 6, 27, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        QImage ours = blank;
        QImage theirs = blank;
        {
            QPainter painter(&ours);
            painter.setLayoutDirection(Qt::LeftToRight);  // as a widget's
            writeCellText(painter, room, write.alignment | Qt::AlignVCenter, write.text);
        }
        {
            QPainter painter(&theirs);
            painter.setLayoutDirection(Qt::LeftToRight);
            painter.drawText(
                room, int(write.alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                painter.fontMetrics().elidedText(write.text, Qt::ElideRight, room.width()));
        }
        EXPECT_EQ(ours, theirs) << write.text << " in " << write.width;
        // Two blank images would be equal too, so each text but the empty one must leave a mark.
        EXPECT_EQ(ours == blank, !*write.text) << write.text;
    }
}

TEST(MessageBoxes, SpeakSpanishAndBreakLinesAtCarriageReturns) {
    const SpanishInterface spanish;
    User user;
    // The tags stay as plain text, and the carriage return becomes a line feed.
    EXPECT_TRUE(confirm(nullptr, "<b>uno</b>\rdos"));
    EXPECT_EQ(user.takeTexts(), QStringList("<b>uno</b>\ndos"));
    EXPECT_EQ(QMessageBox({}, {}, {}, QMessageBox::Yes).button(QMessageBox::Yes)->text(), "&Sí");
    EXPECT_FALSE(picture("qbe").pixmap(22).isNull());
}

// Read when first drawn, a picture is still its theme file's, at every size and in every state.
TEST(Pictures, DrawTheirThemeFiles) {
    const QString file = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                "icons/breeze/actions/22/go-first.svg");
    // Without the installed theme file there is nothing to compare with, so the test ends here.
    ASSERT_FALSE(file.isEmpty());
    const QIcon expected(file);
    // Both spellings must reach the same file, as case does not matter in these names.
    for (const char* name : {"dbn_PRIMERO", "DBN_primero"}) {
        const QIcon icon = picture(name);
        EXPECT_EQ(icon.actualSize({40, 40}), expected.actualSize({40, 40}));
        for (const int size : {16, 22, 48})
            EXPECT_EQ(icon.pixmap(size, QIcon::Disabled).toImage(),
                      expected.pixmap(size, QIcon::Disabled).toImage());
        EXPECT_EQ(QIcon(icon).pixmap(22).toImage(), expected.pixmap(22).toImage());  // a copy
    }
    EXPECT_TRUE(picture("no-existe").isNull());
}

// Drawn while another thread reads every file ahead, each picture is still its own file's.
TEST(Pictures, ReadAheadDrawTheirThemeFiles) {
    readPicturesAhead();
    // Drawn ahead at the sizes of buttons, as a screen built meanwhile finds them.
    ASSERT_TRUE(QTest::qWaitFor(picturesAreReadAhead, 20000));
    for (const auto& [name, file] : {std::pair{"dbn_PRIMERO", "actions/22/go-first"},
                                     {"guardar", "actions/22/document-save"},
                                     {"NOTASB", "apps/48/knotes"},
                                     {"word", "mimetypes/22/application-msword"},
                                     {"tinyqbe", "actions/22/system-search"}}) {
        SCOPED_TRACE(name);
        const QIcon expected(QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                    QString("icons/breeze/%1.svg").arg(file)));
        // An icon made from an empty path is null, so a theme file that was not found stops the
        // test before any comparison.
        ASSERT_FALSE(expected.isNull());
        for (const int size : {16, 22})
            EXPECT_EQ(picture(name).pixmap(size).toImage(), expected.pixmap(size).toImage());
        EXPECT_EQ(picture(name).pixmap(32, QIcon::Disabled).toImage(),
                  expected.pixmap(32, QIcon::Disabled).toImage());
    }
    readPicturesAhead();  // a second time does nothing
}

}  // namespace
}  // namespace pelvar::test

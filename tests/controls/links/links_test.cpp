/*
 * Checks the links that labels and grid titles offer to programs, suite libraries and web pages,
 * which receive a condition made from the current row. The fixture writes a shell script that
 * stores its arguments in a file, and a recording library writes down the calls made to it. A test
 * clicks, waits for the file, and compares its text; reading removes the file, so that one click's
 * result can't pass for the next one's.
 */
#include <QDir>
#include <QHeaderView>

#include "controls/links/label_links.h"
#include "controls/links/launcher.h"
#include "controls/links/scramble.h"
#include "controls/links/title_links.h"
#include "platform/system/files.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/layouts.h"
#include "support/test_session.h"
#include "support/test_widgets.h"

namespace pelvar {
namespace {

using namespace test;

// The order matters to the grid test, which clicks titles 1 and 2 by index.
constexpr Column kColumns[] = {{"COD_EMPR", Type::Int16},
                               {"APE_EMPL", Type::Text},
                               {"COD_CCOS", Type::Int32},
                               {"COD_CARG", Type::Text},
                               {"NRO_CONT", Type::Int16}};

class Links : public ::testing::Test {
protected:
    // The script writes to partial and then renames it, so a test that sees the arguments file
    // finds it complete.
    Links() {
        // A real program, which writes down its arguments, and adds a line for each start.
        replaceFile(program,
                    "#!/bin/sh\necho >> ~/started\n"
                    "printf '[%s]' \"$@\" > ~/partial && mv ~/partial ~/arguments\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        rows.addFields(kColumns);
        rows.open();
        rows.append();
        rows["COD_EMPR"].set(7);
        // The quotes, the $(id) and the blank at the end show whether the value reaches the
        // program as one argument that no shell has expanded.
        rows["APE_EMPL"].set("O'Neil \"$(id)\" ");
        rows["COD_CCOS"].set(120);
        // COD_CARG and NRO_CONT stay null, one text and one number, for the tests of empty values.
        rows.post();
    }

    QLabel* captionOf(const QString& field) {
        QLabel* caption = label("Label", field);
        form.layout()->addWidget(panel({}, row({caption, new DbEdit(field, &source, field)})));
        return caption;
    }

    // Gives up after 20 seconds with a text that then shows in the failed comparison.
    static QString take(const QString& file) {
        const QString path = scratchPath(file);
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 20000))
            return "(nothing)";
        const QString text = readFile(path);
        QFile::remove(path);
        return text;
    }

    static QString argumentsOf(QLabel* caption) {
        QTest::mouseClick(caption, Qt::LeftButton);
        return take("arguments");
    }

    // Links the recording library under a suite name, so that loading that name finds the recorded
    // entries.
    static void install(const QString& library) {
        QFile::link(Library::pathOf("recording_library.dll"), Library::pathOf(library));
    }

    // Members are built in this order: session needs prompts, source needs rows, and links needs
    // session.
    const QString program = scratchPath("programa");
    ScriptedPrompts prompts;
    Session session{prompts};
    DataSet rows{"Qry"};
    DataSource source{"dts", &rows};
    QWidget form;
    QLayout* layout = new QVBoxLayout(&form);
    TVxInfoAyuda links{session};
};

TEST_F(Links, ProgramGetsTheConditionAsOneArgument) {
    QLabel *name = captionOf("APE_EMPL"), *empty = captionOf("COD_CARG"),
           *keyed = captionOf("COD_CCOS"), *cut = captionOf("NRO_CONT");
    links.AsignarEventosMouseDown({name, empty, keyed, cut},
                                  {program + " uno dos", program, program, program});
    links.CrearLlavesInformacion("cod_ccos;cargo", "COD_CCOS;COD_CARG;", keyed);
    // Names and fields pair up by position. The null number NRO_CONT drops its own pair and also
    // the one before it, so only c = 7 is left; the null text COD_CARG above gives '0' and keeps
    // cod_ccos.
    links.CrearLlavesInformacion("a;b;c", "APE_EMPL;NRO_CONT;COD_EMPR", cut);

    EXPECT_EQ(argumentsOf(name), "[uno][dos][AND UPPER(APE_EMPL) = UPPER('O''Neil \"$(id)\"')]");
    EXPECT_EQ(argumentsOf(empty), "[]");
    EXPECT_EQ(argumentsOf(keyed), "[ AND cod_ccos =  120 AND cargo = '0']");
    EXPECT_EQ(argumentsOf(cut), "[ AND c =  7]");
}

TEST_F(Links, OnlyALabelWithAPathIsALinkAndOnlyUntilTheNextList) {
    QLabel *linked = captionOf("APE_EMPL"), *plain = captionOf("COD_CCOS");
    const auto isBlueUnderMouse = [](QLabel* caption) {
        QEnterEvent enter({}, {}, {});
        QApplication::sendEvent(caption, &enter);
        return caption->foregroundRole() == QPalette::Link;
    };
    links.AsignarEventosMouseDown({linked, plain}, {program, " "});
    EXPECT_TRUE(isBlueUnderMouse(linked));
    EXPECT_FALSE(isBlueUnderMouse(plain));

    // Two labels with one path: after a list of unequal length even the first label is no link,
    // though it was one before.
    links.AsignarEventosMouseDown({linked, plain}, {program});
    EXPECT_FALSE(isBlueUnderMouse(linked));
}

TEST_F(Links, LibrariesOfTheSuiteAreCalled) {
    install("diroderari.dll");
    install("Tareas.dll");
    QLabel *updated = captionOf("COD_CCOS"), *task = captionOf("COD_EMPR");
    links.AsignarEventosMouseDown({updated}, {program + " servidor"});
    links.AsignarEventosMouseDownDLL({task}, 42, {{"Tareas.dll", "p1 p2"}});

    EXPECT_EQ(argumentsOf(updated), "[servidor][AND COD_CCOS = 120]");
    QTest::mouseClick(task, Qt::LeftButton);
    // The first click already made this file, so the wait ends at once; the FTareas line must have
    // been written before the second mouseClick returned.
    EXPECT_EQ(take("calls"), "actprogserv servidor|servidor|" + program +
                                 "\nFTareas p1 p2 \"AND COD_EMPR = 7\"|42\n");
}

TEST_F(Links, WebPageGetsCompanyAndConditionInItsBlock) {
    const QString page = "https://suite.example/p?k=";
    // The script takes the browser's place, so the page address arrives as its argument.
    storeSetting("Navegador", program);
    const auto open = [&](const QString& block) {
        links::open(page + EnmascararParametros(block), "AND A=1", rows, 3);
    };
    // The missing library has to be tried before install, as the message depends on its absence.
    QFile::remove(Library::pathOf("ZumParams.dll"));
    EXPECT_TRUE(errorOf([&] { open("a"); }).startsWith("No ha sido posible encontrar la librería"));

    install("ZumParams.dll");
    // The number that opens the third part is replaced by company 7 throughout that part, even
    // inside a longer one: 12;E=12;F=120 gives 7;E=7;F=70. The 12 in the fourth part stays, and so
    // does D12, which doesn't begin with a digit. The condition becomes a new part after six, but
    // joins the seventh with a blank.
    for (const auto& [block, expected] :
         {std::pair{"a&b&12D1&d&e&f", "a&b&7D1&d&e&f&\"AND A=1\""},
          std::pair{"a&b&12;E=12;F=120&12&e&f", "a&b&7;E=7;F=70&12&e&f&\"AND A=1\""},
          std::pair{"a&b&D12&d&e&f", "a&b&D12&d&e&f&\"AND A=1\""},
          std::pair{"a&b&D&d&e&f&g", "a&b&D&d&e&f&g \"AND A=1\""}}) {
        open(block);
        EXPECT_EQ(take("arguments"), '[' + page + EnmascararParametros(expected) + ']');
        EXPECT_EQ(take("calls"), "SetParams Pelvar by Lumisca V14.0\n");
    }

    QLabel* caption = captionOf("COD_CCOS");
    links.AsignarEventosMouseDown({caption}, {page + EnmascararParametros("a&b&1;E=1&d")});
    EXPECT_EQ(argumentsOf(caption),
              '[' + page + EnmascararParametros("a&b&7;E=7&d&\"AND COD_CCOS = 120\"") + ']');
}

TEST_F(Links, GridTitleFollowsOnlyAPlainRightClick) {
    DbGrid grid("DBGFrm", &source);
    CrearVinculos(grid, session, {"cod_ccos"}, {program});
    activate(&grid);
    const QHeaderView* titles = grid.horizontalHeader();
    // Clicks 15 pixels inside the title, away from the edge where a header takes the mouse for
    // resizing.
    const auto clickTitle = [&](int column, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
        QTest::mouseClick(titles->viewport(), button, keys,
                          {titles->sectionViewportPosition(column) + 15, 5});
    };
    clickTitle(2, Qt::LeftButton, {});
    clickTitle(2, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_TRUE(
        grid.model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>().underline());
    clickTitle(1, Qt::RightButton, {});
    EXPECT_FALSE(grid.model()->headerData(2, Qt::Horizontal, Qt::FontRole).isValid());

    // A program that any click before had started would have been started before this one, and
    // written down its start first.
    clickTitle(2, Qt::RightButton, {});
    EXPECT_EQ(take("arguments"), "[AND COD_CCOS=120]");
    // The script adds one newline for each start, so a single newline means a single start.
    EXPECT_EQ(readFile(scratchPath("started")), "\n");
}

TEST(Scramble, FollowsItsKeyAndRefusesWhatItCannotCarry) {
    // Each character becomes three digits, its Latin-1 code when no key is set.
    EXPECT_EQ(EnmascararParametros("A&ñ"), "065038241");
    storeSetting("ClaveEnlaces", "AB");
    // The key is repeated along the text and combined by exclusive or: 65 with 65 gives 000, 38
    // with 66 gives 100, and 241 with 65 again gives 176.
    EXPECT_EQ(EnmascararParametros("A&ñ"), "000100176");
    EXPECT_EQ(DesenmascararParametros("000100176"), "A&ñ");

    EXPECT_EQ(EnmascararParametros(QString(255, 'x')).size(), 765);
    EXPECT_NE(errorOf([] { EnmascararParametros(QString(256, 'x')); }), "");
    // These fail for a length that isn't a multiple of three, a value above 255 and a character
    // that is no digit.
    for (const char* block : {"0650", "256", "06a"})
        EXPECT_NE(errorOf([&] { DesenmascararParametros(block); }), "") << block;
}

}  // namespace
}  // namespace pelvar

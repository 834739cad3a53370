// Closing the screen: a row that was not applied is never dropped without a word, and a server that
// does not answer keeps nobody waiting.
#include <QElapsedTimer>
#include <csignal>

#include "support/test_module.h"

namespace pelvar::test {
namespace {

constexpr char kQuestion[] =
    "El registro tiene cambios sin aplicar. ¿Desea aplicarlos antes de cerrar?";

struct Closing : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    User user;

    ~Closing() override { EXPECT_EQ(user.takeTexts(), QStringList()); }

    QString stored() const {
        return server.scalar("SELECT AUT_MINT FROM NM_ZELVO WHERE COD_EMPL = 52100004");
    }
};

INSTANTIATE_TEST_SUITE_P(, Closing, ::testing::ValuesIn(kBothEngines), backendName);

// The host closes the screen before it unloads the module, as the menu's window does.
TEST_P(Closing, TheUserAppliesDropsOrStaysWithAnUnappliedRow) {
    const struct {
        QMessageBox::StandardButton answer;
        bool closed;
        QString stored;
    } cases[] = {
        {QMessageBox::Cancel, false, "PROGRAMA"},  // what the demo holds
        {QMessageBox::Discard, true, "PROGRAMA"},
        {QMessageBox::Save, true, "MIA"},
    };
    for (const auto& [answer, closed, expected] : cases) {
        LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
        fill(module.screen, "DBEaut_mint", "MIA");  // still in the edit, not yet in the row
        user.answer = answer;
        EXPECT_EQ(module.screen->close(), closed) << answer;
        EXPECT_EQ(user.takeTexts(), QStringList(kQuestion));
        EXPECT_EQ(module.screen->isVisible(), !closed);
        if (!closed) {
            EXPECT_EQ(module.text("DBEaut_mint"), "MIA");
            user.answer = QMessageBox::Discard;
        }
        module.unload();
        EXPECT_EQ(user.takeTexts(), closed ? QStringList() : QStringList(kQuestion));
        EXPECT_EQ(stored(), expected) << answer;
    }
}

// The unload must end: the user may apply or drop, but not stay.
TEST_P(Closing, AnUnloadAsksOnceAndKeepsTheRowWhenToldTo) {
    LoadedModule module(server, {.filter = ofEmployee(demo::kIngrid)});
    fill(module.screen, "DBEaut_mint", "MIA\t");
    user.answer = QMessageBox::Save;
    module.unload();
    EXPECT_EQ(user.takeTexts(), QStringList(kQuestion));
    EXPECT_EQ(stored(), "MIA");
}

// The exit report and the connection's farewell, far below the minute that the setting allows
// every other request.
TEST(ClosingOnAFrozenServer, TheUnloadReturnsWithinTwoSeconds) {
    qputenv("PELVAR_SERVERTIMEOUT", "60");
    const TestServer server({Engine::SQLite, Transport::Http});
    LoadedModule module(server);
    ::kill(server.processId(), SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    module.unload();
    const qint64 waited = clock.elapsed();
    ::kill(server.processId(), SIGCONT);
    qunsetenv("PELVAR_SERVERTIMEOUT");
    EXPECT_LT(waited, 2'000);
}

}  // namespace
}  // namespace pelvar::test

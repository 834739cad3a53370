/*
 * Runs the built pelvar-menu as a process of its own and judges it from outside: by its exit code
 * and error text when it has no display, and by a registry value that it empties after a log-in
 * over HTTP.
 */
#include <QProcess>
#include <QTest>

#include "platform/system/library.h"
#include "platform/system/settings.h"
#include "support/test_server.h"

namespace pelvar::test {
namespace {

TEST(Menu, SaysInOneLineThatItHasNoDisplay) {
    QProcess menu;
    // With env -i the menu inherits nothing, neither DISPLAY nor the QT_QPA_PLATFORM that the
    // tests' main sets.
    menu.start("env", {"-i", moduleDirectory() + "/pelvar-menu"});
    ASSERT_TRUE(menu.waitForFinished());
    EXPECT_EQ(menu.exitCode(), 1);
    EXPECT_EQ(menu.readAllStandardError(),
              "pelvar-menu necesita una pantalla gráfica, y no hay ninguna (DISPLAY).\n");
}

// The module empties both hand-offs, and only once its log-in has been accepted.
TEST(Menu, LogsTheModuleInWithItsOptions) {
    const TestServer server({Engine::SQLite, Transport::Http});
    setRegistryValue("CoSymUndoAsq", "HqdPmlU", "sin leer");
    qputenv("PELVAR_PASSWORD", TestServer::kPassword);
    // The TestServer constructor sets this, so it is cleared only after it.
    qunsetenv("PELVAR_DATABASE");
    QProcess menu;
    menu.start(moduleDirectory() + "/pelvar-menu",
               {"--user", "nomina", "--server", server.address()});
    EXPECT_TRUE(
        QTest::qWaitFor([] { return registryValue("CoSymUndoAsq", "HqdPmlU").isEmpty(); }, 60'000));
    EXPECT_EQ(menu.state(), QProcess::Running);
    menu.kill();
    menu.waitForFinished();
}

}  // namespace
}  // namespace pelvar::test

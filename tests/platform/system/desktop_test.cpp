// The launcher of outside programs says what went wrong, whether the program did not start or
// failed soon after it did.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>

#include "platform/system/desktop.h"
#include "platform/system/files.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using test::scratchPath;

// A program that the setting names: a shell script, run by its interpreter line.
QString script(const QString& name, const QByteArray& body) {
    const QString path = scratchPath(name);
    replaceFile(path, "#!/bin/sh\n" + body + '\n');
    // Without the owner's execute permission the script could not be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Events are processed during the wait, so that reports can arrive meanwhile. The condition is
// tried once more at the end, so one that comes true in the last pass still counts.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(Launcher, SaysWhatFailedAfterTheProgramStarted) {
    const QString temporary = scratchPath("tmp");
    QDir().mkpath(temporary);
    // Temporary files go to a directory of the test's own, so that anything left behind shows in
    // the listing at the end.
    qputenv("TMPDIR", temporary.toUtf8());
    QObject window;
    QStringList reports;
    desktop::setFailureReport(&window, [&](const QString& text, const QString& details) {
        reports << text + (details.isEmpty() ? "" : " | " + details);
    });
    const QString document = scratchPath("nota.txt");
    replaceFile(document, "x");
    const QString done = scratchPath("done");

    // The script gets the document as $1, and what it writes to the error output becomes the
    // details. Each body touches done before it ends, which tells the test that it ran.
    const struct {
        QByteArray body;
        QString report;
    } cases[] = {
        {"echo \"sin programa para $1\" >&2; touch " + done.toUtf8() + "; exit 3",
         "No fue posible abrir «nota.txt»: «visor» terminó con el código 3. | sin programa para " +
             document},
        {"touch " + done.toUtf8() + "; kill -SEGV $$",
         "No fue posible abrir «nota.txt»: «visor» se cerró de forma inesperada."},
        {"touch " + done.toUtf8(), ""},  // a program that did its work is not reported
    };
    for (const auto& [body, report] : cases) {
        // The file of the round before would end the wait before this script had run.
        QFile::remove(done);
        qputenv("PELVAR_VISOR", script("visor", body).toUtf8());
        desktop::openFile(document);
        ASSERT_TRUE(waitFor([&] { return QFile::exists(done); }));
        // done appears before the script ends, so its report may still be on the way. Where none
        // is expected, 300 ms without one has to do.
        waitFor([&] { return !reports.isEmpty(); }, report.isEmpty() ? 300 : 5000);
        EXPECT_EQ(reports, report.isEmpty() ? QStringList() : QStringList(report))
            << body.toStdString();
        reports.clear();
    }
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList());
    qunsetenv("PELVAR_VISOR");
    qunsetenv("TMPDIR");
}

TEST(Launcher, AProgramThatIsMissingIsRefusedAtOnce) {
    const QString document = scratchPath("nota.txt");
    replaceFile(document, "x");
    qputenv("PELVAR_VISOR", "/no/existe/visor");
    // openFile throws to its caller, while start, below, answers false.
    EXPECT_EQ(test::errorOf([&] { desktop::openFile(document); }),
              "No hay un programa con el cual abrir el archivo nota.txt.");
    EXPECT_FALSE(desktop::start("/no/existe/programa", {}));
    qunsetenv("PELVAR_VISOR");
    // Here the document is what is missing, and the message names it instead of the program.
    EXPECT_EQ(test::errorOf([] { desktop::openFile(scratchPath("otra.txt")); }),
              "No existe " + scratchPath("otra.txt"));
}

// Once the window is gone, a failure is nobody's to hear, and nothing is left behind.
TEST(Launcher, AReportDiesWithItsWindow) {
    QStringList reports;
    auto window = std::make_unique<QObject>();
    desktop::setFailureReport(window.get(),
                              [&](const QString& text, const QString&) { reports << text; });
    const QString done = scratchPath("done");
    // The script sleeps 0.3 s, so that the window is gone before it fails with code 1.
    ASSERT_TRUE(
        desktop::start(script("tarde", "sleep 0.3; touch " + done.toUtf8() + "; exit 1"), {}));
    window.reset();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(done); }));
    // A condition that is never true lets events run for 300 ms, time for an unwanted report to
    // arrive.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(reports, QStringList());
}

}  // namespace
}  // namespace pelvar

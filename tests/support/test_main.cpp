/*
 * Prepares the process that runs the suite and holds helpers that its tests share. main fixes the
 * platform, the locale and the message filter, then registers a listener that gives each test a
 * new home and new PELVAR_ settings before it starts. Scratch paths are resolved against that
 * home, so they hold for the running test alone. GoogleTest finds the PrintTo overloads by the
 * type of their argument when it words a failure.
 */
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "platform/core/formats.h"
#include "support/testing.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << QString(text).replace('\r', "\\r").replace('\n', "\\n").toStdString() << '"';
}

// Only the first 80 bytes are shown, with blanks left as they are: "a b\n" prints as "4 bytes: a
// b%0A".
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << bytes.size() << " bytes: " << bytes.left(80).toPercentEncoding(" ").toStdString();
}

namespace pelvar {

void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.isNull() ? "null" : value.toString().left(200).toStdString());
}

void PrintTo(DateTime date, std::ostream* out) {
    *out << date.toIso().toStdString();
}

namespace test {
namespace {

// The day that every test, and each program that it starts, takes for today; a test that needs
// another sets PELVAR_TODAY itself.
constexpr char kToday[] = "2026-12-29";

// Gives each test an empty home, the same today, default settings, and a failure for any error that
// it shows.
class Isolation : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // The assignment also destroys the previous test's folder, and its files with it.
        home_ = std::make_unique<QTemporaryDir>();
        for (const QString& entry : inheritedSettings())
            qunsetenv(entry.toUtf8());
        qputenv("HOME", home_->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_->filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home_->filePath("data").toUtf8());
        qputenv("PELVAR_HOME", home_->filePath("pelvar").toUtf8());
        qputenv("PELVAR_TODAY", kToday);
        formats::setShortDate({});
        setErrorHandler([](const std::exception& error) { ADD_FAILURE() << error.what(); });
    }

    // Names are gathered before any is unset, since qunsetenv would shift environ under the loop.
    // PELVAR_TEST_ variables stay, as they configure the run itself.
    static QStringList inheritedSettings() {
        QStringList names;
        for (char** entry = environ; *entry; ++entry)
            if (const QString text = *entry;
                text.startsWith("PELVAR_") && !text.startsWith("PELVAR_TEST_"))
                names << text.section('=', 0, 0);
        return names;
    }

    std::unique_ptr<QTemporaryDir> home_;
};

}  // namespace

// Empty when the work throws nothing. Abort has its own handler, placed first, so it never reads
// as an ordinary message.
QString errorOf(const std::function<void()>& work) {
    try {
        work();
        return {};
    } catch (const Abort&) {
        return "(abort)";
    } catch (const std::exception& error) {
        return messageOf(error);
    }
}

QString sourcePath(const QString& relative) {
    return QDir(TESTS_DIR).filePath(relative);
}

QString scratchPath(const QString& relative) {
    return QDir::home().filePath(relative);
}

// In MiB: "VmHWM: 204800 kB" gives 200. Lines that do not match leave the number alone, and it
// stays 0 if the file cannot be read.
double peakMemory() {
    double kilobytes = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        std::sscanf(line.c_str(), "VmHWM: %lf", &kilobytes);
    return kilobytes / 1024;
}

// Free heap goes back to the kernel first, or it would count in the new peak; writing 5 then
// lowers the peak to what is resident now.
void resetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace test
}  // namespace pelvar

int main(int argc, char** argv) {
    // A test may run itself again on an offscreen platform of a given screen size.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    qputenv("LC_ALL", "C.UTF-8");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support"))  // the offscreen platform's chatter
            std::cerr << text.toStdString() << '\n';
    });
    const QTemporaryDir runtimeFolder;
    qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new pelvar::test::Isolation);
    // Qt reads the platform and the locale here, so the variables above must already be set.
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}

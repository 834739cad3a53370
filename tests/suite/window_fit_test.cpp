// The menu's window, with the module's screen in it, fits the screen of the desk: maximised on a
// small one, where a window of the usual size and its frame would not, and of the usual size on a
// large one.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "platform/system/files.h"
#include "platform/system/library.h"
#include "suite/menu/module_window.h"
#include "support/test_server.h"
#include "support/test_widgets.h"

namespace pelvar::test {
namespace {

// Run again on a screen of its own, the test shows the window there; this variable holds the
// screen's size.
constexpr char kScreenSize[] = "PELVAR_TEST_SCREEN";

QString rectangle(const QRect& area) {
    return QString("%1×%2 en (%3, %4)")
        .arg(area.width())
        .arg(area.height())
        .arg(area.x())
        .arg(area.y());
}

void showOnThisScreen(const QSize& size) {
    const TestServer server;
    const QRect free = QApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(free.size(), size);
    ModuleWindow window(moduleDirectory() + "/CNmZelvo.qvtm");
    window.show();
    window.load({"ADMIN", TestServer::kPassword, "1", {}}, {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    EXPECT_TRUE(free.contains(window.frameGeometry()))
        << rectangle(window.frameGeometry()).toStdString();
    const QWidget* status = child(&window, "PnlStatus");
    const QRect shown(status->mapToGlobal(QPoint()), status->size());
    EXPECT_TRUE(status->isVisible() && window.geometry().contains(shown))
        << rectangle(shown).toStdString();
    if (size.width() >= 1920) {
        EXPECT_EQ(window.size(), QSize(1280, 720));  // no need to take the whole desk
    } else {
        EXPECT_TRUE(window.isMaximized());
    }
    window.close();
}

TEST(WindowFit, TheMenusWindowAndItsStatusLineLieWithinTheScreensFreeArea) {
    if (const QString size = qEnvironmentVariable(kScreenSize); !size.isEmpty())
        return showOnThisScreen({size.section('x', 0, 0).toInt(), size.section('x', 1).toInt()});
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        const QString text = QString("%1x%2").arg(size.width()).arg(size.height());
        const QString screens = scratchPath("pantalla-" + text + ".json");
        replaceFile(screens, QJsonDocument(QJsonObject{
                                               {"screens", QJsonArray{QJsonObject{
                                                               {"name", "escritorio"},
                                                               {"x", 0},
                                                               {"y", 0},
                                                               {"width", size.width()},
                                                               {"height", size.height()},
                                                               {"logicalDpi", 96},
                                                           }}},
                                           })
                                 .toJson());
        QProcess shown;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kScreenSize, text);
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
        shown.setProcessEnvironment(environment);
        shown.setProcessChannelMode(QProcess::ForwardedChannels);
        shown.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_filter=WindowFit.TheMenusWindowAndItsStatusLineLieWithinTheScreensFreeArea"});
        ASSERT_TRUE(shown.waitForFinished(120'000));
        EXPECT_EQ(shown.exitCode(), 0) << text.toStdString();
    }
}

}  // namespace
}  // namespace pelvar::test

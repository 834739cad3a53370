// The smallest host: it ends as soon as its window has been painted. Timed from outside, it is a
// whole start-up. Its window is
// - given a module and a password, the module's screen;
// - given --check, a stored hash and a password, a bare window that is shown once libargon2 has
//   checked the password against the hash on a thread of its own, begun as the process starts:
//   the least that a start which logs in can take;
// - given nothing, a bare window.
#include <argon2.h>

#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QTimer>
#include <thread>

namespace {

using Text = const char16_t*;

class EndOnPaint : public QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

QWidget* bareWindow() {
    auto* window = new QLabel("Pelvar");
    window->resize(1280, 720);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 3 && std::string_view(argv[1]) == "--check";
    bool checked = false;
    std::thread checking;
    if (check)
        checking = std::thread(
            [&] { checked = argon2id_verify(argv[2], argv[3], strlen(argv[3])) == ARGON2_OK; });

    const QApplication application(argc, argv);
    QWidget* window = nullptr;
    if (check) {
        window = bareWindow();
        checking.join();
        if (!checked)
            return 1;
    } else if (argc > 2) {
        const auto load =
            reinterpret_cast<WId (*)(Text, Text, Text, Text, Text, Text, Text, Text, Text)>(
                QLibrary::resolve(argv[1], "ZumLoadDllW"));
        window = QWidget::find(load(u"", u"NET", u"", u"", u"ADMIN",
                                    QString(argv[2]).toStdU16String().c_str(), u"1C", u"", u""));
    } else {
        window = bareWindow();
    }
    window->show();
    EndOnPaint ending;
    window->installEventFilter(&ending);
    return QApplication::exec();
}

// The smallest host: it ends as soon as its window has been painted. The window is a bare one or,
// given a module and a password, its screen. Timed from outside, it is a whole start-up.
#include <QApplication>
#include <QLabel>
#include <QLibrary>
#include <QTimer>

namespace {

using Text = const char16_t*;

class EndOnPaint : public QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QWidget* window = nullptr;
    if (argc > 2) {
        const auto load =
            reinterpret_cast<WId (*)(Text, Text, Text, Text, Text, Text, Text, Text, Text)>(
                QLibrary::resolve(argv[1], "ZumLoadDllW"));
        window = QWidget::find(load(u"", u"NET", u"", u"", u"ADMIN",
                                    QString(argv[2]).toStdU16String().c_str(), u"1C", u"", u""));
    } else {
        window = new QLabel("Pelvar");
        window->resize(1280, 720);
        window->show();
    }
    EndOnPaint ending;
    window->installEventFilter(&ending);
    return QApplication::exec();
}

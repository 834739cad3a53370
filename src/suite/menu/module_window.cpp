#include "suite/menu/module_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>
#include <QUuid>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/library.h"
#include "platform/widgets/host_marks.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

using Text = const char16_t*;

// What a module takes off the size that it is given, for the frame of its host.
constexpr QSize kFrame(2, 18);

// The sign that a module was started from the menu.
void leaveHandOff(const QString& session) {
    if (auto* setParams = Library("ZumParams.dll").entry<void(Text)>("SetParams"))
        setParams(wide(session));
}

}  // namespace

template <class Function>
Function* ModuleWindow::entry(const char* name) {
    return reinterpret_cast<Function*>(module_.resolve(name));
}

ModuleWindow::ModuleWindow(const QString& modulePath) : module_(modulePath) {
    for (const char* name : {"ZumLoadDllW", "ZumUnLoadDll", "CambiarTamano"})
        if (!module_.resolve(name))
            throw Error("No fue posible cargar el módulo " + modulePath + ":\r" +
                        module_.errorString());
    setObjectName("FrmMenuPelvar");
    setLayout(tight(new QVBoxLayout));
    layout()->setSizeConstraint(QLayout::SetNoConstraint);  // the screen follows this window
    setMinimumSize(800, 500);
    // With its frame, a window of the screen's size would not fit on it.
    constexpr QSize kUsual(1280, 720), kFrameRoom(40, 60);
    if (screen()->availableSize().expandedTo(kUsual + kFrameRoom) != screen()->availableSize())
        setWindowState(Qt::WindowMaximized);
    resize(kUsual.boundedTo(screen()->availableSize()));
}

bool ModuleWindow::load(const LogIn& logIn, const QString& filter) {
    const QString session = QUuid::createUuid().toString(QUuid::Id128);
    const QString version =
        PELVAR_VERSION ";" + formats::date(QFileInfo(module_.fileName()).lastModified().date());
    leaveHandOff(session);

    // The rights text names only the company: the server knows the user's type and rights.
    const WId handle =
        entry<WId(Text, Text, Text, Text, Text, Text, Text, Text, Text)>("ZumLoadDllW")(
            u"", logIn.server.isEmpty() ? u"NET" : u"DCOM", wide(session), wide(logIn.server),
            wide(logIn.user), wide(logIn.password), wide(logIn.company + 'C'),
            wide(filter.isEmpty() ? filter : '"' + filter + '"'), wide(version));
    QWidget* screen = QWidget::find(handle);
    screen_ = screen;
    if (!screen)
        throw Error("El módulo no creó su pantalla.");
    if (screen->property(kLogInRefused).toBool()) {
        entry<void()>("ZumUnLoadDll")();
        return false;
    }
    QWidget* focused = screen->focusWidget();
    layout()->addWidget(screen);
    setWindowTitle(screen->windowTitle());
    if (focused)
        focused->setFocus();
    return true;
}

bool ModuleWindow::logIn(LogIn& logIn, const QString& filter) {
    constexpr int kTries = 3;
    for (int tried = 1; !load(logIn, filter); ++tried) {
        if (tried == kTries) {
            showError(
                this,
                QString("Se rechazaron %1 intentos de ingreso: Pelvar se cierra.").arg(kTries));
            return false;
        }
        logIn.password.clear();
        if (!askLogIn(logIn, QString("Intento %1 de %2.").arg(tried + 1).arg(kTries)))
            return false;
    }
    return true;
}

void ModuleWindow::resizeEvent(QResizeEvent*) {
    entry<void(int, int)>("CambiarTamano")(height() + kFrame.height(), width() + kFrame.width());
}

// The screen may keep the user, who has a row to apply.
void ModuleWindow::closeEvent(QCloseEvent* event) {
    if (screen_ && !screen_->close())
        return event->ignore();
    entry<void()>("ZumUnLoadDll")();
}

}  // namespace pelvar

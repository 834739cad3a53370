// pelvar-menu: logs a user in and shows the vacation module.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "platform/core/error.h"
#include "platform/system/library.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/spanish_interface.h"
#include "suite/menu/module_window.h"

namespace {

// Asked before QApplication is built, since Qt ends the process itself when it finds no platform
// to draw on, and the message below would never appear. QT_QPA_PLATFORM counts too, because a
// platform named there, such as offscreen, may need no display.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Programs started from the module must not inherit the password.
QString takePassword() {
    // The value must be read before the variable is removed. A second call would return an empty
    // string.
    const QString password = qEnvironmentVariable("PELVAR_PASSWORD");
    qunsetenv("PELVAR_PASSWORD");
    return password;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelvar;
    if (!hasDisplay()) {
        std::fputs("pelvar-menu necesita una pantalla gráfica, y no hay ninguna (DISPLAY).\n",
                   stderr);
        return 1;
    }
    const QApplication application(argc, argv);
    const SpanishInterface spanish;
    QApplication::setWindowIcon(picture("pelvar"));
    setErrorHandler([](const std::exception& error) { showError(nullptr, messageOf(error)); });

    QCommandLineParser options;
    options.setApplicationDescription(
        "Abre Pelvar Vacaciones. Con --user y la clave en PELVAR_PASSWORD no pregunta nada.");
    options.addHelpOption();
    options.addOptions({
        {"user", "Código del usuario.", "código"},
        {"company", "Código de la empresa.", "número", "1"},
        {"server", "Servidor de aplicaciones; sin él se usa PELVAR_DATABASE.", "equipo[:puerto]"},
        {"filter", "Condición de la primera consulta, como: AND COD_EMPL = 7", "condición"},
    });
    options.process(application);

    LogIn logIn{options.value("user"), takePassword(), options.value("company"),
                options.value("server")};
    // One missing value is enough to open the dialog, which starts from the values that the
    // options did give. Giving up there is a normal end, so the status is 0.
    if ((logIn.user.isEmpty() || logIn.password.isEmpty()) && !askLogIn(logIn))
        return 0;

    // Stays 1 unless the event loop runs to its end, so a failed log-in is reported to the caller
    // of the program.
    int status = 1;
    guarded([&] {
        // The constructor throws when the module cannot be loaded, so it has to run inside
        // guarded.
        ModuleWindow window(moduleDirectory() + "/CNmZelvo.qvtm");
        window.show();
        if (!window.logIn(logIn, options.value("filter")))
            return;
        status = QApplication::exec();
        window.close();
    });
    return status;
}

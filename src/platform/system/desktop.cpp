#include "platform/system/desktop.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/core/error.h"
#include "platform/system/settings.h"

namespace pelvar::desktop {
namespace {

struct Choice {
    const char* settingName;
    QStringList usualPrograms;
};

Choice choiceFor(Program program) {
    switch (program) {
    case Program::Opener: break;
    case Program::Browser: return {"Navegador", {"xdg-open", "x-www-browser"}};
    case Program::Spreadsheet: return {"Excel", {"localc", "gnumeric", "calligrasheets"}};
    case Program::WordProcessor: return {"Word", {"lowriter", "abiword", "xdg-open"}};
    case Program::Calculator:
        return {"Calculadora", {"gnome-calculator", "kcalc", "mate-calc", "galculator", "xcalc"}};
    }
    return {"Visor", {"xdg-open"}};
}

// The executable and its leading arguments; empty when there is none.
QStringList commandFor(Program program) {
    const Choice choice = choiceFor(program);
    QStringList candidates = choice.usualPrograms;
    if (const QString chosen = setting(choice.settingName); !chosen.trimmed().isEmpty())
        candidates = {chosen};
    for (const QString& candidate : candidates) {
        const QStringList command = QProcess::splitCommand(candidate);
        if (!command.isEmpty() && !QStandardPaths::findExecutable(command.first()).isEmpty())
            return command;
    }
    return {};
}

}  // namespace

bool isAvailable(Program program) {
    return !commandFor(program).isEmpty();
}

bool start(Program program, const QStringList& arguments) {
    const QStringList command = commandFor(program);
    return !command.isEmpty() && start(command.first(), command.mid(1) + arguments);
}

bool start(const QString& executable, const QStringList& arguments) {
    return QProcess::startDetached(executable, arguments);
}

void openFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        throw Error("No existe " + path);
    if (!start(Program::Opener, {file.absoluteFilePath()}))
        throw Error("No hay un programa con el cual abrir el archivo " + file.fileName() + '.');
}

}  // namespace pelvar::desktop

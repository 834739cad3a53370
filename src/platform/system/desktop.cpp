#include "platform/system/desktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <set>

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

// A program that ends later than this was seen by the user, who knows how it went.
constexpr int kWatchedMilliseconds = 30'000;
constexpr qsizetype kLongestDetails = 4000;

struct FailureReport {
    QPointer<QObject> owner;
    std::function<void(const QString&, const QString&)> report;
};

FailureReport& failureReport() {
    static FailureReport current;
    return current;
}

// The subject is the document that the program was to open, if any.
QString failureText(const QProcess& process, const QString& subject, int code) {
    const QString program = "«" + QFileInfo(process.program()).fileName() + "»";
    const QString ending = process.exitStatus() == QProcess::CrashExit
                               ? program + " se cerró de forma inesperada."
                               : program + " terminó con el código " + QString::number(code) + '.';
    return subject.isEmpty() ? "El programa " + ending
                             : "No fue posible abrir «" + subject + "»: " + ending;
}

// A program that this module started, watched until it ends. When the module or the application
// goes first, the program is let go and runs on by itself, as one started detached would.
class StartedProgram : public QProcess {
public:
    StartedProgram() { running().insert(this); }
    ~StartedProgram() override {
        running().erase(this);
        if (state() != NotRunning)
            setProcessState(NotRunning);  // so that it is not stopped with this object
    }

    // The program's errors go to a file that only it and this object know: the file has no
    // name once the program has started, and nothing keeps it when both are gone.
    QTemporaryFile errors{this};

    static void letAllGo() {
        while (!running().empty())
            delete *running().begin();
    }

private:
    struct Running : std::set<StartedProgram*> {
        Running() { qAddPostRoutine(&StartedProgram::letAllGo); }
        ~Running() {
            qRemovePostRoutine(&StartedProgram::letAllGo);
            letAllGo();
        }
    };

    static Running& running() {
        static Running all;
        return all;
    }
};

void watch(StartedProgram* process, const QString& subject) {
    const FailureReport& current = failureReport();
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (!current.owner)
        return;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(
        process, &QProcess::finished, current.owner,
        [process, clock, subject, report = current.report](int code) {
            if (clock->elapsed() > kWatchedMilliseconds ||
                (code == 0 && process->exitStatus() == QProcess::NormalExit))
                return;
            process->errors.seek(0);
            const QString said = QString::fromLocal8Bit(process->errors.read(64 * 1024));
            report(failureText(*process, subject, code), said.trimmed().right(kLongestDetails));
        });
}

bool launch(const QString& executable, const QStringList& arguments, const QString& subject) {
    auto* process = new StartedProgram;
    process->setProgram(executable);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    if (process->errors.open())
        process->setStandardErrorFile(process->errors.fileName());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    process->errors.setAutoRemove(false);
    QFile::remove(process->errors.fileName());
    watch(process, subject);
    return true;
}

}  // namespace

void setFailureReport(QObject* owner,
                      std::function<void(const QString& text, const QString& details)> report) {
    failureReport() = {owner, std::move(report)};
}

bool isAvailable(Program program) {
    return !commandFor(program).isEmpty();
}

bool start(Program program, const QStringList& arguments) {
    const QStringList command = commandFor(program);
    const QFileInfo document(arguments.value(arguments.size() - 1));
    return !command.isEmpty() && launch(command.first(), command.mid(1) + arguments,
                                        document.isFile() ? document.fileName() : QString());
}

bool start(const QString& executable, const QStringList& arguments) {
    return launch(executable, arguments, {});
}

void openFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        throw Error("No existe " + path);
    if (!start(Program::Opener, {file.absoluteFilePath()}))
        throw Error("No hay un programa con el cual abrir el archivo " + file.fileName() + '.');
}

}  // namespace pelvar::desktop

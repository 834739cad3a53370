// Starting other programs, always with an argument list and never through a shell. One launcher
// serves every part of the module: a program that does not start is said at once, by the caller,
// and one that fails soon after it started is said through the failure report.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace pelvar::desktop {

// Each is whatever the desktop offers, unless the setting of the same name gives a command.
enum class Program {
    Opener,         // "Visor": opens any document with its usual program
    Browser,        // "Navegador"
    Spreadsheet,    // "Excel"
    WordProcessor,  // "Word"
    Calculator,     // "Calculadora"
};

bool isAvailable(Program program);

// Both leave the program running by itself, and return whether it started.
bool start(Program program, const QStringList& arguments = {});
bool start(const QString& executable, const QStringList& arguments);

// With its usual program. Throws when the file or the program is missing.
void openFile(const QString& path);

// Who hears of a program that ends in failure within its first seconds, as an opener that finds
// no program for a file does: the window, for as long as it lives. Without one, nobody hears. The
// details are what the program itself wrote of its failure, in its own words.
void setFailureReport(QObject* owner,
                      std::function<void(const QString& text, const QString& details)> report);

}  // namespace pelvar::desktop

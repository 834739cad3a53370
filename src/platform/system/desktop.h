// Starting other programs, always with an argument list and never through a shell.
#pragma once

#include <QStringList>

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

}  // namespace pelvar::desktop

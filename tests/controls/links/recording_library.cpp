// Has the entries that links call in the suite's libraries, and writes each call to ~/calls.
#include <QDir>

#include "platform/system/library.h"

namespace {

void record(const QString& line) {
    QFile calls(QDir::home().filePath("calls"));
    if (calls.open(QFile::Append))
        calls.write(line.toUtf8() + '\n');
}

}  // namespace

PELVAR_EXPORT void SetParams(const char16_t* text) {
    record(QString("SetParams %1").arg(text));
}

PELVAR_EXPORT void actprogserv(const char16_t* first, const char16_t* second,
                               const char16_t* program) {
    record(QString("actprogserv %1|%2|%3").arg(first, second, program));
}

PELVAR_EXPORT void FTareas(const char16_t* text, int handle) {
    record(QString("FTareas %1|%2").arg(text).arg(handle));
}

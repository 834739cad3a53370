// Has entries of the suite's libraries, and tells the application how each was called.
#include <QCoreApplication>
#include <QVariant>

#include "platform/system/library.h"

using Text = const char16_t*;

PELVAR_EXPORT const char PelvarVersionInfo[] = "CompanyName=Pelvar\nFileVersion=14.2";

PELVAR_EXPORT void FGenerarCorreo(quintptr, void*, Text program, Text user, Text, Text statement) {
    qApp->setProperty("call",
                      QString("correo %1 %2 %3").arg(program, user, statement).simplified());
}

PELVAR_EXPORT void FAbrirGraficaDinamica(quintptr, void*, qint16 number, Text program, void*) {
    qApp->setProperty("call", QString("gráfica %1 %2").arg(number).arg(program));
}

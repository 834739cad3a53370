// The form in which the suite stores an FTP password: three numerals per character, reversed and
// substituted. It keeps a password from a glance, and is no encryption.
//
// The setting "TablaClaveFTP" lists what the stored numerals 0 to 9 stand for. Without it each
// stands for itself.
#pragma once

#include <QString>

namespace pelvar {

QString DecodificarClave(const QString& stored);
QString CodificarClave(const QString& password);

}  // namespace pelvar

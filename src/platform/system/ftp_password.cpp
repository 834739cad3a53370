#include "platform/system/ftp_password.h"

#include "platform/core/error.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr char kNumerals[] = "0123456789";
constexpr int kGroup = 3;
constexpr int kHighestCode = 999;

QString numeralTable() {
    const QString table = setting("TablaClaveFTP", kNumerals).trimmed();
    if (!std::ranges::is_permutation(table, QString(kNumerals)))
        throw Error("El ajuste TablaClaveFTP debe tener los diez dígitos, cada uno una vez.");
    return table;
}

QString substituted(QString text, const QString& from, const QString& to) {
    for (QChar& numeral : text) {
        if (!from.contains(numeral))
            throw ConversionError("La clave del FTP guardada no es un valor numérico válido");
        numeral = to[from.indexOf(numeral)];
    }
    return text;
}

QString InvertirTexto(QString text) {
    std::ranges::reverse(text);
    return text;
}

}  // namespace

QString DecodificarClave(const QString& stored) {
    const QString numerals = substituted(InvertirTexto(stored), kNumerals, numeralTable());
    QString password;
    for (qsizetype start = 0; start + 1 < numerals.size(); start += kGroup) {
        const QString group = numerals.mid(start, kGroup);
        password += QChar((group.size() == kGroup ? InvertirTexto(group) : group).toInt());
    }
    return password;
}

QString CodificarClave(const QString& password) {
    QString numerals;
    for (const QChar character : password) {
        if (character.unicode() > kHighestCode)
            throw Error("La clave del FTP tiene un carácter que no se puede guardar.");
        numerals += InvertirTexto(QString::number(character.unicode()).rightJustified(kGroup, '0'));
    }
    return InvertirTexto(substituted(numerals, numeralTable(), kNumerals));
}

}  // namespace pelvar

#include "controls/links/scramble.h"

#include <QRegularExpression>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr qsizetype kLongestText = 255;

// Its own inverse.
QByteArray keyed(QByteArray bytes) {
    const QByteArray key = toWindows1252(setting("ClaveEnlaces"));
    for (qsizetype i = 0; i < bytes.size() && !key.isEmpty(); ++i)
        bytes[i] = char(bytes[i] ^ key[i % key.size()]);
    return bytes;
}

}  // namespace

QString EnmascararParametros(const QString& plain) {
    if (plain.size() > kLongestText)
        throw Error(
            QString("Los parámetros del vínculo superan los %1 caracteres.").arg(kLongestText));
    QString figures;
    for (const char byte : keyed(toWindows1252(plain)))
        figures += QString::number(uchar(byte)).rightJustified(3, '0');
    return figures;
}

QString DesenmascararParametros(const QString& figures) {
    static const QRegularExpression block(R"(\A([01]\d\d|2[0-4]\d|25[0-5])*\z)");
    if (!block.match(figures).hasMatch())
        throw Error("Los parámetros del vínculo no son válidos.");
    QByteArray bytes;
    for (qsizetype at = 0; at < figures.size(); at += 3)
        bytes += char(figures.mid(at, 3).toInt());
    return fromWindows1252(keyed(bytes));
}

}  // namespace pelvar

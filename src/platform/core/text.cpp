#include "platform/core/text.h"

#include <QRegularExpression>

namespace pelvar {
namespace {

// The codes 0x80 to 0x9F, where Windows-1252 differs from Latin-1.
constexpr QStringView kWindows1252Block =
    u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";

}  // namespace

QString asciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = c.toUpper();
    return text;
}

QStringList splitCommaText(const QString& text) {
    static const QRegularExpression item(R"re(\s*(?:"((?:[^"]|"")*)"?|([^\s,]*))\s*(,?))re");
    QStringList items;
    bool more = !text.trimmed().isEmpty();
    for (qsizetype at = 0; more;) {
        const auto match = item.match(text, at);
        items << match.captured(1).replace("\"\"", "\"") + match.captured(2);
        at = match.capturedEnd();
        more = match.hasMatch() && (at < text.size() || match.capturedLength(3) > 0);
    }
    return items;
}

QString joinCommaText(const QStringList& items) {
    static const QRegularExpression special(R"([\s,"])");
    QStringList written;
    for (QString item : items)
        written << (item.contains(special) ? '"' + item.replace("\"", "\"\"") + '"' : item);
    return written.join(',');
}

QByteArray toWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
            bytes += char(c.unicode());
        else if (const qsizetype at = kWindows1252Block.indexOf(c); at >= 0)
            bytes += char(0x80 + at);
        else if (!c.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = kWindows1252Block[c.unicode() - 0x80];
    return text;
}

namespace {

QString withoutAccents(const QString& text) {
    QString result = text.normalized(QString::NormalizationForm_D);
    result.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return result;
}

}  // namespace

bool containsWord(const QString& text, const QString& word) {
    return withoutAccents(text).contains(withoutAccents(word), Qt::CaseInsensitive);
}

}  // namespace pelvar

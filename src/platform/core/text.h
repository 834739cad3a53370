// Small text routines that several folders need.
#pragma once

#include <QStringList>

namespace pelvar {

// Whether two names of fields, tables or components are the same in any letter case.
inline bool sameName(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Changes only the letters a to z.
QString asciiUpper(QString text);

// What a user means when he looks for a word: no accents, and no letter case ("dia" finds "Días").
bool containsWord(const QString& text, const QString& word);

// Comma text: items are separated by commas or blanks, and one that holds either stands in double
// quotes, its own quotes doubled.
QStringList splitCommaText(const QString& text);
QString joinCommaText(const QStringList& items);

// Windows-1252, the suite's 8-bit code page. A character that it lacks becomes "?".
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

}  // namespace pelvar

// An INI file as the suite's programs write it: values verbatim, lines in their order, names in
// any letter case. QSettings would sort the keys and read commas and quotes as syntax.
#pragma once

#include <QStringList>
#include <vector>

namespace pelvar {

class IniFile {
public:
    struct Entry {
        QString key;
        QString value;
    };

    // A missing file reads as empty. The text is UTF-8, or else Windows-1252.
    explicit IniFile(QString path);

    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    std::vector<Entry> entries(const QString& section) const;

    // Line breaks in the value become blanks.
    void setValue(const QString& section, const QString& key, QString value);
    void remove(const QString& section, const QString& key);
    // Replaces the file whole, creating its folder. Throws when it cannot.
    void save() const;

private:
    // The lines under the section's heading, as [first, end); first is -1 when it is missing.
    std::pair<qsizetype, qsizetype> linesOf(const QString& section) const;

    QString path_;
    QStringList lines_;
};

}  // namespace pelvar

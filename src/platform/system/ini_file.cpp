#include "platform/system/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

#include "platform/core/text.h"
#include "platform/system/files.h"

namespace pelvar {
namespace {

std::optional<IniFile::Entry> entryOf(const QString& line) {
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0 || line.startsWith(';'))
        return {};
    return IniFile::Entry{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    if (!QFileInfo(path_).isFile())
        return;
    const QByteArray bytes = readFile(path_);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = fromWindows1252(bytes);
    text.remove(QChar::ByteOrderMark);  // a stray one would hide a heading until the next save
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        lines_ << line.trimmed();
}

std::pair<qsizetype, qsizetype> IniFile::linesOf(const QString& section) const {
    const QString heading = '[' + section + ']';
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (!sameName(lines_[i], heading))
            continue;
        qsizetype end = i + 1;
        while (end < lines_.size() && !lines_[end].startsWith('['))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

std::vector<IniFile::Entry> IniFile::entries(const QString& section) const {
    std::vector<Entry> found;
    for (auto [i, end] = linesOf(section); i < end; ++i)
        if (auto entry = entryOf(lines_[i]))
            found.push_back(std::move(*entry));
    return found;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    for (const Entry& entry : entries(section))
        if (sameName(entry.key, key))
            return entry.value;
    return fallback;
}

void IniFile::setValue(const QString& section, const QString& key, QString value) {
    const QString line = key + '=' + value.replace('\r', ' ').replace('\n', ' ');
    const auto [first, end] = linesOf(section);
    if (first < 0) {
        lines_ << '[' + section + ']' << line;
        return;
    }
    for (qsizetype i = first; i < end; ++i) {
        if (const auto entry = entryOf(lines_[i]); entry && sameName(entry->key, key)) {
            lines_[i] = line;
            return;
        }
    }
    lines_.insert(end, line);
}

void IniFile::remove(const QString& section, const QString& key) {
    const auto [first, end] = linesOf(section);
    for (qsizetype i = first; i < end; ++i) {
        if (const auto entry = entryOf(lines_[i]); entry && sameName(entry->key, key)) {
            lines_.removeAt(i);
            return;
        }
    }
}

void IniFile::save() const {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    replaceFile(path_, (lines_.join('\n') + '\n').toUtf8());
}

}  // namespace pelvar

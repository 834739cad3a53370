// Reading files and replacing them whole. Every failure is an Error that names the file.
#pragma once

#include <QFile>
#include <QStringList>

namespace pelvar {

QByteArray readFile(const QString& path);
void replaceFile(const QString& path, const QByteArray& contents);

// A file written beside its target, which it replaces on commit. Without a commit it is removed
// and the target stays as it was.
class FileReplacement {
public:
    explicit FileReplacement(QString target);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    // Where to write. The file exists and is empty.
    const QString& path() const { return path_; }
    const QString& target() const { return target_; }
    void commit();

private:
    QString target_;
    QString path_;
};

// While it lives, it hears of every file that a replacement commits, so that the window can say
// which file an action wrote.
class WrittenFiles {
public:
    WrittenFiles();
    WrittenFiles(const WrittenFiles&) = delete;
    WrittenFiles& operator=(const WrittenFiles&) = delete;
    ~WrittenFiles();

    const QStringList& paths() const { return paths_; }

private:
    friend class FileReplacement;
    QStringList paths_;
};

// A replacement that is written piece by piece.
class FileWriter {
public:
    explicit FileWriter(const QString& target);

    void write(QByteArrayView bytes);
    void seek(qint64 offset);
    void commit();

private:
    void check(bool succeeded) const;

    FileReplacement replacement_;
    QFile file_;
};

}  // namespace pelvar

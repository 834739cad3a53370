#include "platform/system/files.h"

#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#include "platform/core/error.h"

namespace pelvar {
namespace {

QString lastSystemError() {
    switch (errno) {
    case ENOENT: return "el archivo o la carpeta no existe";
    case EACCES:
    case EPERM:
    case EROFS: return "permiso denegado";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "no hay espacio en el disco";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "la ruta no es una carpeta";
    default: return qt_error_string(errno);
    }
}

[[noreturn]] void fail(const char* verb, const QString& path) {
    const QString reason = lastSystemError();
    throw Error(QString("No fue posible %1 el archivo %2: %3.").arg(verb, path, reason));
}

}  // namespace

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("leer", path);
    QByteArray contents = file.readAll();
    if (file.error() != QFile::NoError)
        fail("leer", path);
    return contents;
}

void replaceFile(const QString& path, const QByteArray& contents) {
    FileWriter file(path);
    file.write(contents);
    file.commit();
}

FileReplacement::FileReplacement(QString target)
    : target_(std::move(target)),
      path_(QFileInfo(target_).dir().filePath(
          QString(".pelvar-%1.tmp").arg(QRandomGenerator::global()->generate64(), 0, 36))) {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        fail("escribir", target_);
    if (QFileInfo(target_).isFile())
        file.setPermissions(QFile::permissions(target_) | QFile::ReadOwner | QFile::WriteOwner);
}

FileReplacement::~FileReplacement() {
    QFile::remove(path_);
}

namespace {

std::vector<WrittenFiles*>& listeners() {
    static std::vector<WrittenFiles*> current;
    return current;
}

}  // namespace

WrittenFiles::WrittenFiles() {
    listeners().push_back(this);
}

WrittenFiles::~WrittenFiles() {
    std::erase(listeners(), this);
}

void FileReplacement::commit() {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly) || ::fsync(file.handle()) != 0 ||
        std::rename(QFile::encodeName(path_), QFile::encodeName(target_)) != 0)
        fail("escribir", target_);
    for (WrittenFiles* listener : listeners())
        listener->paths_ << target_;
}

FileWriter::FileWriter(const QString& target) : replacement_(target), file_(replacement_.path()) {
    check(file_.open(QIODevice::WriteOnly));
}

void FileWriter::write(QByteArrayView bytes) {
    check(file_.write(bytes.data(), bytes.size()) == bytes.size());
}

void FileWriter::seek(qint64 offset) {
    check(file_.seek(offset));
}

void FileWriter::commit() {
    check(file_.flush());
    replacement_.commit();
}

void FileWriter::check(bool succeeded) const {
    if (!succeeded)
        fail("escribir", replacement_.target());
}

}  // namespace pelvar

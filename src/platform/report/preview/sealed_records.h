// A file of records behind a signature and a version: each record is a length and a zlib stream,
// an empty one ends them, and a SHA-256 of everything before it seals the file. Each record is a
// QDataStream of its own.
#pragma once

#include <QCryptographicHash>
#include <QDataStream>
#include <functional>
#include <optional>

#include "platform/system/files.h"

namespace pelvar::report {

// Why a file cannot be read. A damaged record, or one whose contents the reader refuses, is
// Damaged too.
enum class RecordFault { Foreign, Damaged, Newer };

struct RecordFailure {
    RecordFault fault;
};

class RecordWriter {
public:
    RecordWriter(const QString& path, const QByteArray& signature, qint32 version);

    // The function writes the record into the stream it is given.
    void add(const std::function<void(QDataStream&)>& fill);
    // Seals the file and puts it in place of the old one.
    void commit();

private:
    void write(const QByteArray& bytes);

    FileWriter file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

class RecordReader {
public:
    // Throws RecordFailure unless the file has the signature, its seal, and a version no newer.
    RecordReader(QByteArray file, const QByteArray& signature, qint32 newestVersion);

    // The next record, or nothing after the last. Throws RecordFailure.
    std::optional<QByteArray> next();
    // Reads the record with the function; what it holds must end with it. Throws RecordFailure.
    static void read(const QByteArray& record, const std::function<void(QDataStream&)>& read);

private:
    QByteArrayView take(qsizetype count);

    QByteArray file_;
    qsizetype at_;
};

// Reads a count of things that take at least that many bytes each, so that a damaged count cannot
// make a reader wait for millions. Throws RecordFailure.
quint32 readCount(QDataStream& in, qsizetype smallestEach);

}  // namespace pelvar::report

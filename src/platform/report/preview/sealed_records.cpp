#include "platform/report/preview/sealed_records.h"

#include <QtEndian>

namespace pelvar::report {
namespace {

constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr qsizetype kSealSize = 32;
constexpr qsizetype kLengthSize = 4;
constexpr quint32 kLargestRecord = 256u << 20;  // unpacked; a page of a million cells is smaller

[[noreturn]] void fail(RecordFault fault = RecordFault::Damaged) {
    throw RecordFailure{fault};
}

QByteArray bigEndian(quint32 number) {
    QByteArray bytes(kLengthSize, '\0');
    qToBigEndian(number, bytes.data());
    return bytes;
}

}  // namespace

RecordWriter::RecordWriter(const QString& path, const QByteArray& signature, qint32 version)
    : file_(path) {
    write(signature + bigEndian(quint32(version)));
}

void RecordWriter::add(const std::function<void(QDataStream&)>& fill) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    fill(out);
    const QByteArray packed = qCompress(bytes);
    write(bigEndian(quint32(packed.size())) + packed);
}

void RecordWriter::commit() {
    write(bigEndian(0));
    file_.write(hash_.result());
    file_.commit();
}

void RecordWriter::write(const QByteArray& bytes) {
    hash_.addData(bytes);
    file_.write(bytes);
}

RecordReader::RecordReader(QByteArray file, const QByteArray& signature, qint32 newestVersion)
    : file_(std::move(file)), at_(signature.size() + kLengthSize) {
    if (!file_.startsWith(signature))
        fail(RecordFault::Foreign);
    if (file_.size() < at_ + kSealSize ||
        QCryptographicHash::hash(file_.first(file_.size() - kSealSize),
                                 QCryptographicHash::Sha256) != file_.last(kSealSize))
        fail();
    if (qFromBigEndian<qint32>(file_.constData() + signature.size()) > newestVersion)
        fail(RecordFault::Newer);
    file_.chop(kSealSize);
}

std::optional<QByteArray> RecordReader::next() {
    const quint32 length = qFromBigEndian<quint32>(take(kLengthSize).data());
    if (length == 0) {
        if (at_ != file_.size())
            fail();
        return std::nullopt;
    }
    const QByteArrayView packed = take(length);
    if (packed.size() < kLengthSize || qFromBigEndian<quint32>(packed.data()) > kLargestRecord)
        fail();
    QByteArray bytes = qUncompress(reinterpret_cast<const uchar*>(packed.data()), packed.size());
    if (bytes.isEmpty())
        fail();
    return bytes;
}

void RecordReader::read(const QByteArray& record, const std::function<void(QDataStream&)>& read) {
    QDataStream in(record);
    in.setVersion(kStreamVersion);
    read(in);
    if (in.status() != QDataStream::Ok || !in.atEnd())
        fail();
}

QByteArrayView RecordReader::take(qsizetype count) {
    if (count > file_.size() - at_)
        fail();
    return QByteArrayView(file_).sliced(std::exchange(at_, at_ + count), count);
}

quint32 readCount(QDataStream& in, qsizetype smallestEach) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok ||
        qint64(count) * smallestEach > in.device()->bytesAvailable())
        fail();
    return count;
}

}  // namespace pelvar::report

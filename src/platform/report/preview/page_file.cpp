#include "platform/report/preview/page_file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include "platform/core/error.h"
#include "platform/system/files.h"

// The file: a signature, a version, then records, each a length and a zlib stream, ended by an
// empty one, and last the SHA-256 of everything before it. The first record holds the paper,
// the styles and the pictures; each page has one; the outline has the last.
namespace pelvar::report {
namespace {

constexpr char kSignature[] = "PELVARRP";
constexpr qint32 kVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
constexpr qsizetype kHashSize = 32;
constexpr quint32 kLargestRecord = 256u << 20;  // unpacked; a page of a million cells is smaller

struct Damaged {};

// Shares what is stored once: styles by address, pictures by content.
struct Tables {
    QHash<const Style*, quint32> styles;
    QHash<QByteArray, quint32> pictures;
};

void writeStyle(QDataStream& out, const Style& style) {
    out << style.fontName << style.fontSize << style.bold << style.italic << style.color
        << style.fill << quint8(style.hAlign) << quint8(style.vAlign) << style.wordWrap
        << style.frameLeft << style.frameTop << style.frameRight << style.frameBottom
        << style.format;
}

Style readStyle(QDataStream& in) {
    Style style;
    quint8 hAlign = 0, vAlign = 0;
    in >> style.fontName >> style.fontSize >> style.bold >> style.italic >> style.color >>
        style.fill >> hAlign >> vAlign >> style.wordWrap >> style.frameLeft >> style.frameTop >>
        style.frameRight >> style.frameBottom >> style.format;
    if (hAlign > quint8(HAlign::Justify) || vAlign > quint8(VAlign::Bottom) ||
        !(style.fontSize > 0 && style.fontSize < 1000))
        throw Damaged();
    style.hAlign = HAlign(hAlign);
    style.vAlign = VAlign(vAlign);
    return style;
}

void writeValue(QDataStream& out, const Value& value, const Tables& tables) {
    out << quint8(value.kind());
    switch (value.kind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Integer: out << value.toInt64(); break;
    case Value::Kind::Real: out << value.toDouble(); break;
    case Value::Kind::DateTime: out << value.toDateTime().seconds(); break;
    case Value::Kind::Text: out << value.toString(); break;
    case Value::Kind::Bytes: out << tables.pictures.value(value.toBytes()); break;
    }
}

Value readValue(QDataStream& in, const std::vector<QByteArray>& pictures) {
    quint8 kind = 0;
    in >> kind;
    switch (Value::Kind(kind)) {
    case Value::Kind::Null: return {};
    case Value::Kind::Integer: {
        qint64 number = 0;
        in >> number;
        return number;
    }
    case Value::Kind::Real: {
        double number = 0;
        in >> number;
        return number;
    }
    case Value::Kind::DateTime: {
        qint64 seconds = 0;
        in >> seconds;
        return DateTime::fromSeconds(seconds);
    }
    case Value::Kind::Text: {
        QString text;
        in >> text;
        return text;
    }
    case Value::Kind::Bytes: {
        quint32 picture = 0;
        in >> picture;
        if (picture >= pictures.size())
            throw Damaged();
        return Value::fromBytes(pictures[picture]);
    }
    }
    throw Damaged();
}

class Writer {
public:
    explicit Writer(const QString& path) : file_(path) {
        write(QByteArray(kSignature));
        QByteArray version;
        QDataStream(&version, QIODevice::WriteOnly) << kVersion;
        write(version);
    }

    // The record is written by the function into the stream it is given.
    template <class Fill>
    void record(Fill fill) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        fill(out);
        const QByteArray packed = qCompress(bytes);
        QByteArray length;
        QDataStream(&length, QIODevice::WriteOnly) << quint32(packed.size());
        write(length);
        write(packed);
    }

    void commit() {
        write(QByteArray(4, '\0'));
        file_.write(hash_.result());
        file_.commit();
    }

private:
    void write(const QByteArray& bytes) {
        hash_.addData(bytes);
        file_.write(bytes);
    }

    FileWriter file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

class Reader {
public:
    explicit Reader(const QByteArray& file) : file_(file) {}

    // The next record, or nothing after the last.
    std::optional<QByteArray> next() {
        const quint32 length = qFromBigEndian<quint32>(take(4).constData());
        if (length == 0)
            return std::nullopt;
        const QByteArrayView packed = take(length);
        if (packed.size() < 4 || qFromBigEndian<quint32>(packed.constData()) > kLargestRecord)
            throw Damaged();
        QByteArray bytes =
            qUncompress(reinterpret_cast<const uchar*>(packed.constData()), packed.size());
        if (bytes.isEmpty())
            throw Damaged();
        return bytes;
    }

    qsizetype at = 0;

private:
    QByteArrayView take(qsizetype count) {
        if (count > file_.size() - at)
            throw Damaged();
        return file_.sliced(std::exchange(at, at + count), count);
    }

    QByteArrayView file_;
};

// Reads a whole record; what it holds must end with it.
template <class Read>
void readRecord(const QByteArray& bytes, Read read) {
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    read(in);
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throw Damaged();
}

template <class Count>
Count readCount(QDataStream& in, qsizetype smallestEach) {
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok ||
        qint64(count) * smallestEach > in.device()->bytesAvailable())
        throw Damaged();
    return Count(count);
}

void writeSetup(QDataStream& out, const PageSetup& setup) {
    out << setup.width << setup.height << setup.leftMargin << setup.topMargin << setup.rightMargin
        << setup.bottomMargin;
}

PageSetup readSetup(QDataStream& in) {
    PageSetup setup;
    in >> setup.width >> setup.height >> setup.leftMargin >> setup.topMargin >> setup.rightMargin >>
        setup.bottomMargin;
    if (!(setup.width > 0 && setup.width < 10000 && setup.height > 0 && setup.height < 10000))
        throw Damaged();
    return setup;
}

Document parse(const QByteArray& file) {
    Reader records(file);
    records.at = qsizetype(sizeof kSignature - 1 + sizeof kVersion);
    Document document;
    std::vector<QByteArray> pictures;
    std::vector<const Style*> styles;

    const auto first = records.next();
    if (!first)
        throw Damaged();
    readRecord(*first, [&](QDataStream& in) {
        document.setup = readSetup(in);
        for (auto count = readCount<quint32>(in, 20); count > 0; --count) {
            document.styles.push_back(std::make_unique<const Style>(readStyle(in)));
            styles.push_back(document.styles.back().get());
        }
        for (auto count = readCount<quint32>(in, 4); count > 0; --count)
            in >> pictures.emplace_back();
    });

    std::optional<QByteArray> last;
    for (auto record = records.next(); record; record = records.next()) {
        if (last)
            readRecord(*last, [&](QDataStream& in) {
                Page& page = document.pages.emplace_back();
                for (auto count = readCount<quint32>(in, 22); count > 0; --count) {
                    Cell& cell = page.emplace_back();
                    quint32 style = 0;
                    in >> cell.left >> cell.top >> cell.width >> cell.height >> style >>
                        cell.isDetail;
                    if (style >= styles.size())
                        throw Damaged();
                    cell.style = styles[style];
                    cell.value = readValue(in, pictures);
                }
            });
        last = std::move(record);
    }
    if (!last || document.pages.empty())
        throw Damaged();
    readRecord(*last, [&](QDataStream& in) {
        int level = -1;
        for (auto count = readCount<quint32>(in, 16); count > 0; --count) {
            OutlineEntry& entry = document.outline.emplace_back();
            in >> entry.title >> entry.level >> entry.page >> entry.top;
            if (entry.level < 0 || entry.level > level + 1 || entry.page < 0 ||
                entry.page >= std::ssize(document.pages))
                throw Damaged();
            level = entry.level;
        }
    });
    if (records.at + kHashSize != file.size())
        throw Damaged();
    return document;
}

}  // namespace

void savePages(const Document& document, const QString& path) {
    Tables tables;
    for (const auto& style : document.styles)
        tables.styles.insert(style.get(), quint32(tables.styles.size()));
    std::vector<QByteArray> pictures;
    for (const Page& page : document.pages)
        for (const Cell& cell : page)
            if (cell.value.kind() == Value::Kind::Bytes &&
                !tables.pictures.contains(cell.value.toBytes())) {
                tables.pictures.insert(cell.value.toBytes(), quint32(pictures.size()));
                pictures.push_back(cell.value.toBytes());
            }

    Writer file(path);
    file.record([&](QDataStream& out) {
        writeSetup(out, document.setup);
        out << quint32(document.styles.size());
        for (const auto& style : document.styles)
            writeStyle(out, *style);
        out << quint32(pictures.size());
        for (const QByteArray& picture : pictures)
            out << picture;
    });
    for (const Page& page : document.pages)
        file.record([&](QDataStream& out) {
            out << quint32(page.size());
            for (const Cell& cell : page) {
                out << cell.left << cell.top << cell.width << cell.height
                    << tables.styles.value(cell.style) << cell.isDetail;
                writeValue(out, cell.value, tables);
            }
        });
    file.record([&](QDataStream& out) {
        out << quint32(document.outline.size());
        for (const OutlineEntry& entry : document.outline)
            out << entry.title << entry.level << entry.page << entry.top;
    });
    file.commit();
}

Document loadPages(const QString& path) {
    const QByteArray file = readFile(path);
    const QString name = QFileInfo(path).fileName();
    if (!file.startsWith(kSignature))
        throw Error(QString("El archivo \"%1\" no es un reporte preparado de Pelvar.").arg(name));
    const qsizetype headerSize = qsizetype(sizeof kSignature - 1 + sizeof kVersion);
    if (file.size() < headerSize + kHashSize ||
        QCryptographicHash::hash(file.first(file.size() - kHashSize), QCryptographicHash::Sha256) !=
            file.last(kHashSize))
        throw Error(QString("El archivo \"%1\" está dañado; no se puede abrir.").arg(name));
    if (qFromBigEndian<qint32>(file.constData() + sizeof kSignature - 1) > kVersion)
        throw Error(QString("El archivo \"%1\" fue guardado por una versión más reciente del "
                            "programa.")
                        .arg(name));
    try {
        return parse(file);
    } catch (const Damaged&) {
        throw Error(QString("El archivo \"%1\" está dañado; no se puede abrir.").arg(name));
    }
}

}  // namespace pelvar::report

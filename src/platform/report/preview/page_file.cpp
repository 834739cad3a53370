/*
 * Turns a document into a series of records and back. savePages() first numbers the styles and
 * pictures, so that cells can refer to them by number, and then writes the records; parse()
 * rebuilds the tables from the first record and resolves those numbers as it reads the pages. Each
 * write function has a read function that takes the same fields in the same order, and the two
 * must change together. Content that does not fit is refused as damaged, and loadPages() turns
 * such failures into messages for the user.
 */
#include "platform/report/preview/page_file.h"

#include <QFileInfo>
#include <QHash>

#include "platform/core/error.h"
#include "platform/report/preview/sealed_records.h"

// The first record holds the paper, the styles and the pictures; each page has one; the outline
// has the last.
namespace pelvar::report {
namespace {

const QByteArray kSignature = "PELVARRP";
constexpr qint32 kVersion = 1;

// Never returns, which lets readValue() end with it instead of a value.
[[noreturn]] void refuse() {
    throw RecordFailure{RecordFault::Damaged};
}

// Shares what is stored once: styles by address, pictures by content.
struct Tables {
    // The keys are addresses, so the table is good only while the document that owns the styles is
    // alive.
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
    // The alignments are checked as plain numbers before they become enumerators. The size test is
    // written as a negation so that NaN, which fails every comparison, is refused too.
    if (hAlign > quint8(HAlign::Justify) || vAlign > quint8(VAlign::Bottom) ||
        !(style.fontSize > 0 && style.fontSize < 1000))
        refuse();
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
    // Writes the number of the picture, not its bytes. The table gives 0 for a picture it lacks,
    // so savePages() must have gathered them all before the first cell is written.
    case Value::Kind::Bytes: out << tables.pictures.value(value.toBytes()); break;
    }
}

Value readValue(QDataStream& in, const std::vector<QByteArray>& pictures) {
    quint8 kind = 0;
    in >> kind;
    // A kind that matches no case falls out of the switch and is refused below.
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
            refuse();
        return Value::fromBytes(pictures[picture]);
    }
    }
    refuse();
}

void writeSetup(QDataStream& out, const PageSetup& setup) {
    out << setup.width << setup.height << setup.leftMargin << setup.topMargin << setup.rightMargin
        << setup.bottomMargin;
}

PageSetup readSetup(QDataStream& in) {
    PageSetup setup;
    in >> setup.width >> setup.height >> setup.leftMargin >> setup.topMargin >> setup.rightMargin >>
        setup.bottomMargin;
    // Zero must not pass, since the view divides by the paper's width and height to fit a page.
    // NaN is refused as well, because of the negation.
    if (!(setup.width > 0 && setup.width < 10000 && setup.height > 0 && setup.height < 10000))
        refuse();
    return setup;
}

Document parse(QByteArray file) {
    RecordReader records(std::move(file), kSignature, kVersion);
    Document document;
    std::vector<QByteArray> pictures;
    std::vector<const Style*> styles;

    const auto first = records.next();
    if (!first)
        refuse();
    RecordReader::read(*first, [&](QDataStream& in) {
        document.setup = readSetup(in);
        for (auto count = readCount(in, 20); count > 0; --count) {
            // Each style lives in an allocation of its own, so the pointers kept in styles, and
            // later in the cells, stay valid while the list grows and when the document is moved.
            document.styles.push_back(std::make_unique<const Style>(readStyle(in)));
            styles.push_back(document.styles.back().get());
        }
        for (auto count = readCount(in, 4); count > 0; --count)
            in >> pictures.emplace_back();
    });

    // Every record but the last is a page.
    std::optional<QByteArray> last;
    // Only the end of the file tells which record is the outline, so each one is held back until
    // another follows. With two pages, the second is read as a page when the outline arrives, and
    // the outline is what remains in last.
    for (auto record = records.next(); record; record = records.next()) {
        if (last)
            RecordReader::read(*last, [&](QDataStream& in) {
                Page page;
                for (auto count = readCount(in, 22); count > 0; --count) {
                    Cell& cell = page.emplace_back();
                    quint32 style = 0;
                    in >> cell.left >> cell.top >> cell.width >> cell.height >> style >>
                        cell.isDetail;
                    // The number comes from the file and is about to be used as an index.
                    if (style >= styles.size())
                        refuse();
                    cell.style = styles[style];
                    cell.value = readValue(in, pictures);
                }
                document.pages.push_back(page);
            });
        last = std::move(record);
    }
    // At least one page is required: the view limits page numbers to the range from 0 to the count
    // less one.
    if (!last || document.pages.empty())
        refuse();
    RecordReader::read(*last, [&](QDataStream& in) {
        // Starting at -1 makes the first entry a top one. An entry may go one level deeper than
        // the one before it or come back any number: 0, 1, 2, 0 is accepted, while 0, 2 is refused
        // because 2 is more than 0 + 1.
        int level = -1;
        for (auto count = readCount(in, 16); count > 0; --count) {
            OutlineEntry& entry = document.outline.emplace_back();
            in >> entry.title >> entry.level >> entry.page >> entry.top;
            if (entry.level < 0 || entry.level > level + 1 || entry.page < 0 ||
                entry.page >= std::ssize(document.pages))
                refuse();
            level = entry.level;
        }
    });
    return document;
}

}  // namespace

void savePages(const Document& document, const QString& path) {
    Tables tables;
    // The number is the table's size before the insertion, so it equals the style's position in
    // the document, which is the order they are written in.
    for (const auto& style : document.styles)
        tables.styles.insert(style.get(), quint32(tables.styles.size()));
    std::vector<QByteArray> pictures;
    for (const Page& page : document.pages)
        for (const Cell& cell : page)
            if (cell.value.kind() == Value::Kind::Bytes &&
                !tables.pictures.contains(cell.value.toBytes())) {
                // The number is taken before the picture joins the list, so that it is its index
                // there. Cells with pictures X, Y, X give X the number 0 and Y the number 1, and X
                // is stored once.
                tables.pictures.insert(cell.value.toBytes(), quint32(pictures.size()));
                pictures.push_back(cell.value.toBytes());
            }

    RecordWriter file(path, kSignature, kVersion);
    file.add([&](QDataStream& out) {
        writeSetup(out, document.setup);
        out << quint32(document.styles.size());
        for (const auto& style : document.styles)
            writeStyle(out, *style);
        out << quint32(pictures.size());
        for (const QByteArray& picture : pictures)
            out << picture;
    });
    for (const Page& page : document.pages)
        file.add([&](QDataStream& out) {
            out << quint32(page.size());
            for (const Cell& cell : page) {
                // The style of a cell must be one of the document's own; the table would give 0,
                // the first style, for any other.
                out << cell.left << cell.top << cell.width << cell.height
                    << tables.styles.value(cell.style) << cell.isDetail;
                writeValue(out, cell.value, tables);
            }
        });
    file.add([&](QDataStream& out) {
        out << quint32(document.outline.size());
        for (const OutlineEntry& entry : document.outline)
            out << entry.title << entry.level << entry.page << entry.top;
    });
    // Comes after the outline, which parse() expects as the last record.
    file.commit();
}

Document loadPages(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Only failures of the format are reworded here; any other exception goes on to the caller as
    // it is.
    try {
        return parse(readFile(path));
    } catch (const RecordFailure& failure) {
        switch (failure.fault) {
        case RecordFault::Foreign:
            throw Error(
                QString("El archivo \"%1\" no es un reporte preparado de Pelvar.").arg(name));
        case RecordFault::Newer:
            throw Error(
                QString("El archivo \"%1\" fue guardado por una versión más reciente del programa.")
                    .arg(name));
        case RecordFault::Damaged: break;
        }
        throw Error(QString("El archivo \"%1\" está dañado; no se puede abrir.").arg(name));
    }
}

}  // namespace pelvar::report

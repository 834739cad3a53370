/*
 * Packs each page of cells into a compressed byte string and unpacks it on request.
 * Pages::push_back() writes a cell count, then for each cell a shape number, its top, a kind byte
 * and the value; operator[] must read the same fields in the same order and widths. Shapes and
 * pictures stand once in tables that all pages of the object share, and the numbers in the bytes
 * are indexes into them, so entries must not be removed or reordered. formatted() turns a value
 * into text apart from all this.
 */
#include "platform/report/document.h"

#include <cstring>

#include "platform/core/formats.h"

namespace pelvar::report {

QString Cell::text() const {
    return formatted(value, style->format);
}

namespace {

// The rows of a page repeat their columns' shapes and places, which compress well.
constexpr int kCompression = 6;

// A text whose characters are all Latin-1 takes a byte each.
constexpr quint8 kLatin1Text = quint8(Value::Kind::Bytes) + 1;

// Copies the value's memory as it is, in the machine's byte order, so it suits plain types without
// owned data.
template <class Plain>
void put(QByteArray& bytes, Plain value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Seven bits a byte, the lowest first: most numbers here take one.
void putCount(QByteArray& bytes, quint32 count) {
    // The high bit says that more bytes follow. 300 gives 0xAC, its low seven bits 0x2C with the
    // mark, and then 0x02; takeCount() reads 44 + 2 * 128 = 300.
    for (; count >= 0x80; count >>= 7)
        bytes.append(char(count | 0x80));
    bytes.append(char(count));
}

// Reads the pages that this program wrote, so it trusts them.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : at_(bytes.constData()) {}

    template <class Plain>
    Plain take() {
        Plain value;
        // Values follow each other without padding, so the position may not be aligned for the
        // type; memcpy does not mind.
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    quint32 takeCount() {
        quint32 count = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = quint8(*at_++);
            count |= quint32(byte & 0x7f) << shift;
            if (byte < 0x80)
                return count;
        }
    }
    // Returns where the skipped bytes begin, not where they end.
    const char* skip(size_t length) { return std::exchange(at_, at_ + length); }

private:
    const char* at_;
};

// The item's number in the table, which it joins the first time.
template <class Item>
quint32 numbered(const QByteArray& key, const Item& item, QHash<QByteArray, quint32>& numbers,
                 std::vector<Item>& items) {
    if (const auto known = numbers.constFind(key); known != numbers.cend())
        return *known;
    // The size before push_back is the index that the item is about to get, so map and table stay
    // in step.
    const auto number = quint32(items.size());
    numbers.insert(key, number);
    items.push_back(item);
    return number;
}

bool isLatin1(const QString& text) {
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 256; });
}

}  // namespace

quint32 Pages::shapeNumber(const Cell& cell) {
    const Shape shape{cell.left, cell.width, cell.height, cell.style, cell.isDetail};
    // The key is built field by field, since padding inside the struct could differ between equal
    // shapes. The style counts by its address: equal styles at two addresses make two shapes. The
    // cell's top is left out, or every row would need its own shape.
    QByteArray key;
    put(key, shape.left);
    put(key, shape.width);
    put(key, shape.height);
    put(key, shape.style);
    put(key, shape.isDetail);
    return numbered(key, shape, shapeNumbers_, shapes_);
}

quint32 Pages::pictureNumber(const QByteArray& picture) {
    // One data pointer means one shared buffer, so a repeated picture is known without hashing its
    // bytes.
    if (!pictures_.empty() && pictures_.back().constData() == picture.constData())
        return quint32(pictures_.size() - 1);  // a picture that each page repeats
    return numbered(picture, picture, pictureNumbers_, pictures_);
}

void Pages::push_back(const Page& page) {
    QByteArray bytes;
    putCount(bytes, quint32(page.size()));
    for (const Cell& cell : page) {
        putCount(bytes, shapeNumber(cell));
        put(bytes, cell.top);
        const Value& value = cell.value;
        switch (value.kind()) {
        case Value::Kind::Null: put(bytes, quint8(value.kind())); break;
        case Value::Kind::Integer:
            put(bytes, quint8(value.kind()));
            // put() writes as many bytes as the argument's type has, so these types must match
            // those that operator[] takes.
            put(bytes, value.toInt64());
            break;
        case Value::Kind::Real:
            put(bytes, quint8(value.kind()));
            put(bytes, value.toDouble());
            break;
        case Value::Kind::DateTime:
            put(bytes, quint8(value.kind()));
            put(bytes, value.toDateTime().seconds());
            break;
        case Value::Kind::Text: {
            const QString text = value.toString();
            // A text such as "Año" takes three bytes after its length; "10 €" has a character
            // above 255 and takes two for each of its four.
            const bool narrow = isLatin1(text);
            put(bytes, narrow ? kLatin1Text : quint8(value.kind()));
            // Counts UTF-16 units, not bytes, in both forms.
            putCount(bytes, quint32(text.size()));
            if (narrow)
                bytes.append(text.toLatin1());
            else
                bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            break;
        }
        case Value::Kind::Bytes:
            put(bytes, quint8(value.kind()));
            putCount(bytes, pictureNumber(value.toBytes()));
            break;
        }
    }
    QByteArray packed = qCompress(bytes, kCompression);
    packed.squeeze();  // it was made as long as the page could have come to
    pages_.push_back(std::move(packed));
}

// Each call unpacks the whole page into new cells, so a caller that needs several cells should
// keep the result. A number past the end throws.
Page Pages::operator[](size_t number) const {
    const QByteArray bytes = qUncompress(pages_.at(number));
    Reader in(bytes);
    Page page(in.takeCount());
    for (Cell& cell : page) {
        const Shape& shape = shapes_[in.takeCount()];
        cell.left = shape.left;
        cell.width = shape.width;
        cell.height = shape.height;
        cell.style = shape.style;
        cell.isDetail = shape.isDetail;
        cell.top = in.take<float>();
        switch (const auto kind = in.take<quint8>(); kind) {
        case quint8(Value::Kind::Integer): cell.value = in.take<qint64>(); break;
        case quint8(Value::Kind::Real): cell.value = in.take<double>(); break;
        case quint8(Value::Kind::DateTime):
            cell.value = DateTime::fromSeconds(in.take<qint64>());
            break;
        case quint8(Value::Kind::Text): {
            const auto length = qsizetype(in.takeCount());
            cell.value = QString(reinterpret_cast<const QChar*>(in.skip(length * 2)), length);
            break;
        }
        case kLatin1Text: {
            const auto length = qsizetype(in.takeCount());
            cell.value = QString::fromLatin1(in.skip(length), length);
            break;
        }
        case quint8(Value::Kind::Bytes):
            cell.value = Value::fromBytes(pictures_[in.takeCount()]);
            break;
        // Nothing follows the kind byte of a null, and the cell keeps the value it was created
        // with.
        default: break;  // null
        }
    }
    return page;
}

QString formatted(const Value& value, const QString& format) {
    if (value.kind() == Value::Kind::Bytes)
        return {};
    // The order decides: money first, then number patterns, then dates. A date with "dd/MM/yyyy"
    // is written by that format, but with "#,##0" it falls through to its plain text.
    const bool isMoney = format == QLatin1String(kMoneyFormat);
    const bool isNumberPattern = format.contains('0') || format.contains('#');
    if (value.isNumber() && isMoney)
        return formats::money(value.toDouble());
    if (value.isNumber() && isNumberPattern)
        return formats::number(value.toDouble(), format);
    if (value.kind() == Value::Kind::DateTime && !format.isEmpty() && !isMoney && !isNumberPattern)
        return formats::date(value.toDateTime(), format);
    return value.toString();
}

}  // namespace pelvar::report

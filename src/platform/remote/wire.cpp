/*
 * Encodes messages and fetched rows into bytes and decodes them again. Writer and Reader mirror
 * each other: for a record both walk the tuple from members(), so its order is the wire format,
 * and the other overloads of write and read must take the same items in the same order. A RowSet
 * travels in length-prefixed frames, one of columns, then blocks of rows, then an end frame, and
 * RowReceiver puts them together from pieces of any size. Other messages are a single body without
 * a frame.
 */
#include "platform/remote/wire.h"

#include "platform/remote/wire_stream.h"

namespace pelvar::wire {
namespace {

constexpr quint64 kLongestList = 1'000'000;

// The members of each record, in the order in which they travel.
template <class Record, class Wanted>
concept Is = std::same_as<std::remove_const_t<Record>, Wanted>;

// The reference may be const or not, so one list serves both sides: Writer reads through the tied
// references and Reader assigns through them.
auto members(Is<NamedValue> auto& r) {
    return std::tie(r.name, r.value);
}
auto members(Is<Query> auto& r) {
    return std::tie(r.provider, r.commandText, r.parameters);
}
auto members(Is<RowChange::Column> auto& r) {
    return std::tie(r.name, r.before, r.after);
}
auto members(Is<RowChange> auto& r) {
    return std::tie(r.kind, r.provider, r.commandText, r.table, r.columns);
}
auto members(Is<Command> auto& r) {
    return std::tie(r.text, r.values);
}
auto members(Is<Refusal> auto& r) {
    return std::tie(r.index, r.reason, r.message, r.currentRow);
}
auto members(Is<ApplyResult> auto& r) {
    return std::tie(r.refusal, r.assigned);
}
auto members(Is<MethodCall> auto& r) {
    return std::tie(r.method, r.in);
}
auto members(Is<MethodResult> auto& r) {
    return std::tie(r.status, r.out, r.error);
}
auto members(Is<ColumnInfo> auto& r) {
    return std::tie(r.name, r.type, r.size, r.key);
}

// A members overload must stand above this concept to be found, since the name is looked up from
// here and argument-dependent lookup does not reach into the unnamed namespace.
template <class T>
concept Record = requires(T& record) {
    members(record);
};

// The highest value of each kind of small number.
template <class T>
constexpr T kHighest = std::numeric_limits<T>::max();
// An enum needs an entry of its own: numeric_limits is not specialised for enums and would give
// zero as the highest value.
template <>
constexpr auto kHighest<Type> = Type::Blob;
template <>
constexpr auto kHighest<Value::Kind> = Value::Kind::Bytes;
template <>
constexpr auto kHighest<UpdateKind> = UpdateKind::Delete;
template <>
constexpr auto kHighest<Refusal::Reason> = Refusal::Reason::RowDeleted;

template <class T>
concept Small = std::is_enum_v<T> || std::same_as<T, int> || std::same_as<T, bool>;

class Writer : public Output {
public:
    // A negative int would become a huge unsigned number, above the limit that Reader sets for an
    // int, so values here start at zero.
    void write(Small auto value) { number(quint64(value)); }
    void write(const QString& text) { counted(text.toUtf8()); }
    void write(const Record auto& record) {
        std::apply([this](const auto&... member) { (write(member), ...); }, members(record));
    }
    template <class T>
    void write(const std::vector<T>& list) {
        number(list.size());
        for (const T& item : list)
            write(item);
    }
    void write(const std::optional<Refusal>& refusal) {
        write(refusal.has_value());
        if (refusal)
            write(*refusal);
    }
    void write(const Change& change) {
        write(std::holds_alternative<Command>(change));
        std::visit([this](const auto& held) { write(held); }, change);
    }

    void write(const Value& value) {
        write(value.kind());
        switch (value.kind()) {
        case Value::Kind::Null: return;
        case Value::Kind::Integer: return number(folded(value.toInt64()));
        case Value::Kind::Real: return number(packed(value.toDouble()));
        case Value::Kind::DateTime: return number(folded(value.toDateTime().seconds()));
        case Value::Kind::Text:
        case Value::Kind::Bytes: return counted(value.toBytes());
        }
    }

    void columns(const RowSet& rows) {
        number(rows.columns.size());
        for (const ColumnData& column : rows.columns)
            write(column.info());
    }

    // Column by column. A cell starts with 0 for null, or else with its number or length plus one.
    void block(const RowSet& rows, int first, int end) {
        write(end - first);
        for (const ColumnData& column : rows.columns) {
            switch (column.info().type) {
            case Type::Int16:
            case Type::Int32:
                cells(column, first, end,
                      [&](int row) { number(folded(column.integer(row)) + 1); });
                break;
            case Type::Float:
                cells(column, first, end, [&](int row) { number(packed(column.real(row)) + 1); });
                break;
            case Type::DateTime:
                cells(column, first, end,
                      [&](int row) { number(folded(column.date(row).seconds()) + 1); });
                break;
            default:
                cells(column, first, end, [&](int row) {
                    // An empty text is 1 with no bytes after it, and so differs from a null's 0;
                    // "abc" is 4 and three bytes.
                    number(column.bytes(row).size() + 1);
                    raw(column.bytes(row));
                });
            }
        }
    }

private:
    void counted(const QByteArray& bytes) {
        number(bytes.size());
        raw({bytes.constData(), size_t(bytes.size())});
    }

    // A column's cells, each by `write` unless it is null.
    void cells(const ColumnData& column, int first, int end, const auto& write) {
        for (int row = first; row < end; ++row)
            if (column.isNull(row))
                number(0);
            else
                write(row);
    }
};

class Reader : public Input {
public:
    using Input::Input;

    template <class T>
    T next() {
        T value{};
        read(value);
        return value;
    }

    void columns(RowSet& rows) {
        const quint64 count = numberUpTo(kLongestList);
        rows.columns.reserve(std::min<quint64>(count, remaining()));  // each takes some bytes
        for (quint64 left = count; left > 0; --left)
            rows.columns.emplace_back(next<ColumnInfo>());
    }

    // Rows of a block, appended; every cell takes a byte at least.
    void block(RowSet& rows, quint64 rowCount) {
        // Without columns no cell would use up any bytes, so a row count could not be checked
        // against them. The total is compared as quint64 because the columns count their rows in
        // an int.
        if (rows.columns.empty() || rowCount > remaining() ||
            quint64(rows.rowCount()) + rowCount > quint64(std::numeric_limits<int>::max()))
            throw MalformedMessage();
        // Every cell takes a byte, so a whole block's room is never more than 8 times its frame.
        // Later blocks grow the columns by doubling.
        const bool first = rows.rowCount() == 0 && rowCount * rows.columns.size() <= remaining();
        // The flag is settled before this loop because the first column's own appends already
        // change rowCount().
        for (ColumnData& column : rows.columns) {
            if (first)
                column.reserve(int(rowCount));
            switch (column.info().type) {
            case Type::Int16:
            case Type::Int32:
                cells(column, rowCount,
                      [&](quint64 head) { column.appendInteger(unfolded(head)); });
                break;
            case Type::Float:
                cells(column, rowCount, [&](quint64 head) { column.appendReal(unpacked(head)); });
                break;
            case Type::DateTime:
                cells(column, rowCount, [&](quint64 head) { column.appendDate(dateOf(head)); });
                break;
            default: cells(column, rowCount, [&](quint64 head) { column.appendBytes(raw(head)); });
            }
        }
    }

private:
    template <Small T>
    void read(T& value) {
        // The bound keeps the cast meaningful: a bool may be 0 or 1, an enum no more than its last
        // value.
        value = T(numberUpTo(quint64(kHighest<T>)));
    }
    void read(QString& text) { text = QString::fromUtf8(QByteArrayView(raw(number()))); }
    void read(Record auto& record) {
        std::apply([this](auto&... member) { (read(member), ...); }, members(record));
    }
    template <class T>
    void read(std::vector<T>& list) {
        // Nothing is reserved for the claimed count; the list grows only as its items are read.
        for (quint64 left = numberUpTo(kLongestList); left > 0; --left)
            read(list.emplace_back());
    }
    void read(std::optional<Refusal>& refusal) {
        if (next<bool>())
            refusal = next<Refusal>();
    }
    void read(Change& change) {
        change = next<bool>() ? Change(next<Command>()) : Change(next<RowChange>());
    }

    void read(Value& value) {
        switch (next<Value::Kind>()) {
        case Value::Kind::Null: break;
        case Value::Kind::Integer: value = unfolded(number()); break;
        case Value::Kind::Real: value = unpacked(number()); break;
        case Value::Kind::DateTime: value = dateOf(number()); break;
        case Value::Kind::Text: value = next<QString>(); break;
        case Value::Kind::Bytes:
            value = Value::fromBytes(QByteArrayView(raw(number())).toByteArray());
        }
    }

    // So many cells of a column, each but a null given by `append` its number or length.
    void cells(ColumnData& column, quint64 count, const auto& append) {
        for (quint64 row = 0; row < count; ++row)
            if (const quint64 head = number(); head == 0)
                column.appendNull();
            else
                append(head - 1);
    }

    static DateTime dateOf(quint64 number) {
        // 10,000 years of 365.2425 days on average are 3,652,425 days. The bound is folded as
        // well, so the number is checked before it becomes a date.
        constexpr qint64 kTenThousandYears = 3'652'425 * DateTime::kSecondsPerDay;
        if (number > folded(kTenThousandYears))
            throw MalformedMessage();
        return DateTime::fromSeconds(unfolded(number));
    }
};

// Each block holds about so many cells, so that neither side holds much more than one.
constexpr int kCellsInABlock = 1 << 16;

std::string framed(const std::string& payload) {
    Output frame;
    frame.number(payload.size());
    frame.raw(payload);
    return frame.take();
}

// The length that starts the frame, and the bytes that it takes; nothing while it has not all
// come.
std::optional<std::pair<quint64, size_t>> frameLength(std::string_view bytes) {
    quint64 length = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // An eleventh byte would need a shift by 70, beyond the 64 bits of the length.
        if (i * 7 >= 64)
            throw MalformedMessage();
        // The lowest seven bits come first: 0xAC, 0x02 gives 44 + (2 << 7) = 300, taking two
        // bytes.
        length |= quint64(quint8(bytes[i]) & 0x7F) << (i * 7);
        if (quint8(bytes[i]) < 0x80)
            return std::pair(length, i + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string columnsFrame(const RowSet& rows) {
    Writer writer;
    writer.columns(rows);
    return framed(writer.take());
}

std::string rowsFrame(const RowSet& rows) {
    // Ten columns give 65,536 / 10 = 6,553 rows a block. The inner max avoids a division by zero
    // when there are no columns. The outer one keeps a block at one row or more: with zero the
    // loop below would not advance, and a row count of 0 marks the end frame.
    const int rowsInABlock = std::max(1, kCellsInABlock / std::max<int>(1, rows.columns.size()));
    size_t textBytes = 0;
    for (const ColumnData& column : rows.columns)
        textBytes += column.textBytes();
    std::string frames;
    for (int first = 0; first < rows.rowCount(); first += rowsInABlock) {
        const int end = std::min(first + rowsInABlock, rows.rowCount());
        // The room reserved is only an estimate: three bytes a cell, the block's share of the
        // texts at the average per row, and 16 more. Inside the loop rowCount() is above zero, so
        // it can be divided by.
        Writer writer;
        // Most cells take a byte or two besides their texts' own.
        writer.reserve(3 * (end - first) * rows.columns.size() +
                       textBytes / rows.rowCount() * (end - first) + 16);
        writer.block(rows, first, end);
        const std::string payload = writer.take();
        Output length;
        length.number(payload.size());
        frames += length.take();
        frames += payload;
    }
    return frames;
}

std::string endFrame(int status, const QString& message) {
    Writer writer;
    // This zero stands where a block has its row count, which is how the receiver tells the two
    // apart.
    writer.number(0);
    writer.number(quint64(status));
    if (status != kOk)
        writer.write(message);
    return framed(writer.take());
}

void RowReceiver::receive(std::string_view bytes) {
    pending_ += bytes;
    while (const auto length = frameLength(std::string_view(pending_).substr(decoded_))) {
        const auto [payload, head] = *length;
        // Compared by subtraction, as adding an enormous payload length to the offset could
        // overflow. A frame that is not yet whole waits for the next call.
        if (payload > pending_.size() - decoded_ - head)
            break;
        take(std::string_view(pending_).substr(decoded_ + head, payload));
        decoded_ += head + payload;
    }
    // The decoded frames are removed in one go after the loop, so the bytes behind them are
    // shifted once and not for each frame.
    pending_.erase(0, std::exchange(decoded_, 0));
}

void RowReceiver::take(std::string_view frame) {
    Reader reader(frame);
    // What a frame means follows from those before it: the first brings the columns, a later one
    // rows or the end, and after the end none is accepted.
    if (end_)
        throw MalformedMessage();
    if (!rows_) {
        reader.columns(rows_.emplace());
    } else if (const quint64 rowCount = reader.number(); rowCount > 0) {
        reader.block(*rows_, rowCount);
    } else {
        // Only 200, 422 and 500 may end a fetch; the enum's other statuses are refused.
        const auto status = int(reader.numberUpTo(kFailed));
        if (status != kOk && status != kRefusedByDatabase && status != kFailed)
            throw MalformedMessage();
        end_.emplace(status, status == kOk ? QString() : reader.next<QString>());
    }
    // A frame must be used up exactly; bytes left over mean that its length and its content
    // disagree.
    if (reader.remaining() > 0)
        throw MalformedMessage();
}

RowSet RowReceiver::finish() {
    if (!end_ || !pending_.empty())
        throw MalformedMessage();
    const auto [status, message] = *end_;
    if (status == kRefusedByDatabase)
        throw DatabaseError(message);
    if (status != kOk)
        throw Error(message);
    // rows_ is set by now, because take() fills end_ only after the columns have come. The rows
    // are moved out, so finish() can give them only once.
    return std::move(*rows_);
}

template <>
std::string encode(const RowSet& rows) {
    // With no rows the middle part is empty, and the columns still arrive, followed by the end
    // frame.
    return columnsFrame(rows) + rowsFrame(rows) + endFrame();
}

template <>
RowSet decode<RowSet>(std::string_view bytes) {
    RowReceiver receiver;
    receiver.receive(bytes);
    return receiver.finish();
}

template <class Message>
std::string encode(const Message& message) {
    Writer writer;
    writer.write(message);
    return writer.take();
}

template <class Message>
Message decode(std::string_view bytes) {
    Reader reader(bytes);
    Message message = reader.next<Message>();
    if (reader.remaining() > 0)
        throw MalformedMessage();
    return message;
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here, and a new message needs a line of its own. RowSet has none because it is
// specialised above.
#define WIRE_MESSAGE(Message)                    \
    template std::string encode(const Message&); \
    template Message decode<Message>(std::string_view)

WIRE_MESSAGE(Query);
WIRE_MESSAGE(std::vector<Change>);
WIRE_MESSAGE(ApplyResult);
WIRE_MESSAGE(MethodCall);
WIRE_MESSAGE(MethodResult);

}  // namespace pelvar::wire

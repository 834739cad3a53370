// The cursor, searching and filtering.
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include "platform/dataset/data_set.h"

namespace pelvar {
namespace {

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

char lowerAscii(char letter) {
    return letter >= 'A' && letter <= 'Z' ? char(letter + ('a' - 'A')) : letter;
}

bool isAscii(QStringView text) {
    return std::ranges::all_of(text, [](QChar letter) { return letter.unicode() < 0x80; });
}

// The numbers, not negative, whose decimal digits begin with those of a prefix. Those of each count
// of digits make one range, so that a number is tried by its count of digits and a subtraction,
// without a division.
class DigitPrefix {
public:
    DigitPrefix(quint64 prefix, int prefixDigits) : prefixDigits_(prefixDigits) {
        constexpr quint64 kLargest = std::numeric_limits<qint64>::max();
        for (int more = 0; prefixDigits + more <= kMostDigits; ++more) {
            if (prefix > kLargest / kPowers[size_t(more)])
                break;  // numbers so long are all beyond those of a cell
            first_[size_t(more)] = prefix * kPowers[size_t(more)];
            span_[size_t(more)] = kPowers[size_t(more)];
        }
    }

    bool matches(qint64 number) const {
        if (number < 0)
            return false;
        const int more = digitsOf(quint64(number)) - prefixDigits_;
        return more >= 0 && quint64(number) - first_[size_t(more)] < span_[size_t(more)];
    }

private:
    static constexpr int kMostDigits = 19;  // of a cell's number
    static constexpr auto kPowers = [] {
        std::array<quint64, kMostDigits> powers{1};  // as far as 10^18
        for (size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();

    // Of a number below 10^19. The bit width gives the count of digits or one more, and a power
    // of ten tells which. `| 1` makes zero count as one digit and never crosses a power of ten.
    static int digitsOf(quint64 number) {
        const quint64 odd = number | 1;
        const int guess = (std::bit_width(odd) * 1233) >> 12;  // 1233 / 4096 is about log10(2)
        return guess + (odd >= kPowers[size_t(guess)] ? 1 : 0);
    }

    int prefixDigits_;
    // By the digits beyond the prefix's; a span of 0 where no number of a cell's range is so long.
    std::array<quint64, kMostDigits> first_{};
    std::array<quint64, kMostDigits> span_{};
};

// A search by the first letters reads the stored cells themselves where it can, since a key in
// the lookup searches a hundred thousand rows while the user types.
class Matcher {
public:
    // `column` is the field's own column of the store, when it has one.
    Matcher(const Field& field, const ColumnData* column, const Value& wanted, unsigned options)
        : field_(field),
          partial_(options & DataSet::PartialKey),
          letterCase_(options & DataSet::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive),
          wanted_(partial_ || wanted.isNumber() ? wanted : wanted.convertedTo(field.type())),
          text_(partial_ ? wanted_.toString() : withoutTrailingBlanks(wanted_.toString())) {
        const bool quick = partial_ && column && !wanted_.isNull() && isAscii(text_) &&
                           column->info().type != Type::DateTime &&
                           column->info().type != Type::Blob;
        if (quick) {
            column_ = column;
            bytes_ = text_.toLatin1();
            if (letterCase_ == Qt::CaseInsensitive)
                std::ranges::transform(bytes_, bytes_.begin(), lowerAscii);
            // A number's text never starts with a zero, unless it is zero.
            const bool plainDigits = !bytes_.isEmpty() && bytes_.size() < 19 &&
                                     std::ranges::all_of(bytes_, ::isdigit) &&
                                     (bytes_[0] != '0' || bytes_.size() == 1);
            if (isNumber(column->info().type) && plainDigits)
                digits_.emplace(bytes_.toULongLong(), int(bytes_.size()));
        }
    }

    // The first of the store's rows that matches, when it is found by reading their numbers alone.
    std::optional<int> firstNumberIn(std::span<const int> rows) const {
        if (!digits_)
            return {};
        return column_->firstNumberWhere(
            rows, [&digits = *digits_](qint64 number) { return digits.matches(number); });
    }

    // Of the store's row, which the fields read at that moment.
    bool matches(int row) const {
        if (column_) {
            if (column_->isNull(row))
                return false;
            if (const std::optional<bool> quick = startsWithBytes(row))
                return *quick;
        }
        return matches();
    }

private:
    // Empty when the cell is not written as plain ASCII: a text with other letters where it would
    // be compared, or a real with decimals, whose text depends on the user's formats.
    std::optional<bool> startsWithBytes(int row) const {
        char digits[24];
        const auto written = [&](qint64 number) {
            return std::string_view(digits, std::to_chars(digits, std::end(digits), number).ptr);
        };
        if (digits_ && isInteger(column_->info().type))
            return digits_->matches(column_->integer(row));
        std::string_view cell;
        if (isInteger(column_->info().type)) {
            cell = written(column_->integer(row));
        } else if (column_->info().type == Type::Float) {
            const double number = column_->real(row);
            if (std::abs(number) >= 1e15 || number != std::trunc(number))
                return {};
            if (digits_)  // as a whole real is written
                return digits_->matches(qint64(number));
            cell = written(qint64(number));
        } else {
            cell = column_->bytes(row);
        }
        for (qsizetype i = 0; i < bytes_.size(); ++i) {
            if (size_t(i) >= cell.size())
                return false;
            const char letter = cell[size_t(i)];
            if (quint8(letter) >= 0x80)
                return {};
            if ((letterCase_ == Qt::CaseInsensitive ? lowerAscii(letter) : letter) != bytes_[i])
                return false;
        }
        return true;
    }

    bool matches() const {
        const Value value = field_.value();
        if (value.isNull() || wanted_.isNull())
            return value == wanted_;
        if (partial_)
            return value.toString().startsWith(text_, letterCase_);
        if (isText(field_.type()))
            return withoutTrailingBlanks(value.toString()).compare(text_, letterCase_) == 0;
        return value == wanted_;
    }

private:
    const Field& field_;
    bool partial_;
    Qt::CaseSensitivity letterCase_;
    Value wanted_;
    QString text_;
    const ColumnData* column_ = nullptr;
    QByteArray bytes_;  // the ASCII text, in lower case for a search in any case
    // When the text is a number's digits, in a column of numbers.
    std::optional<DigitPrefix> digits_;
};

int indexIn(const std::vector<int>& rows, int row) {
    const auto found = std::ranges::find(rows, row);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

}  // namespace

void DataSet::first() {
    checkBrowseMode();
    arriveAt(0, true, false);
}

void DataSet::last() {
    checkBrowseMode();
    arriveAt(rowCount() - 1, false, true);
}

void DataSet::moveBy(int rows) {
    checkBrowseMode();
    const int target = position_ + rows;
    arriveAt(target, target < 0, target >= rowCount());
}

void DataSet::moveTo(int index) {
    if (index == position_ || index < 0 || index >= shownRowCount())
        return;
    // Leaving the current row may add or remove one, so the target is held by its bookmark.
    goTo(Bookmark(view_[state_ == DataState::Insert && index > position_ ? index - 1 : index]));
}

bool DataSet::goTo(Bookmark bookmark) {
    if (!isOpen())
        return false;
    checkBrowseMode();
    const int index = indexIn(view_, int(bookmark));
    if (index >= 0)
        arriveAt(index, false, false);
    return index >= 0;
}

void DataSet::arriveAt(int index, bool bof, bool eof) {
    position_ = std::max(0, std::min(index, rowCount() - 1));
    bof_ = bof;
    eof_ = eof;
    notify(DataEvent::Scrolled);
    afterScroll();
}

int DataSet::indexOf(const NamedValues& keys, unsigned options, int from) const {
    if (view_.empty())
        return -1;
    std::vector<Matcher> matchers;
    for (const NamedValue& key : keys) {
        const Field& keyField = field(key.name);
        const bool stored = keyField.isData() && !keyField.lookup_;
        matchers.emplace_back(keyField, stored ? &store_.columns[keyField.slot_] : nullptr,
                              key.value, options);
    }

    const auto foundAt = [&](int index) {
        return state_ == DataState::Insert && index >= position_ ? index + 1 : index;
    };
    from = std::max(from, 0);
    if (matchers.size() == 1 && from < rowCount())
        if (const std::optional<int> found =
                matchers.front().firstNumberIn(std::span(view_).subspan(size_t(from))))
            return *found < 0 ? -1 : foundAt(from + *found);

    const QScopedValueRollback peeking(peeked_);
    for (int index = from; index < rowCount(); ++index) {
        peeked_ = view_[index];
        if (std::ranges::all_of(matchers,
                                [row = peeked_](const Matcher& m) { return m.matches(row); }))
            return foundAt(index);
    }
    return -1;
}

bool DataSet::locate(const NamedValues& keys, unsigned options, int from) {
    checkBrowseMode();
    const int index = indexOf(keys, options, from);
    if (index >= 0)
        arriveAt(index, false, false);
    return index >= 0;
}

QScopedValueRollback<int> DataSet::peek(int index) const {
    if (index == position_ && (state_ == DataState::Edit || state_ == DataState::Insert))
        return QScopedValueRollback(peeked_, kNoRow);  // that row is the edit buffer
    if (state_ == DataState::Insert && index > position_)
        --index;
    if (index < 0 || index >= rowCount())
        fail("El registro no existe");
    return QScopedValueRollback(peeked_, view_[index]);
}

void DataSet::forEachRow(const std::function<void()>& visit) const {
    const QScopedValueRollback peeking(peeked_);
    for (size_t index = 0; index < view_.size(); ++index) {
        peeked_ = view_[index];
        visit();
    }
}

void DataSet::setFilter(std::function<bool(const DataSet&)> accepts) {
    if (isOpen())
        checkBrowseMode();
    filter_ = std::move(accepts);
    if (!isOpen())
        return;
    rebuildView(kNoRow);
    notify(DataEvent::RowsChanged);
    first();
}

void DataSet::rebuildView(int rowToStayOn) {
    if (filter_) {
        std::vector<int> accepted;
        const QScopedValueRollback peeking(peeked_);
        std::ranges::copy_if(order_, std::back_inserter(accepted), [this](int row) {
            peeked_ = row;
            return filter_(*this);
        });
        view_ = std::move(accepted);
    } else {
        view_ = order_;
    }
    const int index = rowToStayOn < 0 ? -1 : indexIn(view_, rowToStayOn);
    position_ = index >= 0 ? index : std::max(0, std::min(position_, shownRowCount() - 1));
}

int DataSet::placeOf(int row) const {
    const int place = indexIn(order_, row);
    return place < 0 ? int(order_.size()) : place;
}

void DataSet::rewriteRow(int row, const ValueList& values) {
    store_.setRow(row, values);
    calculated_.erase(row);
    notify(DataEvent::RowsChanged);
}

void DataSet::detachRow(int row) {
    const int current = currentStoreRow();
    std::erase(order_, row);
    rebuildView(current);
    notify(DataEvent::RowsChanged);
}

void DataSet::attachRow(int row, int place) {
    order_.insert(order_.begin() + std::min(place, int(order_.size())), row);
    rebuildView(row);
    notify(DataEvent::RowsChanged);
}

}  // namespace pelvar

// The cursor, searching and filtering.
#include "platform/dataset/data_set.h"

namespace pelvar {
namespace {

QString withoutTrailingBlanks(QString text) {
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

class Matcher {
public:
    Matcher(const Field& field, const Value& wanted, unsigned options)
        : field_(field),
          partial_(options & DataSet::PartialKey),
          letterCase_(options & DataSet::CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive),
          wanted_(partial_ || wanted.isNumber() ? wanted : wanted.convertedTo(field.type())),
          text_(partial_ ? wanted_.toString() : withoutTrailingBlanks(wanted_.toString())) {}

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

int DataSet::indexOf(const NamedValues& keys, unsigned options) const {
    if (view_.empty())
        return -1;
    std::vector<Matcher> matchers;
    for (const NamedValue& key : keys)
        matchers.emplace_back(field(key.name), key.value, options);

    const QScopedValueRollback peeking(peeked_);
    for (int index = 0; index < rowCount(); ++index) {
        peeked_ = view_[index];
        if (std::ranges::all_of(matchers, &Matcher::matches))
            return state_ == DataState::Insert && index >= position_ ? index + 1 : index;
    }
    return -1;
}

bool DataSet::locate(const NamedValues& keys, unsigned options) {
    checkBrowseMode();
    const int index = indexOf(keys, options);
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

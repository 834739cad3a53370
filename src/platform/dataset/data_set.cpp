// Fields, opening and reading.
#include "platform/dataset/data_set.h"

#include <numeric>

#include "platform/core/error.h"

namespace pelvar {
namespace {

constexpr size_t kCalculatedRowsKept = 512;
// After a failed calculation, widgets do without for this many times as long as it took.
constexpr int kRestPerWait = 20;

bool describes(const Field& field, const ColumnData& column) {
    return field.name() == column.info().name && field.type() == column.info().type;
}

}  // namespace

DataSet::DataSet(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

DataSet::~DataSet() = default;

Field& DataSet::addField(const Column& column) {
    if (isOpen())
        fail("No se puede realizar esta operación sobre un conjunto de datos abierto");
    fieldsByName_.clear();
    std::erase_if(fields_, [](const auto& field) { return !field->declared_; });
    Field& field = *fields_.emplace_back(std::make_unique<Field>(*this, column));
    if (!field.isData())
        field.slot_ = calculatedCount_++;
    return field;
}

void DataSet::addFields(std::span<const Column> columns) {
    for (const Column& column : columns)
        addField(column);
}

Field& DataSet::addLookupField(Column column, Lookup lookup) {
    column.flags |= Calculated;
    Field& field = addField(column);
    field.lookup_ = std::move(lookup);
    return field;
}

void DataSet::clearFields() {
    close();
    fieldsByName_.clear();
    fields_.clear();
    calculatedCount_ = 0;
    notify(DataEvent::LayoutChanged);
}

Field* DataSet::findField(const QString& name) const {
    if (fieldsByName_.isEmpty())
        for (const auto& field : fields_)
            if (const QString key = field->name().toCaseFolded(); !fieldsByName_.contains(key))
                fieldsByName_.insert(key, field.get());
    return fieldsByName_.value(name.toCaseFolded());
}

Field& DataSet::field(const QString& name) const {
    if (Field* found = findField(name))
        return *found;
    fail("Campo '" + name + "' no encontrado");
}

RowSet DataSet::fetchRows() {
    RowSet empty;
    for (const auto& field : fields_)
        if (field->isData())
            empty.columns.emplace_back(ColumnInfo{field->name(), field->type(), field->size()});
    return empty;
}

void DataSet::open() {
    if (isOpen())
        return;
    beforeOpen();
    store_ = fetchRows();
    bindFields();
    order_.resize(store_.rowCount());
    std::iota(order_.begin(), order_.end(), 0);
    state_ = DataState::Browse;
    position_ = 0;
    bof_ = true;
    eof_ = false;
    rebuildView(kNoRow);
    notify(DataEvent::LayoutChanged);
    notify(DataEvent::StateChanged);
    notify(DataEvent::RowsChanged);
    afterOpen();
    if (!isEmpty())
        afterScroll();
}

void DataSet::close() {
    if (!isOpen())
        return;
    beforeClose();
    store_ = {};
    order_.clear();
    view_.clear();
    calculated_.clear();
    restAfterFailure_ = {};
    modified_ = false;
    closed();
    setState(DataState::Inactive);
    notify(DataEvent::RowsChanged);
    afterClose();
}

void DataSet::reopen() {
    close();
    open();
}

void DataSet::bindFields() {
    if (std::ranges::none_of(fields_, [](const auto& f) { return f->declared_ && f->isData(); }))
        adoptColumnsAsFields();
    for (const auto& field : fields_) {
        if (!field->isData())
            continue;
        if (field->declared_)
            field->slot_ = store_.indexOf(field->name());
        if (field->slot_ < 0)
            fail("Campo '" + field->name() + "' no encontrado");
        field->storedSize_ = store_.columns[field->slot_].info().size;
    }
}

// The fields of the last opening are kept when the columns are the same, so that references to
// them and their handlers survive a reopening.
void DataSet::adoptColumnsAsFields() {
    const auto& columns = store_.columns;
    if (fields_.size() == columns.size() + calculatedCount_ &&
        std::equal(columns.begin(), columns.end(), fields_.begin(),
                   [](const auto& column, const auto& field) { return describes(*field, column); }))
        return;

    fieldsByName_.clear();
    std::erase_if(fields_, [](const auto& field) { return !field->declared_; });
    for (int i = 0; i < std::ssize(columns); ++i) {
        const ColumnInfo& info = columns[i].info();
        auto field = std::make_unique<Field>(
            *this, Column{info.name.toUtf8().constData(), info.type, nullptr, info.key ? Key : 0u});
        field->declared_ = false;
        field->slot_ = i;
        fields_.insert(fields_.begin() + i, std::move(field));
    }
}

DataState DataSet::state() const {
    return peeked_ >= 0 ? DataState::Browse : state_;
}

void DataSet::setState(DataState state) {
    if (std::exchange(state_, state) != state)
        notify(DataEvent::StateChanged);
}

void DataSet::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    notify(DataEvent::LayoutChanged);
}

int DataSet::currentStoreRow() const {
    return view_.empty() || state_ == DataState::Insert ? kNoRow : view_[position_];
}

int DataSet::rowBeingRead() const {
    if (peeked_ >= 0)
        return peeked_;
    return isEditing() ? kEditBuffer : currentStoreRow();
}

Value DataSet::read(const Field& field) const {
    const int row = rowBeingRead();
    if (row == kNoRow)
        return {};
    if (field.lookup_)
        return lookUp(*field.lookup_);
    if (!field.isData())
        return calculatedValues()[field.slot_];
    if (row == kEditBuffer)
        return field.underValidation_.value_or(editBuffer_[field.slot_]);
    return store_.columns[field.slot_].value(row);
}

Value DataSet::lookUp(const Lookup& lookup) const {
    const Value key = field(lookup.key).value();
    const int index = key.isNull() ? -1 : lookup.source->indexOf({{lookup.sourceKey, key}});
    if (index < 0)
        return {};
    const auto peeking = lookup.source->peek(index);
    return lookup.source->field(lookup.result).value();
}

ValueList& DataSet::calculatedValues() const {
    const int row = rowBeingRead();
    if (!calculated_.contains(row))
        calculate(row);
    ValueList& values = calculated_[row];
    values.resize(calculatedCount_);
    return values;
}

void DataSet::calculate(int row) const {
    if (calculating_ == 0 && calculated_.size() >= kCalculatedRowsKept)
        std::erase_if(calculated_, [](const auto& entry) { return entry.first != kEditBuffer; });
    calculated_[row].assign(calculatedCount_, {});
    const QScopedValueRollback nested(calculating_, calculating_ + 1);
    const auto start = std::chrono::steady_clock::now();
    try {
        onCalcFields();
        restAfterFailure_ = {};
    } catch (...) {
        restAfterFailure_.setRemainingTime(kRestPerWait *
                                           (std::chrono::steady_clock::now() - start));
        if (row != kEditBuffer)  // so that the next reader does not take blanks for values
            calculated_.erase(row);
        throw;
    }
}

bool DataSet::isOutOfReach(const Field& field) const {
    return !field.isData() && !restAfterFailure_.hasExpired() &&
           !calculated_.contains(rowBeingRead());
}

void DataSet::recalculate() {
    calculated_.clear();
    notify(DataEvent::RowsChanged);
}

void DataSet::notify(DataEvent event, Field* field) {
    if (!controlsDisabled())
        onDataEvent(event, field);
}

void DataSet::enableControls() {
    --controlsDisabled_;
    guarded([this] {  // this runs in a destructor
        for (const DataEvent event :
             {DataEvent::LayoutChanged, DataEvent::StateChanged, DataEvent::RowsChanged})
            notify(event);
    });
}

void DataSet::fail(const QString& message) const {
    throw DatabaseError(objectName() + ": " + message);
}

}  // namespace pelvar

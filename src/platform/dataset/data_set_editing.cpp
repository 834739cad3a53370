// Edit, insert, post, cancel and delete.
#include "platform/core/error.h"
#include "platform/dataset/data_set.h"

namespace pelvar {
namespace {

constexpr char kClosed[] = "No se puede realizar esta operación sobre un conjunto de datos cerrado";
constexpr char kNotEditing[] = "El conjunto de datos no está en modo de edición o inserción";

}  // namespace

void DataSet::requireModifiable() const {
    if (!isOpen())
        fail(kClosed);
    if (readOnly_)
        fail("No se puede modificar un conjunto de datos de sólo lectura");
}

void DataSet::updateRecord() {
    if (isEditing())
        notify(DataEvent::UpdateRecord);
}

// Widgets write first because that can set modified_, which decides the outcome: an untouched row
// is cancelled, a changed one posted. A post that returns false becomes an Abort, so the caller's
// move or insert stops here.
void DataSet::checkBrowseMode() {
    if (!isOpen())
        fail(kClosed);
    updateRecord();
    if (!isEditing())
        return;
    if (!modified_)
        cancel();
    else if (!post())
        throw Abort();
}

void DataSet::edit() {
    if (isEditing())
        return;
    if (isEmpty())
        return insert();
    requireModifiable();
    beforeEdit();
    editBuffer_ = store_.row(currentStoreRow());
    // Calculated values are cached by store row, with the edit buffer under its own key; those
    // left from the previous edit must go.
    calculated_.erase(kEditBuffer);
    modified_ = false;
    setState(DataState::Edit);
    notify(DataEvent::RowsChanged);
    afterEdit();
}

void DataSet::beginInsert(bool atEnd) {
    checkBrowseMode();
    requireModifiable();
    beforeInsert();
    openInsertBuffer(atEnd ? rowCount() : position_, ValueList(store_.columns.size()));
    try {
        onNewRecord();
    } catch (...) {
        cancel();
        throw;
    }
    // Defaults written by onNewRecord go through write(), which sets modified_. Clearing it here
    // lets checkBrowseMode() cancel a new row that nobody has typed in, instead of posting it.
    modified_ = false;
    afterInsert();
    afterScroll();
}

void DataSet::openInsertBuffer(int index, ValueList values) {
    // cancel() puts the cursor back at the position saved here.
    positionBeforeInsert_ = std::exchange(position_, index);
    bof_ = eof_ = false;
    editBuffer_ = std::move(values);
    calculated_.erase(kEditBuffer);
    setState(DataState::Insert);
    notify(DataEvent::RowsChanged);
}

void DataSet::resumeEdit(const ValueList& values) {
    const ValueList stored = store_.row(currentStoreRow());
    edit();
    // Only values that differ from the stored row are copied, so what the handlers run by edit()
    // put in other fields survives.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != stored[i])
            editBuffer_[i] = values[i];
    modified_ = true;
    recalculate();
}

void DataSet::resumeInsert(int place, ValueList values) {
    modified_ = true;
    openInsertBuffer(std::min(place, rowCount()), std::move(values));
}

void DataSet::write(Field& field, const Value& value) {
    // A value for a field without stored data goes to the calculated values of the row being read,
    // needs no edit mode and leaves modified_ alone.
    if (!field.isData()) {
        if (rowBeingRead() != kNoRow)
            calculatedValues()[field.slot_] = value;
        return;
    }
    if (!isEditing())
        fail(kNotEditing);
    if (!field.canModify())
        throw DatabaseError("El campo '" + field.label() + "' no se puede modificar");

    if (field.underValidation_) {  // written by its own validation
        field.underValidation_ = value;
    } else {
        const QScopedValueRollback validating(field.underValidation_, std::optional(value));
        field.onValidate(field);
    }
    editBuffer_[field.slot_] = value;
    modified_ = true;
    try {
        // Calculated fields are brought up to date before onChange, so its handler reads them with
        // the new value.
        calculate(kEditBuffer);
        field.onChange(field);
    } catch (...) {
        notify(DataEvent::RowsChanged);  // the value is stored, so the widgets must show it
        throw;
    }
    notify(DataEvent::FieldChanged, &field);
}

void DataSet::checkRequiredFields() {
    for (const auto& field : fields_) {
        if (field->isRequired() && field->isData() && field->isNull()) {
            field->focusControl();
            throw DatabaseError("El campo '" + field->label() + "' debe tener un valor");
        }
    }
}

void DataSet::reportFailure(const Event<const QString&>& handler,
                            const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        if (handler.isEmpty())
            throw;
        handler(error.message());
        throw Abort();
    }
}

bool DataSet::post() {
    if (!isEditing())
        fail(kNotEditing);
    updateRecord();
    beforePost();
    // A beforePost handler may itself have ended the editing, for instance with cancel(), and then
    // the buffer must not be stored.
    if (!isEditing())
        return false;
    reportFailure(onPostError, [this] { checkRequiredFields(); });

    int row = currentStoreRow();
    if (isInserting()) {
        row = store_.rowCount();
        store_.appendRow(editBuffer_);
        // The view may hide rows, so the place is sought in order_. With order_ {4, 5, 7}, view_
        // {4, 7} and position_ 1, the new row goes before row 7, at place 2. Past the last shown
        // row, kNoRow is not found and placeOf() gives the end.
        order_.insert(order_.begin() + placeOf(position_ < rowCount() ? view_[position_] : kNoRow),
                      row);
        rowChanged(UpdateKind::Insert, row, {});
    } else {
        ValueList before = store_.row(row);
        store_.setRow(row, editBuffer_);
        calculated_.erase(row);
        rowChanged(UpdateKind::Modify, row, std::move(before));
    }
    // Set before rebuildView(), so that the filter and the row count no longer meet an open
    // insert. Widgets hear of it from leaveEditing(), once the view is whole. If the filter
    // rejects the posted row, the cursor keeps its index, limited to the last row.
    state_ = DataState::Browse;
    rebuildView(row);
    leaveEditing();
    afterPost();
    return true;
}

void DataSet::cancel() {
    if (!isEditing())
        return;
    const bool inserting = std::exchange(state_, DataState::Browse) == DataState::Insert;
    if (inserting)
        position_ = positionBeforeInsert_;
    leaveEditing();
    afterCancel();
    if (inserting)
        afterScroll();
}

void DataSet::leaveEditing() {
    modified_ = false;
    notify(DataEvent::StateChanged);
    notify(DataEvent::RowsChanged);
}

void DataSet::remove() {
    if (isInserting())
        return cancel();
    requireModifiable();
    if (isEmpty())
        fail("No se puede realizar esta operación sobre un conjunto de datos vacío");
    // cancel() gives up the edit, so the typed values are copied to be restored if beforeDelete
    // throws.
    const std::optional<ValueList> edited = isEditing() ? std::optional(editBuffer_) : std::nullopt;
    cancel();  // the handlers must see the row as it is stored
    try {
        beforeDelete();
    } catch (...) {
        if (edited)
            resumeEdit(*edited);
        throw;
    }
    reportFailure(onDeleteError, [this] { InternalDelete(); });
    afterDelete();
    afterScroll();
}

// The row leaves order_ but stays in store_, so other row numbers remain valid and attachRow() can
// bring it back. The cursor keeps its index: deleting 5 from view {2, 5, 8} lands on 8, and
// deleting 8 lands on 5.
void DataSet::InternalDelete() {
    const int row = currentStoreRow();
    rowChanged(UpdateKind::Delete, row, store_.row(row));
    bof_ = eof_ = false;
    detachRow(row);
}

void DataSet::removeAllRows() {
    cancel();
    order_.clear();
    rebuildView(kNoRow);
    notify(DataEvent::RowsChanged);
}

}  // namespace pelvar

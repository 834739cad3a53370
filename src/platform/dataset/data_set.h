// A table of rows with a cursor and an edit buffer. By itself it is an in-memory table of its
// declared fields; ClientDataSet fills it from the application server.
#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QScopeGuard>
#include <span>
#include <unordered_map>

#include "platform/dataset/field.h"
#include "platform/remote/app_server.h"

namespace pelvar {

enum class DataState { Inactive, Browse, Edit, Insert };

// What a data set tells its data sources, and they their widgets.
enum class DataEvent {
    FieldChanged,
    Scrolled,
    RowsChanged,  // opened, closed, filtered, or a row added, removed or rewritten
    StateChanged,
    LayoutChanged,  // the fields, or their labels or flags
    UpdateRecord,   // widgets must write what is typed in them now
    FocusControl,
};

class DataSet : public QObject {
public:
    // Holds while the data set stays open.
    enum class Bookmark : int { None = -1 };
    enum LocateOption : unsigned { CaseInsensitive = 1 << 0, PartialKey = 1 << 1 };

    explicit DataSet(const QString& name, QObject* parent = nullptr);
    ~DataSet() override;

    // Fields. Without a declared data field, every fetched column becomes one.
    Field& addField(const Column& column);
    void addFields(std::span<const Column> columns);
    Field& addLookupField(Column column, Lookup lookup);
    void clearFields();
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    Field* findField(const QString& name) const;
    Field& field(const QString& name) const;  // throws when there is none
    Field& operator[](const QString& name) const { return field(name); }

    // State.
    void open();
    void close();
    void reopen();
    DataState state() const;
    bool isOpen() const { return state_ != DataState::Inactive; }
    bool isEditing() const { return state() == DataState::Edit || isInserting(); }
    bool isInserting() const { return state() == DataState::Insert; }
    bool isModified() const { return modified_; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool canModify() const { return isOpen() && !readOnly_; }

    // Rows. One being inserted has an index and is shown, but is not counted until it is posted.
    int rowCount() const { return int(view_.size()); }
    int shownRowCount() const { return rowCount() + (state_ == DataState::Insert ? 1 : 0); }
    bool isEmpty() const { return shownRowCount() == 0; }
    int rowIndex() const { return isEmpty() ? -1 : position_; }
    // True after trying to move past that end; the cursor stays on the row there.
    bool bof() const { return bof_ || isEmpty(); }
    bool eof() const { return eof_ || isEmpty(); }

    // Every move first posts a modified row, or cancels an unmodified one.
    void first();
    void prior() { moveBy(-1); }
    void next() { moveBy(1); }
    void last();
    void moveBy(int rows);
    void moveTo(int index);
    Bookmark bookmark() const { return Bookmark(currentStoreRow()); }
    bool goTo(Bookmark bookmark);
    // The first row from `from` on with these values, or -1. Trailing blanks of a text do not
    // count.
    int indexOf(const NamedValues& keys, unsigned options = 0, int from = 0) const;
    bool locate(const NamedValues& keys, unsigned options = 0, int from = 0);
    // Shows only the rows it accepts; an empty one shows them all.
    void setFilter(std::function<bool(const DataSet&)> accepts);

    // While the result lives the fields read that row. The cursor stays and no event runs.
    [[nodiscard]] QScopedValueRollback<int> peek(int index) const;
    // Peeks at every posted row in turn.
    void forEachRow(const std::function<void()>& visit) const;

    // While the result lives, data sources hear nothing.
    [[nodiscard]] auto disableControls() {
        ++controlsDisabled_;
        return qScopeGuard([this] { enableControls(); });
    }
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Editing.
    void edit();
    void insert() { beginInsert(false); }
    void append() { beginInsert(true); }
    // False when the row was not saved and the user has been told so.
    virtual bool post();
    void cancel();
    virtual void remove();
    void removeAllRows();  // forgets them here, with no event and nothing to apply
    void updateRecord();
    void checkBrowseMode();
    // Forgets calculated values, for when something they depend on has changed.
    void recalculate();
    // Whether reading the field would repeat a calculation that has just failed. Widgets then show
    // it empty, or a server that does not answer would be waited for once per cell.
    bool isOutOfReach(const Field& field) const;

    Event<> beforeOpen, afterOpen, beforeClose, afterClose, afterScroll;
    Event<> beforeInsert, onNewRecord, afterInsert, beforeEdit, afterEdit;
    Event<> beforePost, afterPost, afterCancel, beforeDelete, afterDelete;
    // Runs when a calculated field of a row is first read, which may be during a peek, and after
    // every write to the row being edited.
    Event<> onCalcFields;
    // With a handler, the error is the handler's to show and the operation ends silently.
    Event<const QString&> onPostError, onDeleteError;
    Event<DataEvent, Field*> onDataEvent;

protected:
    virtual RowSet fetchRows();
    virtual void closed() {}
    // A row was posted or deleted. `before` is empty for an insert.
    virtual void rowChanged(UpdateKind, int /*row*/, ValueList /*before*/) {}
    virtual void InternalDelete();

    // For those who keep a change log. A `row` is a row of the store, not an index.
    const RowSet& store() const { return store_; }
    int currentStoreRow() const;
    int placeOf(int row) const;
    void rewriteRow(int row, const ValueList& values);
    void detachRow(int row);
    void attachRow(int row, int place);
    // Back to editing the current row, or to inserting before it, with these values.
    void resumeEdit(const ValueList& values);
    void resumeInsert(int place, ValueList values);

    void notify(DataEvent event, Field* field = nullptr);
    [[noreturn]] void fail(const QString& message) const;

private:
    friend class Field;

    static constexpr int kNoRow = -1;
    static constexpr int kEditBuffer = -2;

    void bindFields();
    void adoptColumnsAsFields();
    int rowBeingRead() const;
    Value read(const Field& field) const;
    Value lookUp(const Lookup& lookup) const;
    ValueList& calculatedValues() const;
    void calculate(int row) const;
    void write(Field& field, const Value& value);

    void rebuildView(int rowToStayOn);
    void arriveAt(int index, bool bof, bool eof);
    void enableControls();

    void setState(DataState state);
    void requireModifiable() const;
    void beginInsert(bool atEnd);
    void openInsertBuffer(int index, ValueList values);
    void leaveEditing();
    void checkRequiredFields();
    void reportFailure(const Event<const QString&>& handler, const std::function<void()>& work);

    std::vector<std::unique_ptr<Field>> fields_;
    // The first field of each case-folded name, made when first asked for and dropped whenever the
    // fields change: calculated fields look others up by name for every row they are worked out on.
    mutable QHash<QString, Field*> fieldsByName_;
    RowSet store_;
    std::vector<int> order_;  // the live rows of the store
    std::vector<int> view_;   // those that pass the filter
    std::function<bool(const DataSet&)> filter_;
    int position_ = 0;
    int positionBeforeInsert_ = 0;
    bool bof_ = true;
    bool eof_ = true;

    DataState state_ = DataState::Inactive;
    ValueList editBuffer_;
    bool modified_ = false;
    bool readOnly_ = false;
    int controlsDisabled_ = 0;

    int calculatedCount_ = 0;
    mutable int peeked_ = kNoRow;
    mutable int calculating_ = 0;
    mutable QDeadlineTimer restAfterFailure_;
    mutable std::unordered_map<int, ValueList> calculated_;  // by row, for those read lately
};

}  // namespace pelvar

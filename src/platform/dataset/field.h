// One field of a data set: what it is, and its value in the row being read.
#pragma once

#include <optional>

#include "platform/core/event.h"
#include "platform/core/value.h"

namespace pelvar {

class DataSet;

enum FieldFlag : unsigned {
    Required = 1 << 0,
    Key = 1 << 1,
    Hidden = 1 << 2,
    Money = 1 << 3,
    ReadOnly = 1 << 4,
    Calculated = 1 << 5,
};

// A field as a table of constants declares it.
struct Column {
    const char* name;
    Type type;
    const char* label = nullptr;  // the name, when null
    unsigned flags = 0;
    int size = 0;  // most characters of a text; 0 for what the database allows
};

// Where a lookup field finds its value: in the row of `source` whose `sourceKey` equals `key`.
struct Lookup {
    QString key;
    const DataSet* source;
    QString sourceKey;
    QString result;
};

// Added to a field's tag while a lookup writes it.
inline constexpr int kLookupMark = 1000;

class Field {
public:
    Field(DataSet& dataSet, const Column& column);

    DataSet& dataSet() const { return dataSet_; }
    const QString& name() const { return name_; }
    bool isNamed(const QString& name) const;
    Type type() const { return type_; }
    int size() const { return size_ > 0 ? size_ : storedSize_; }

    // Stored in the row, that is, neither calculated nor lookup.
    bool isData() const { return !(flags_ & Calculated); }
    bool isRequired() const { return flags_ & Required; }
    bool isKey() const { return flags_ & Key; }
    bool isVisible() const { return !(flags_ & Hidden); }
    bool isMoney() const { return flags_ & Money; }
    bool canModify() const;
    void setFlag(FieldFlag flag, bool on = true);
    void setVisible(bool visible) { setFlag(Hidden, !visible); }

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    // A pattern of formats::number or formats::date; empty for the usual form.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& pattern) { displayFormat_ = pattern; }

    // Null when the data set is closed or empty. Null reads as zero, day zero or empty.
    Value value() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const { return value().toString(); }
    int asInt() const { return value().toInt(); }
    double asFloat() const { return value().toDouble(); }
    DateTime asDate() const { return value().toDateTime(); }
    QByteArray asBytes() const { return value().toBytes(); }
    // As a grid or a report shows it.
    QString displayText() const;
    // As it is edited: asString(), but money with the two decimals in which it is paid.
    QString editText() const;

    // Writing a data field needs edit or insert state, and runs validate, store, calculate, change
    // and the data source's data change. A text that does not fit is refused, never cut.
    void set(const Value& value);
    void clear() { set({}); }
    // As typed: an empty text clears the field.
    void setText(const QString& text) { set(text.isEmpty() ? Value() : text); }

    // The value as this field would hold it. Throws for one that it cannot.
    Value fitted(const Value& value) const;

    // Asks the widget bound to this field to take the focus.
    void focusControl();

    // Sees the new value as the field's, and refuses it by throwing.
    Event<Field&> onValidate;
    Event<Field&> onChange;
    int tag = 0;

private:
    friend class DataSet;

    DataSet& dataSet_;
    QString name_;
    QString label_;
    QString displayFormat_;
    Type type_;
    unsigned flags_;
    int size_;
    int storedSize_ = 0;
    bool declared_ = true;  // false when made from a fetched column
    int slot_ = -1;         // its column in the store, or its place among the calculated values
    std::optional<Lookup> lookup_;
    std::optional<Value> underValidation_;
};

}  // namespace pelvar

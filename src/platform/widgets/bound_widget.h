// What every widget bound to a field does: it shows the field, starts the edit when the user
// changes it, and writes what he gave when he leaves it or the row is about to be saved.
#pragma once

#include <QFocusEvent>
#include <QWidget>

#include "platform/dataset/data_source.h"

namespace pelvar {

class FieldLink {
public:
    virtual ~FieldLink() = default;

    DataSource* dataSource() const { return source_; }
    const QString& fieldName() const { return fieldName_; }
    Field* field() const;  // null while the data set has none of that name

    // One that is not editable looks it.
    virtual void setEditable(bool editable);

    // Writes what the user gave, if anything. A refusal is thrown, and his text stays.
    void commit();
    // Shows the field again in its place. False when there was nothing to give up.
    bool revert();

    Event<> onEnter;
    // After the value is written: on leaving, and when a row is saved with the user still here.
    Event<> onExit;
    // Every change by the user, and none that comes from the data set.
    Event<> onUserEdit;

protected:
    FieldLink(QWidget* widget, DataSource* source, QString fieldName);

    virtual void showField(const Field* field) = 0;
    virtual void writeField(Field& field) = 0;

    void refresh();
    bool acceptsInput() const;
    bool looksReadOnly() const;
    // The widget calls this on each change by the user. It is undone when the row cannot be edited.
    bool userChanged();
    // The same for a change that is written at once, and undone when it is refused.
    void userPicked();

    // False when the value is refused, and the focus must stay.
    bool leave();
    void entered(Qt::FocusReason reason);
    void left(Qt::FocusReason reason);

private:
    void hear(DataEvent event, const Field* about);
    void takeFocus();

    QWidget* widget_;
    QPointer<DataSource> source_;
    QString fieldName_;
    bool editable_ = true;
    bool modified_ = false;
    bool committing_ = false;
    bool inside_ = false;       // between onEnter and onExit
    bool editRefused_ = false;  // since the user came to this widget
};

// A Qt widget with a field link.
template <class Widget>
class Bound : public Widget, public FieldLink {
protected:
    Bound(const QString& name, DataSource* source, const QString& fieldName)
        : FieldLink(this, source, fieldName) {
        this->setObjectName(name);
    }

    bool focusNextPrevChild(bool next) override {
        return !leave() || Widget::focusNextPrevChild(next);
    }
    void focusInEvent(QFocusEvent* event) override {
        entered(event->reason());
        Widget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Widget::focusOutEvent(event);
        left(event->reason());
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Escape || !revert())
            Widget::keyPressEvent(event);
    }
};

// Gives an edit the background of one that takes no input, or its own back.
void setReadOnlyLook(QWidget* widget, bool readOnly);

}  // namespace pelvar

#include "platform/widgets/bound_widget.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// The focus only pays a visit to another window or to a menu.
bool isVisit(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

void showPagesThatHold(QWidget* widget) {
    for (QWidget* page = widget; !page->isWindow(); page = page->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()))
                tabs->setCurrentWidget(page);
}

}  // namespace

FieldLink::FieldLink(QWidget* widget, DataSource* source, QString fieldName)
    : widget_(widget), source_(source), fieldName_(std::move(fieldName)) {
    source->onDataEvent.add(widget, std::bind_front(&FieldLink::hear, this));
}

Field* FieldLink::field() const {
    return source_ && source_->dataSet() ? source_->dataSet()->findField(fieldName_) : nullptr;
}

void FieldLink::setEditable(bool editable) {
    editable_ = editable;
    refresh();
}

bool FieldLink::acceptsInput() const {
    const Field* bound = field();
    return editable_ && bound && bound->canModify();
}

bool FieldLink::looksReadOnly() const {
    const Field* bound = field();
    return !editable_ || (bound && bound->dataSet().isOpen() && !bound->canModify());
}

void FieldLink::hear(DataEvent event, const Field* about) {
    const bool mine = about && about->isNamed(fieldName_);
    if (event == DataEvent::UpdateRecord) {
        if (modified_ && !committing_) {
            commit();
            onExit();
        }
    } else if (event == DataEvent::FocusControl) {
        if (mine)
            takeFocus();
    } else {
        if (mine || !source_->isEditing())
            modified_ = false;
        refresh();
    }
}

void FieldLink::takeFocus() {
    if (!widget_->isEnabled() || widget_->isHidden())
        return;
    showPagesThatHold(widget_);
    if (widget_->isVisible())
        widget_->setFocus();
}

void FieldLink::refresh() {
    if (modified_)
        return;
    try {
        Field* bound = field();
        showField(bound && bound->dataSet().isOutOfReach(*bound) ? nullptr : bound);
    } catch (const Error&) {
        showField(nullptr);  // a name that cannot be fetched must not stop every scroll
    }
}

bool FieldLink::userChanged() {
    if (!modified_) {
        if (editRefused_) {  // he was told once: the keys that follow are dropped without a word
            refresh();
            return false;
        }
        modified_ = true;  // first, so that the start of the edit does not overwrite the change
        bool editing = false;
        editRefused_ = !guarded([&] { editing = acceptsInput() && source_->edit(); });
        if (!editing) {
            modified_ = false;
            refresh();
            return false;
        }
    }
    return guarded([this] { onUserEdit(); });
}

void FieldLink::userPicked() {
    if (userChanged())
        guarded([this] { commit(); });
    revert();
}

void FieldLink::commit() {
    if (!modified_ || committing_)
        return;
    const QScopedValueRollback committing(committing_, true);
    writeField(*field());
    revert();
}

bool FieldLink::revert() {
    const bool wasModified = std::exchange(modified_, false);
    refresh();
    return wasModified;
}

bool FieldLink::leave() {
    return guarded([this] {
        commit();
        if (std::exchange(inside_, false))
            onExit();
    });
}

void FieldLink::entered(Qt::FocusReason reason) {
    if (!isVisit(reason))
        editRefused_ = false;
    refresh();
    if (std::exchange(inside_, true) || isVisit(reason) || onEnter.isEmpty())
        return;
    later(widget_, [this] {  // a handler may open a box or move the focus on
        if (inside_)
            onEnter();
    });
}

void FieldLink::left(Qt::FocusReason reason) {
    if (isVisit(reason) || committing_)
        return;
    try {
        commit();
        if (std::exchange(inside_, false))
            onExit();
    } catch (...) {
        later(widget_, [this, error = std::current_exception()] {  // once the focus has settled
            if (modified_)
                takeFocus();
            std::rethrow_exception(error);
        });
    }
    refresh();
}

void setReadOnlyLook(QWidget* widget, bool readOnly) {
    if (widget->testAttribute(Qt::WA_SetPalette) == readOnly)
        return;
    QPalette palette;
    if (readOnly)
        palette.setBrush(QPalette::Base, palette.window());
    widget->setPalette(palette);
}

}  // namespace pelvar

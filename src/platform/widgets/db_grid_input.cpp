// The grid's keys, clicks and cell editor.
#include <QCoreApplication>

#include "platform/widgets/bound_edits.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// A cast across from the widget to its other base, which only dynamic_cast can do from a QWidget.
// A widget without a field link throws std::bad_cast.
FieldLink& linkOf(QWidget* editor) {
    return dynamic_cast<FieldLink&>(*editor);
}

// Backspace and Delete are named because their text, if they have any, is not printable. Delete
// with Ctrl never gets here, as handleKey takes it first.
bool isTyping(const QKeyEvent& key) {
    return key.matches(QKeySequence::Paste) || key.key() == Qt::Key_Backspace ||
           key.key() == Qt::Key_Delete || (!key.text().isEmpty() && key.text().front().isPrint());
}

// The keys that move to another cell even while one is being edited.
bool leavesCell(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up ||
           key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

bool DbGrid::event(QEvent* event) {
    // Accepting the override makes Qt deliver F2 as an ordinary key press instead of running a
    // shortcut. With a modifier the key is left to the window.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == QKeyCombination(Qt::Key_F2)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    // Stays true when handleKey throws, so a key whose action was refused does not go on to the
    // parent.
    bool handled = true;
    if (dataSet() && dataSet()->isOpen())
        guarded([&] { handled = handleKey(*event); });
    else
        handled = false;
    event->setAccepted(handled);
}

bool DbGrid::handleKey(const QKeyEvent& key) {
    DataSet& rows = *dataSet();
    const bool control = key.modifiers() & Qt::ControlModifier;
    // One row less than fits, so a row stays in view: 240 pixels with rows of 24 give 9. The inner
    // limit avoids a division by zero when there is no row.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) - 1);
    switch (key.key()) {
    case Qt::Key_Up: moveRows(-1); return true;
    case Qt::Key_Down: moveRows(1); return true;
    // Paging goes straight to the data set, so unlike Down it never appends a row.
    case Qt::Key_PageUp: rows.moveBy(-page); return true;
    case Qt::Key_PageDown: rows.moveBy(page); return true;
    case Qt::Key_Left: moveColumn(-1, false); return true;
    case Qt::Key_Right: moveColumn(1, false); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // QWidget's version is called on purpose. The item view's own would send Tab back to
        // keyPressEvent, and on an empty data set that would never end.
        if (control || rows.isEmpty())  // the way out of the grid
            return QWidget::focusNextPrevChild(key.key() == Qt::Key_Tab);
        moveColumn(key.key() == Qt::Key_Tab ? 1 : -1, true);
        return true;
    case Qt::Key_Home:
        control ? rows.first() : selectColumnAt(visibleColumnFrom(0, 1));
        return true;
    case Qt::Key_End:
        control ? rows.last() : selectColumnAt(visibleColumnFrom(model_->columnCount() - 1, -1));
        return true;
    case Qt::Key_Escape:
        // Left unhandled, so that a dialog around the grid can still close on Escape.
        if (!rows.isEditing())
            return false;
        rows.cancel();
        return true;
    case Qt::Key_F2: openEditor(); return true;
    }

    if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier && canEditRows()) {
        rows.insert();
    } else if (key.key() == Qt::Key_Delete && control) {
        if (canEditRows() && !rows.isEmpty() &&
            (!confirmDelete || confirm(this, "¿Borrar el registro?")))
            rows.remove();
    } else if (isTyping(key) && canEditCell()) {
        openEditor();
        // The key that opened the editor is sent on to it, or the first letter would be lost. The
        // editor may not have opened, hence the test.
        if (const std::unique_ptr<QKeyEvent> again(key.clone()); editor_)
            QCoreApplication::sendEvent(editor_, again.get());
    } else {
        return false;
    }
    return true;
}

// Looks at index itself first. With column 1 of four hidden, a search from 1 upwards gives 2, and
// one from 4 gives -1.
int DbGrid::visibleColumnFrom(int index, int step) const {
    for (; index >= 0 && index < model_->columnCount(); index += step)
        if (columns()[index].visible)
            return index;
    return -1;
}

void DbGrid::selectNextColumn() {
    const int next = visibleColumnFrom(column_ + 1, 1);
    selectColumnAt(next >= 0 ? next : visibleColumnFrom(0, 1));
}

void DbGrid::moveColumn(int step, bool wrapToNextRow) {
    if (const int next = visibleColumnFrom(column_ + step, step); next >= 0)
        return selectColumnAt(next);
    if (!wrapToNextRow)
        return;
    // Tab in the last column goes to the first visible column of the next row, and Backtab the
    // other way round. When the row does not change, the column stays too.
    const int row = dataSet()->rowIndex();
    moveRows(step);
    if (dataSet()->rowIndex() != row)
        selectColumnAt(visibleColumnFrom(step > 0 ? 0 : model_->columnCount() - 1, step));
}

void DbGrid::moveRows(int step) {
    DataSet& rows = *dataSet();
    const bool onLastRow = rows.rowIndex() == rows.shownRowCount() - 1;
    // A new row still untouched at the end is dropped by Up, and Down does nothing, so blank rows
    // do not pile up.
    if (rows.isInserting() && !rows.isModified() && onLastRow) {
        if (step < 0)
            rows.cancel();
    } else if (step > 0 && onLastRow && allowAppend && canEditRows()) {
        rows.append();
    } else {
        rows.moveBy(step);
    }
}

void DbGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex cell = indexAt(event->pos());
    if (!cell.isValid())
        return;
    // Must be worked out before goToCell, which makes the clicked cell the current one.
    const bool again = cell == currentIndex() && event->button() == Qt::LeftButton;
    // An editor still open after this holds a refused value, and the focus goes back to it.
    goToCell(cell.row(), cell.column());
    (editor_ ? editor_ : this)->setFocus();
    if (again && !columns()[column_].pickList.empty())
        guarded([this] { openEditor(); });
}

// Qt sends the second press as a double click, so a press on another cell is made up for here. The
// cell is looked up again afterwards, as the grid may have scrolled.
void DbGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const QModelIndex cell = indexAt(event->pos()); cell != currentIndex())
        mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(indexAt(event->pos()));
}

bool DbGrid::canEditRows() const {
    return !readOnly && dataSet()->canModify();
}

// Without autoEdit a cell can be edited only while the row already is. The caller must have a data
// set, which canEditRows uses unchecked.
bool DbGrid::canEditCell() const {
    const Field* field = selectedField();
    return canEditRows() && !dataSet()->isEmpty() && field && field->canModify() &&
           field->type() != Type::Blob && !columns()[column_].readOnly &&
           (source_->autoEdit || source_->isEditing());
}

void DbGrid::openEditor() {
    if (editor_ || !canEditCell())
        return;
    const GridColumn& column = columns()[column_];
    if (column.pickList.empty())
        editor_ = new DbEdit(objectName() + "Editor", source_, column.fieldName);
    else
        editor_ =
            new DbComboBox(objectName() + "Editor", source_, column.fieldName, column.pickList);

    FieldLink& link = linkOf(editor_);
    // Shared by both handlers and reset on exit, so onCellEdited comes once for a changed value
    // and not at all for a cell merely visited.
    const auto changed = std::make_shared<bool>(false);
    link.onUserEdit.add([this, &link, changed] {
        *changed = true;
        onUserEdit(*link.field());
    });
    link.onExit.add([this, &link, changed] {
        if (std::exchange(*changed, false))
            onCellEdited(*link.field());
    });
    filterEvents(editor_, editor_, [this](QObject* editor, QEvent* event) {
        // A closed editor lives on until its deletion, and its late events must not act on the
        // grid.
        return editor == editor_ && filterEditorEvent(event);
    });
    editor_->setParent(viewport());
    // Scrolling comes first, as the editor's place depends on it.
    scrollTo(currentIndex());
    placeEditor();
    setFocusPolicy(Qt::TabFocus);  // or a click on another cell would write the value twice
    editor_->show();
    editor_->setFocus(Qt::TabFocusReason);
    // The key that opened the editor then replaces the old value.
    if (auto* edit = qobject_cast<QLineEdit*>(editor_))
        edit->selectAll();
}

bool DbGrid::filterEditorEvent(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    // Gives up the cell's text only; a second Escape reaches the grid and cancels the row.
    if (key.key() == Qt::Key_Escape) {
        closeEditor();
        return true;
    }
    const bool picking =
        qobject_cast<QComboBox*>(editor_) && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down);
    if (picking || !leavesCell(key.key()))
        return false;
    // A refused value throws here, so the move is not made. After Return or Enter handleKey finds
    // nothing to do, and the grid stays on the cell.
    commitEditor();
    handleKey(key);
    return true;
}

void DbGrid::commitEditor() {
    if (!editor_)
        return;
    FieldLink& link = linkOf(editor_);
    link.commit();
    // Raised while its handlers are still there, since closeEditor clears them.
    link.onExit();
    closeEditor();
}

void DbGrid::closeEditor() {
    // Emptied first, so that a call coming back here during the steps below finds nothing to
    // close.
    QWidget* editor = std::exchange(editor_, nullptr);
    if (!editor)
        return;
    setFocusPolicy(Qt::StrongFocus);
    linkOf(editor).revert();
    // Before the focus moves, or leaving the editor could raise it once more.
    linkOf(editor).onExit.clear();
    if (window()->focusWidget() == editor)
        setFocus();
    // Frees the name for the next editor, which may open before this one is deleted.
    editor->setObjectName({});
    editor->hide();
    // Not deleted at once, because the call may come from the editor's own key event.
    editor->deleteLater();
}

}  // namespace pelvar

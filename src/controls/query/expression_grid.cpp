/*
 * Lets the user type a query as a table, one row per field, with the expression in the editable
 * column. Date cells hold text in dateFormat_, while what comes in through setExpression and goes
 * out through fields() is in the application's format. Each keystroke is written to its cell at
 * once, so fields(), check() and the append methods work from the cells without closing an editor.
 * check() puts each expression through readExpression and leads the user to the first that is
 * refused.
 */
#include "controls/query/expression_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/sql/tokenizer.h"
#include "platform/widgets/slots.h"

namespace pelvar {

// A cell always holds what its editor shows, so no button has to end the edit first.
class ExpressionGrid::Editors : public QStyledItemDelegate {
public:
    // The grid is passed as parent because a view does not take ownership of its delegate.
    explicit Editors(ExpressionGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        // textEdited is emitted for typing but not for setText, so a change made through the cell
        // does not come back here.
        onSignal(editor, &QLineEdit::textEdited, [this, editor] { grid_->commitData(editor); });
        onSignal(editor, &QWidget::customContextMenuRequested,
                 [this, editor](const QPoint& at) { grid_->onMenu(editor->mapToGlobal(at)); });
        return editor;
    }

private:
    // Enter is the dialog's.
    bool eventFilter(QObject* editor, QEvent* event) override {
        // Returning false for Enter keeps the base class from taking it as the end of the edit.
        return !isEnterPress(event) && QStyledItemDelegate::eventFilter(editor, event);
    }

    ExpressionGrid* grid_;
};

ExpressionGrid::ExpressionGrid(const QString& name, const std::vector<TArCampos>& fields,
                               bool detailed)
    : QTableWidget(int(fields.size()), detailed ? FieldColumn + 1 : ExpressionColumn + 1),
      fields_(fields),
      detailed_(detailed),
      dateFormat_(formats::shortDate()) {
    setObjectName(name);
    setHorizontalHeaderLabels({"DESCRIPCION", "EXPRESION QBE", "TIPO", "CAMPO"});
    for (int row = 0; row < rowCount(); ++row) {
        const TArCampos& field = fields[row];
        // In column order. The expression is left blank for setExpression, which needs its cell to
        // exist already.
        const QString texts[] = {
            field.lStDescCampo, {}, QChar(char(field.lStTipoCampo)), field.lStNombCampo};
        for (int column = 0; column < columnCount(); ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            if (column != ExpressionColumn)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            setItem(row, column, cell);
        }
        item(row, DescriptionColumn)->setBackground(palette().button());
        item(row, DescriptionColumn)->setToolTip(field.lStDescCampo);
        setExpression(row, field.lStValoCampo);
    }

    setItemDelegate(new Editors(this));
    setEditTriggers(AnyKeyPressed | EditKeyPressed | SelectedClicked);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    resizeColumnsToContents();
    horizontalHeader()->setSectionResizeMode(ExpressionColumn, QHeaderView::Stretch);
    setCurrentCell(0, ExpressionColumn);

    setContextMenuPolicy(Qt::CustomContextMenu);
    onSignal(this, &QWidget::customContextMenuRequested,
             [this](const QPoint& at) { onMenu(viewport()->mapToGlobal(at)); });
}

std::vector<TArCampos> ExpressionGrid::fields() const {
    std::vector<TArCampos> typed = fields_;
    for (int row = 0; row < rowCount(); ++row) {
        const QString text = item(row, ExpressionColumn)->text();
        // readExpression takes dates in the application's format, whatever pattern the grid shows.
        typed[row].lStValoCampo =
            isDate(row) ? withDateFormat(text, dateFormat_, formats::shortDate()) : text;
    }
    return typed;
}

void ExpressionGrid::setExpression(int row, const QString& text) {
    QString shown = text;
    // Without an expression, a date row shows its pattern in a detailed grid and nothing in a
    // plain one; isEmptyExpression treats the two alike.
    if (isDate(row) && (text.trimmed().isEmpty() || isDatePlaceholder(text)))
        shown = detailed_ ? dateFormat_ : QString();
    else if (isDate(row))
        shown = withDateFormat(text, formats::shortDate(), dateFormat_);
    item(row, ExpressionColumn)->setText(shown);
}

void ExpressionGrid::clearExpressions() {
    for (int row = 0; row < rowCount(); ++row)
        setExpression(row, {});
}

void ExpressionGrid::setDateFormat(const QString& pattern) {
    // Must be read before dateFormat_ changes, while the cells still match the old pattern;
    // afterwards their dates would be parsed with the wrong one.
    const std::vector<TArCampos> typed = fields();
    dateFormat_ = pattern;
    for (int row = 0; row < rowCount(); ++row)
        setExpression(row, typed[row].lStValoCampo);
}

// The field as it was given to the grid: its lStValoCampo is the initial one, and what has been
// typed since is in selectedText(). Null while no row is current.
const TArCampos* ExpressionGrid::selectedField() const {
    return currentRow() < 0 ? nullptr : &fields_[currentRow()];
}

QString ExpressionGrid::selectedText() const {
    const int row = currentRow();
    const QString text = row < 0 ? QString() : item(row, ExpressionColumn)->text();
    // An untouched pattern counts as no text, so that appending does not add to "dd/MM/yyyy".
    return row >= 0 && isDate(row) && isDatePlaceholder(text) ? QString() : text;
}

void ExpressionGrid::replaceSelected(const QString& text) {
    // With no current row, item() finds no cell and nothing changes.
    QTableWidgetItem* cell = item(currentRow(), ExpressionColumn);
    if (!cell)
        return;
    cell->setText(text);
    setCurrentItem(cell);
    if (state() != EditingState)
        editItem(cell);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
        editor->setFocus();
        // Puts the cursor after the text with nothing selected; with the text selected, the next
        // key would replace what was just written.
        editor->end(false);
    }
}

void ExpressionGrid::appendToSelected(const QString& text) {
    replaceSelected(selectedText() + text);
}

void ExpressionGrid::appendDate(DateTime date) {
    const QString before = selectedText().trimmed(), written = formats::date(date, dateFormat_);
    // Alone, a date needs no quotes; after ">" it gives "> '12/05/2024'" with the pattern
    // dd/MM/yyyy.
    replaceSelected(before.isEmpty() ? written : before + ' ' + sql::quote(written));
}

void ExpressionGrid::search(const QString& text) {
    for (int row = 0; row < rowCount() && !text.isEmpty(); ++row) {
        if (containsWord(fields_[row].lStDescCampo, text)) {
            setCurrentCell(row, ExpressionColumn);
            scrollToItem(currentItem(), PositionAtTop);
            return;
        }
    }
    // Nothing is found, so that what he types next goes into no field that he did not choose.
    setCurrentIndex({});
    clearSelection();
}

void ExpressionGrid::check() {
    // fields() follows the order of the rows, so `row` is the one being read when the exception
    // arrives.
    for (int row = 0; const TArCampos& field : fields()) {
        try {
            readExpression(field);
        } catch (const Error&) {
            // Every tab widget on the way up turns to the page that holds this grid.
            for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(outer))
                    for (int page = 0; page < tabs->count(); ++page)
                        if (tabs->widget(page)->isAncestorOf(this))
                            tabs->setCurrentIndex(page);
            setCurrentCell(row, ExpressionColumn);
            setFocus();
            throw;
        }
        ++row;
    }
}

void ExpressionGrid::keyPressEvent(QKeyEvent* event) {
    if (isEnterPress(event))
        return event->ignore();  // it accepts the dialog
    // Moves before the base class sees the key, so that the key opens the editor of the
    // expression, as descriptions cannot be edited.
    if (currentColumn() == DescriptionColumn && !event->text().isEmpty())
        setCurrentCell(currentRow(), ExpressionColumn);
    // Through setExpression, a date row of a detailed grid gets its pattern back instead of
    // staying blank.
    if (event->key() == Qt::Key_Delete && currentColumn() == ExpressionColumn)
        return setExpression(currentRow(), {});
    QTableWidget::keyPressEvent(event);
}

}  // namespace pelvar

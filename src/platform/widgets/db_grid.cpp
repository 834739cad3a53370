// Columns, painting and keeping in step with the data set.
#include "platform/widgets/db_grid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include "platform/core/text.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

constexpr int kCellPadding = 4;

// In characters. A text field of size 12 gets 13, and one of size 80, or of no known size, gets
// 30. Without a field the result is 0, so that the title alone decides the column's width.
int usualWidthOf(const Field* field) {
    if (!field)
        return 0;
    if (isText(field->type()))
        return field->size() > 0 ? std::min(field->size() + 1, 30) : 30;
    if (field->isMoney())
        return 14;
    return field->type() == Type::Int16 ? 5 : 10;
}

// What QPainter::drawText lays out otherwise: tabs, line breaks and the marks of length variants,
// and trailing blanks, which the width that tells whether to elide counts.
bool isPlainLine(const QString& text) {
    return !text.endsWith(' ') && std::ranges::none_of(text, [](QChar letter) {
        return letter.unicode() < 0x20 || letter.unicode() == 0x9c ||
               letter == QChar::LineSeparator || letter == QChar::ParagraphSeparator;
    });
}

}  // namespace

// The text is laid out once, and that layout gives both the width to test and the glyphs to draw.
// What this short way does not cover goes to drawText: text that is not a plain line, a painter
// that is not left to right, and text wider than the room.
void writeCellText(QPainter& painter, const QRect& room, Qt::Alignment alignment,
                   const QString& text) {
    if (text.isEmpty())
        return;
    const auto qtsOwnWay = [&] {
        painter.drawText(
            room, int(alignment) | Qt::TextSingleLine,
            QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, room.width()));
    };
    if (!isPlainLine(text) || painter.layoutDirection() != Qt::LeftToRight)
        return qtsOwnWay();
    QTextLayout layout(text, painter.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    // Keeps the shaped glyphs after endLayout, so that drawing the line does not shape the text
    // again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);  // as drawText lays out a line that does not wrap
    line.setPosition({0, 0});
    layout.endLayout();
    const qreal width = line.naturalTextWidth();
    if (width > room.width())
        return qtsOwnWay();

    // Placed and clipped as drawText places and clips it.
    const QRectF box(room);
    const qreal height = line.ascent() + line.descent();
    const qreal advance = line.horizontalAdvance();
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = box.height() - height;
    else if (alignment & Qt::AlignVCenter)
        top = (box.height() - height) / 2;
    qreal boundsLeft = 0;
    qreal left = 0;
    if (alignment & Qt::AlignRight) {
        boundsLeft = box.width() - width;
        left = box.width() - advance;
    } else if (alignment & Qt::AlignHCenter) {
        boundsLeft = (box.width() - width) / 2;
        left = (box.width() - advance) / 2;
    }
    // Saving, clipping and restoring the painter is left out when the text lies wholly inside the
    // box. The clip is intersected with the one already set, so it never widens what the view lets
    // be painted.
    const bool clip = !box.contains(QRectF(box.x() + boundsLeft, box.y() + top, width, height));
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, {box.x() + left, box.y() + top});
    if (clip)
        painter.restore();
}

// Paints a cell from the grid's own state, not from the option's: the model's text, the colours of
// cellColors, which a subclass may override, and the focus frame at column_.
class DbGrid::Painter : public QAbstractItemDelegate {
public:
    explicit Painter(DbGrid* grid) : QAbstractItemDelegate(grid), grid_(*grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const GridModel& model = *grid_.model_;
        const bool currentRow = index.row() == grid_.currentIndex().row();
        const CellColors colors =
            grid_.cellColors(index.row(), model.columns()[index.column()], currentRow);
        painter->fillRect(option.rect, colors.background);
        painter->setPen(colors.text);

        writeCellText(*painter, option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0),
                      model.alignment(index.column()), model.text(index.row(), index.column()));
        if (currentRow && index.column() == grid_.column_ && grid_.hasFocus())
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));

        // The grid's lines right of the cell and below it, in the room that the view leaves for
        // them. The view's own are drawn with a pen, which the painter fills scan line by scan
        // line, handing a column's long line to other threads and waiting for them at every
        // paint; a filled rectangle is written at once.
        const QRect cell = option.rect;
        // One pixel taller than the cell, to fill the corner where the two lines meet.
        painter->fillRect(QRect(cell.right() + 1, cell.top(), 1, cell.height() + 1),
                          grid_.gridColor_);
        painter->fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width(), 1), grid_.gridColor_);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return option.fontMetrics.size(Qt::TextSingleLine, index.data().toString())
            .grownBy({kCellPadding + 1, 0, kCellPadding + 1, 0});
    }

private:
    DbGrid& grid_;
};

// The model and the delegate are children of the grid. The call of hear at the end takes up the
// fields and the row of a data set that was there before the grid.
DbGrid::DbGrid(const QString& name, DataSource* source)
    : source_(source), model_(new GridModel(source, this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new Painter(this));
    // Qt's own cell editing stays off; openEditor lays a bound widget over the cell instead.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setCornerButtonEnabled(false);
    setGridStyle(Qt::NoPen);  // the cells draw the lines, in the room that the view leaves
    setHorizontalScrollMode(ScrollPerPixel);
    // followDataSet scrolls to the current cell itself, once the scroll range is up to date.
    setAutoScroll(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * kCellPadding);
    verticalHeader()->setFixedWidth(verticalHeader()->defaultSectionSize());
    onSignal(horizontalHeader(), &QHeaderView::sectionResized, [this] { placeEditor(); });

    source->onDataEvent.add(this, std::bind_front(&DbGrid::hear, this));
    hear(DataEvent::LayoutChanged, nullptr);
}

// The editor goes first, and text not yet written is given up with it. From here on followFields
// leaves the columns alone. Clearing fits_ has every visible column measured again, even one whose
// width the user had set.
void DbGrid::setColumns(std::vector<GridColumn> columns) {
    closeEditor();
    ownColumns_ = true;
    model_->setColumns(std::move(columns));
    fits_.clear();
    hear(DataEvent::LayoutChanged, nullptr);
}

// On a grid that so far showed the visible fields, those columns become its own and the new one
// comes after them.
void DbGrid::addColumn(GridColumn column) {
    std::vector<GridColumn> all = columns();
    all.push_back(std::move(column));
    setColumns(std::move(all));
}

int DbGrid::indexOfColumn(const QString& fieldName) const {
    for (int index = 0; index < std::ssize(columns()); ++index)
        if (sameName(columns()[index].fieldName, fieldName))
            return index;
    return -1;
}

// An index out of range throws. The characters of a fit are otherwise never negative, so -1 forces
// a new measuring; a width set by the user still stays.
void DbGrid::changeColumn(int index, const std::function<void(GridColumn&)>& change) {
    change(model_->columns().at(index));
    fits_.at(index).characters = -1;  // its choices may be others
    fitColumn(index);
    viewport()->update();
}

// The current row's highlight goes before a column's own colour. The row is unused here and is
// meant for overrides.
DbGrid::CellColors DbGrid::cellColors(int, const GridColumn& column, bool currentRow) const {
    if (currentRow)
        return {palette().highlight().color(), palette().highlightedText().color()};
    return {column.color.isValid() ? column.color : palette().base().color(),
            palette().text().color()};
}

void DbGrid::hear(DataEvent event, Field* field) {
    if (event == DataEvent::UpdateRecord)
        return;
    if (event == DataEvent::FocusControl) {
        // While a cell is being edited the focus is in the editor and not in the grid, so the
        // column does not change under it.
        if (const int index = indexOfColumn(field->name()); index >= 0 && hasFocus())
            selectColumnAt(index);
        return;
    }
    if (event == DataEvent::LayoutChanged)
        followFields();
    // The editor belongs to one row and to one edit of it. The StateChanged that starts an edit
    // must leave it open, since the user's first change in the editor may be what caused it.
    if (event == DataEvent::Scrolled || (event == DataEvent::StateChanged && !source_->isEditing()))
        closeEditor();
    followDataSet(event == DataEvent::Scrolled);
}

void DbGrid::followFields() {
    if (!ownColumns_ && dataSet()) {
        std::vector<GridColumn> visible;
        for (const auto& field : dataSet()->fields())
            if (field->isVisible())
                visible.push_back({field->name()});
        // Compared by name and in order, so a data set reopened with the same fields keeps its
        // columns and their widths.
        if (!std::ranges::equal(visible, columns(), {}, &GridColumn::fieldName,
                                &GridColumn::fieldName)) {
            model_->setColumns(std::move(visible));
            fits_.clear();
        }
    }
    // An added entry has width 0, which marks a column not measured yet.
    fits_.resize(columns().size());
    for (int index = 0; index < std::ssize(columns()); ++index)
        fitColumn(index);
    horizontalHeader()->viewport()->update();
}

void DbGrid::fitColumn(int index) {
    const GridColumn& column = columns()[index];
    // Comes before the width is compared: Qt gives 0 as the width of a hidden column, which would
    // pass for a width set by the user.
    setColumnHidden(index, !column.visible);
    Fit& fit = fits_[index];
    if (!column.visible || (fit.width != 0 && fit.width != columnWidth(index)))
        return;
    const int characters = column.width > 0 ? column.width : usualWidthOf(model_->field(index));
    const QString title = model_->title(index);
    if (fit.width != 0 && fit.characters == characters && fit.title == title)
        return;

    const QFontMetrics metrics = fontMetrics();
    // With a zero 7 pixels wide, 10 characters need 70; a title of 80 wins, and the padding makes
    // it 96. A longer text in the pick list widens the column further.
    int width =
        std::max(metrics.horizontalAdvance('0') * characters, metrics.horizontalAdvance(title));
    for (const Choice& choice : column.pickList)
        width = std::max(width, metrics.horizontalAdvance(choice.text));
    fit = {width + 4 * kCellPadding, characters, title};
    setColumnWidth(index, fit.width);
}

// Takes the view to the data set's row and never the other way. following_ tells currentChanged
// that the move comes from here; otherwise it would send the data set to the cell again.
void DbGrid::followDataSet(bool onlyTheCursorMoved) {
    const QScopedValueRollback following(following_, true);
    const QModelIndex before = currentIndex();
    const int rowsBefore = model_->rowCount();
    model_->recount();
    // With no columns the upper limit is -1, and column_ becomes 0, so it is never negative after
    // this.
    column_ = std::max(0, std::min(column_, model_->columnCount() - 1));
    const QModelIndex cell = model_->index(dataSet() ? dataSet()->rowIndex() : -1, column_);
    // The recount may itself have changed the current index, so the cell is compared with the one
    // before it and the one after it.
    if (cell != before || cell != currentIndex()) {
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        if (cell.isValid() && isVisible()) {
            updateGeometries();  // the scroll range must already hold a row just added
            scrollTo(cell);      // which repaints what it brings into view
        }
    }
    if (onlyTheCursorMoved && model_->rowCount() == rowsBefore) {
        // Only the row that the cursor leaves and the one it reaches look different.
        updateRow(before.row());
        updateRow(cell.row());
    } else {
        viewport()->update();
        verticalHeader()->viewport()->update();
    }
}

// An invalid index has row -1, and there is nothing to repaint for it.
void DbGrid::updateRow(int row) {
    if (row < 0)
        return;
    const int top = rowViewportPosition(row);
    viewport()->update(0, top, viewport()->width(), rowHeight(row));
    verticalHeader()->viewport()->update(0, top, verticalHeader()->width(), rowHeight(row));
}

// A move made by the view itself, not by followDataSet, is passed on to the data set.
void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!following_ && current.isValid())
        goToCell(current.row(), current.column());
}

// A refused value throws out of commitEditor before the data set moves and before column_ changes.
// followDataSet stands outside the guarded part to put the view's current cell back where the data
// set is.
void DbGrid::goToCell(int row, int column) {
    guarded([&] {
        commitEditor();
        dataSet()->moveTo(row);
        column_ = column;
    });
    followDataSet();
}

void DbGrid::selectColumnAt(int index) {
    commitEditor();
    // May be -1 when no column is visible; followDataSet brings it back into range.
    column_ = index;
    followDataSet();
    // Without rows there is no cell to scroll to, so the header's position brings the column into
    // view. It is in pixels, as the scroll bar is.
    if (model_->rowCount() == 0)
        horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(column_));
}

void DbGrid::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Asked for once, before the cells are painted, because the delegate reads it for every cell.
    gridColor_ =
        QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QTableView::paintEvent(event);
}

// A hidden grid places its headers and scroll bars when it is shown: measuring every column's
// title for them would be much of the opening of a screen whose grid is behind its form.
void DbGrid::updateGeometries() {
    if (!isVisible()) {
        geometriesPending_ = true;
        return;
    }
    QTableView::updateGeometries();
    placeEditor();
}

void DbGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // The flag is cleared as it is read, so a grid with nothing put off does no extra work.
    if (std::exchange(geometriesPending_, false))
        updateGeometries();
}

// visualRect is in the viewport's coordinates, and the viewport is the editor's parent. Called
// whenever a column's width or the grid's geometry changes.
void DbGrid::placeEditor() {
    if (editor_)
        editor_->setGeometry(visualRect(currentIndex()));
}

}  // namespace pelvar

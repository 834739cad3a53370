/*
 * Feeds a view with the rows of a data set, looking up each cell's field and text when the view
 * asks for them. The row count is the exception: rowCount answers from rows_, which recount alone
 * changes, so the view learns of added or removed rows only when recount is called. Columns find
 * their fields by name, and the vertical header marks the data set's current row with an icon for
 * its state.
 */
#include "platform/widgets/grid_model.h"

#include <QFont>

#include "platform/core/error.h"
#include "platform/widgets/icons.h"

namespace pelvar {
namespace {

QVariant linkLook(int role) {
    if (role == Qt::ForegroundRole)
        return QColor(Qt::blue);
    QFont font;
    font.setBold(true);
    font.setUnderline(true);
    return role == Qt::FontRole ? font : QVariant();
}

}  // namespace

GridModel::GridModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent),
      source_(source),
      browsing_(picture("fila")),
      editing_(picture("editar")),
      inserting_(picture("agregar")) {}

void GridModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    // Zero is only a first guess that field() checks before use. The sizes must match, since both
    // vectors are indexed by column.
    fieldPlaces_.assign(columns_.size(), 0);
    endResetModel();
}

Field* GridModel::field(int column) const {
    if (!dataSet() || column < 0 || column >= columnCount())
        return nullptr;
    const auto& fields = dataSet()->fields();
    const auto isWanted = [&](const auto& f) { return f->isNamed(columns_[column].fieldName); };
    // A reference, so that a new place is remembered. If the field is fourth, the first call
    // searches and stores 3, and later calls hit at once until the fields change. A missing field
    // stores the size of the list, which yields null and a new search next time.
    size_t& place = fieldPlaces_[column];
    if (place >= fields.size() || !isWanted(fields[place]))
        place = std::ranges::find_if(fields, isWanted) - fields.begin();
    return place < fields.size() ? fields[place].get() : nullptr;
}

QString GridModel::title(int column) const {
    if (!columns_[column].title.isEmpty())
        return columns_[column].title;
    return field(column) ? field(column)->label() : columns_[column].fieldName;
}

QString GridModel::text(int row, int column) const {
    const Field* shown = field(column);
    if (!shown || row >= dataSet()->shownRowCount())  // rows may go while controls are disabled
        return {};
    try {
        // The field takes no row argument, so the peek is kept in a named variable that lasts
        // until the text has been read.
        const auto peeking = dataSet()->peek(row);
        if (dataSet()->isOutOfReach(*shown))
            return {};
        QString text = shown->displayText();
        // The stored text is trimmed for the comparison, so "A " finds the code "A". A code that
        // is not in the list is shown as it is.
        for (const Choice& choice : columns_[column].pickList)
            if (choice.code == text.trimmed())
                return choice.text;
        // Cutting first bounds the work on a long memo; simplified() then folds its line breaks
        // into single spaces.
        return shown->type() == Type::Memo ? text.left(200).simplified() : text;
    } catch (const Error&) {
        return {};  // painting is no time for a message box
    }
}

Qt::Alignment GridModel::alignment(int column) const {
    const Field* shown = field(column);
    return Qt::AlignVCenter | (shown && isNumber(shown->type()) ? Qt::AlignRight : Qt::AlignLeft);
}

void GridModel::recount() {
    const int rows = dataSet() ? dataSet()->shownRowCount() : 0;
    // Qt wants the range announced before the count changes. Going from 5 rows to 8 inserts 5 to
    // 7, and back again removes 5 to 7. Changes are always reported at the end of the table, and
    // an equal count reports nothing.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so any valid parent has zero rows.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(alignment(index.column()));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return title(section);
        return columns_[section].titleIsLink ? linkLook(role) : QVariant();
    }
    if (role != Qt::DecorationRole || !dataSet() || section != dataSet()->rowIndex())
        return {};
    // Inserting is tested first, so it wins if the data set reports editing as well.
    return dataSet()->isInserting() ? inserting_ : dataSet()->isEditing() ? editing_ : browsing_;
}

}  // namespace pelvar

// The rows of a data set as a table model. It holds no cell: each is read when it is asked for.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include "platform/widgets/bound_choices.h"

namespace pelvar {

struct GridColumn {
    QString fieldName;
    QString title;     // the field's label, when empty
    int width = 0;     // in characters; 0 for what suits the field
    Choices pickList;  // the cell shows the text of the stored code
    bool readOnly = false;
    bool visible = true;
    QColor color;
    bool titleIsLink = false;
};

class GridModel : public QAbstractTableModel {
public:
    GridModel(DataSource* source, QObject* parent);

    DataSet* dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    std::vector<GridColumn>& columns() { return columns_; }
    const std::vector<GridColumn>& columns() const { return columns_; }
    void setColumns(std::vector<GridColumn> columns);
    Field* field(int column) const;
    QString title(int column) const;
    QString text(int row, int column) const;
    Qt::Alignment alignment(int column) const;

    // Catches up with the number of rows that the data set has now.
    void recount();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QPointer<DataSource> source_;
    std::vector<GridColumn> columns_;
    mutable std::vector<size_t> fieldPlaces_;  // where each column's field was last found
    int rows_ = 0;
    QIcon browsing_, editing_, inserting_;
};

}  // namespace pelvar

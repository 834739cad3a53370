// The list of a form's saved queries in the query dialog: it saves what the field grid and the sort
// list hold, and loads a query back into them.
#pragma once

#include <QGroupBox>

#include "controls/query/expression_grid.h"
#include "controls/query/saved_queries.h"
#include "controls/query/sort_list.h"

class QListWidgetItem;

namespace pelvar {

class QueryHistory : public QGroupBox {
public:
    QueryHistory(const QString& formName, ExpressionGrid& grid, SortList& sortList);

private:
    void addItem(const QString& name);
    void VisualizaConsulta(QListWidgetItem* item);
    void step(int rows);
    void save();
    void removeCurrent();
    void renamed(QListWidgetItem* item);

    SavedQueries queries_;
    ExpressionGrid& grid_;
    SortList& sortList_;
    QListWidget* LstVwConsulta;
};

}  // namespace pelvar

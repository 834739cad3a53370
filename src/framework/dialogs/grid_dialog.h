// A dialog that only lists the rows of a data set.
#pragma once

#include "platform/widgets/grid_model.h"

namespace pelvar {

struct GridDialog {
    QString name;
    QString caption;
    QString gridName;
    std::vector<GridColumn> columns;

    void show(QWidget* parent, DataSet& rows) const;
};

}  // namespace pelvar

// Copies chosen fields of a data set to a new Access database, whose one table has its name.
#pragma once

#include "export/row_walk.h"

namespace pelvar {

class TVxAccessExport {
public:
    explicit TVxAccessExport(QWidget* owner = nullptr) : owner_(owner) {}

    DataSet* Dataset = nullptr;
    QStringList Campos;  // calculated fields among them are left out

    // Asks for the file. Leaves the data set on its first row.
    void ExportarDataSet() const;

private:
    QWidget* owner_;
};

}  // namespace pelvar

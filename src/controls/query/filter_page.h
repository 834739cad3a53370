// The query dialog's page of contract and employee filters.
#pragma once

#include "controls/query/expression_grid.h"
#include "controls/query/personnel_filters.h"

class QCheckBox;

namespace pelvar {

class FilterPage : public QWidget {
public:
    FilterPage(const PersonnelFilters& filters, bool offersContract, bool offersEmployee);

    std::vector<ExpressionGrid*> grids() const { return {contract_.grid, employee_.grid}; }
    PersonnelFilters filters() const;
    bool isAnyBoxChecked() const;
    void clear();

private:
    struct Table {
        QCheckBox* inUse;
        ExpressionGrid* grid;
    };

    static Table tableFor(const TableFilter& filter, const QString& name);

    std::vector<QCheckBox*> statuses_;  // in the order of kContractStatuses
    Table contract_;
    Table employee_;
};

}  // namespace pelvar

// The query-by-example dialog, in which the user states criteria field by field.
#pragma once

#include "controls/query/personnel_filters.h"

class QWidget;

namespace pelvar {

struct QueryRequest {
    // Both receive what the user typed, when he accepts.
    std::vector<TArCampos>& fields;
    PersonnelFilters& filters;

    QString qualifier;        // for the fields that have none
    bool clauswhere = false;  // the statement has no WHERE yet
    bool restricted = false;  // a query without criteria is refused
    bool offersContractFilter = false;
    bool offersEmployeeFilter = false;
};

// The criteria, as AsignarSQL writes them; nothing when the user cancels.
std::optional<QString> FboGn_LlamarQBE(QWidget* form, const QueryRequest& request);

}  // namespace pelvar

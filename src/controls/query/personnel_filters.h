// The second page of a query: filters on the contract and on the employee of each row.
#pragma once

#include <QStringList>

#include "controls/query/expression.h"

namespace pelvar {

struct ContractStatus {
    char letter;
    const char* caption;
};

inline constexpr ContractStatus kContractStatuses[] = {{'A', "Activos"},
                                                       {'I', "Inactivos"},
                                                       {'P', "Pensionados"},
                                                       {'J', "Jubilados"},
                                                       {'B', "Beneficiarios"}};

// The columns of one table that can be filtered, each with what was typed for it.
struct TableFilter {
    QString table;
    std::vector<TArCampos> columns;

    bool inUse() const;
    // One per column that has an expression. Throws for one that is refused.
    QStringList conditions() const;
};

struct PersonnelFilters {
    PersonnelFilters();

    QString FStValorIndicador;  // letters of kContractStatuses
    TableFilter contract;
    TableFilter employee;

    bool restrictsContract() const { return contract.inUse() || !FStValorIndicador.isEmpty(); }
    bool inUse() const { return restrictsContract() || employee.inUse(); }
    // Those of the contract's columns, and the one on its status.
    QStringList contractConditions() const;
};

}  // namespace pelvar

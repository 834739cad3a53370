// What follows from giving a row its employee and contract: the contract's attributes, the state
// it starts in, its period and its days.
#pragma once

#include "vacation/rules/rule_context.h"

namespace pelvar {

class ContractChoice {
public:
    explicit ContractChoice(RuleContext& context) : context_(context), row_(context.row) {}

    // A row enters insert or edit state.
    void begin();

    // For cod_empl and nro_cont.
    void GeneralValidate(const Field& field);
    void employeeChanged();
    void contractChanged();
    // For COD_GPRO.
    void validateGroup();

    // Copies the attributes of the row's contract into the row.
    void QryEmpleadoAfterOpen();

private:
    void takeFirstContract();
    void clearComputedValues();
    void VerificarParametros();

    RuleContext& context_;
    const VacationRow& row_;
    Value contractHolder_;  // the employee whose contract nro_cont names
};

}  // namespace pelvar

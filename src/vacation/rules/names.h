// The names behind a row's codes. They are asked for while the grid paints, also in the middle of
// a rule, so they share no data set with the rules and each is fetched only once.
#pragma once

#include <unordered_map>

#include "vacation/rules/queries.h"
#include "vacation/rules/vacation_row.h"

namespace pelvar {

class RowNames {
public:
    RowNames(const VacationRow& row, VacationQueries& queries);

    // Writes the name fields, and the hire date, of the row being read.
    void fill();
    void forget();

private:
    struct KeyHash {
        size_t operator()(const ValueList& key) const;
    };
    template <class T>
    using ByKey = std::unordered_map<ValueList, T, KeyHash>;

    struct Employee {
        Value givenNames;
        Value surnames;
        Value internalCode;
        std::vector<std::pair<QString, Value>> hireDates;  // by contract
    };

    void CalcularNombreEmpleado();
    const Employee& employee(const Value& code);
    void rememberEmployees(const DataSet& contracts);
    Value nameOf(RuleQuery& query, const char* column, const ValueList& key);
    Value remembered(const RuleQuery& query, const ValueList& key,
                     const std::function<Value()>& fetch);
    void fillBankNames();

    const VacationRow& row_;
    VacationQueries& queries_;
    RuleQuery groupName_;
    RuleQuery oneEmployee_;
    RuleQuery allEmployees_;

    std::unordered_map<const RuleQuery*, ByKey<Value>> names_;
    ByKey<Employee> employees_;
    std::unordered_map<int, int> employeesFetched_;  // one by one, per company
};

}  // namespace pelvar

/*
 * Fills the calculated name fields of the current vacation row, asking the server only for what is
 * not yet remembered. Simple codes go through nameOf to remembered, which keeps one answer per
 * query and key. Employees have a memory of their own, since one entry gives names, internal code
 * and hire dates. What is remembered stays until forget is called, so a name changed on the server
 * shows only after that.
 */
#include "vacation/rules/names.h"

namespace pelvar {
namespace {

// The left join gives one row per contract and keeps an employee who has none. The text ends in
// its WHERE so that the constructor can add the condition for a single employee.
constexpr char kEmployeesOfCompany[] =
    "SELECT E.COD_EMPL, E.NOM_EMPL, E.APE_EMPL, E.COD_INTE, C.NRO_CONT, C.FEC_INGR FROM BI_EMPLE E "
    "LEFT JOIN NM_CONTR C ON C.COD_EMPR = E.COD_EMPR AND C.COD_EMPL = E.COD_EMPL "
    "WHERE E.COD_EMPR = :P_COD_EMPR";

// Whoever has needed this many employees is paging or printing, and is better served by one
// fetch of them all.
constexpr int kEmployeesFetchedSingly = 100;

constexpr char kBankEntityType[] = "BAN";

Value joined(const Value& first, const Value& second) {
    // An employee who is not found thus leaves the name null instead of a lone blank.
    if (first.isNull() && second.isNull())
        return {};
    return first.toString().trimmed() + ' ' + second.toString().trimmed();
}

}  // namespace

RowNames::RowNames(const VacationRow& row, VacationQueries& queries)
    : row_(row),
      queries_(queries),
      groupName_(queries.home, "QryNombreGprot", "DtsPNmGprot", "PSMCOD_EMPR PSMCOD_GPRO"),
      oneEmployee_(queries.home, "QryNombreEmpleado", kGenericProvider),
      allEmployees_(queries.home, "QryNombresEmpleados", kGenericProvider) {
    oneEmployee_.SetCommandText(QString(kEmployeesOfCompany) + " AND E.COD_EMPL = :P_COD_EMPL");
    allEmployees_.SetCommandText(kEmployeesOfCompany);
}

size_t RowNames::KeyHash::operator()(const ValueList& key) const {
    size_t hash = 0;
    // Equal keys must hash alike, so a number is hashed as a double, whether it came as 7 or 7.0.
    // The running hash seeds each step, which makes the order of the parts count.
    for (const Value& part : key)
        hash = part.isNumber() ? qHashMulti(hash, part.toDouble()) : qHash(part.toString(), hash);
    return hash;
}

void RowNames::forget() {
    names_.clear();
    employees_.clear();
    // The counts must restart too: once past the limit they would never equal it again, and the
    // fetch of all employees would not recur.
    employeesFetched_.clear();
}

void RowNames::fill() {
    const Value company = row_.cod_empr.value();
    const auto codeName = [&](RuleQuery& query, const char* column, const Field& code) {
        return nameOf(query, column, {company, code.value()});
    };
    CalcularNombreEmpleado();
    row_.DtfNmbCcos.set(codeName(queries_.QryGnCcost, "NOM_CCOS", row_.cod_ccos));
    row_.DtfNmbCarg.set(codeName(queries_.QryBiCargo, "NOM_CARG", row_.cod_carg));
    row_.DtfNmbTnom.set(codeName(queries_.QryNmTnomi, "NOM_TNOM", row_.cod_tnom));
    row_.DtfNmbGpro.set(codeName(groupName_, "NOM_GPRO", row_.cod_gpro));
    row_.DtfNmbCenp.set(codeName(queries_.QryNmCentp, "NOM_CENP", row_.cod_cenp));
    row_.DtfNmbNive.set(
        nameOf(queries_.QryNivel, "NOM_NIVE",
               {company, row_.rmt_nive.value(), row_.cod_arbo.value(), row_.ide_arbo.value()}));
    if (!row_.cod_reem.isNull()) {
        const Employee& replacement = employee(row_.cod_reem.value());
        row_.DtfNomReem.set(joined(replacement.givenNames, replacement.surnames));
    }
    fillBankNames();
}

void RowNames::CalcularNombreEmpleado() {
    if (row_.cod_empl.isNull())
        return;
    const Employee& found = employee(row_.cod_empl.value());
    row_.DtfNmbEmpleado.set(joined(found.surnames, found.givenNames));
    row_.DtfNmbEmple.set(found.givenNames);
    row_.DtfApeEmple.set(found.surnames);
    row_.DtfCodInte.set(found.internalCode);
    // Hire dates belong to contracts, so the row's own contract picks one; without a match
    // DtfFecIngre is not written.
    for (const auto& [contract, hired] : found.hireDates)
        if (contract == row_.nro_cont.asString().trimmed())
            row_.DtfFecIngre.set(hired);
}

const RowNames::Employee& RowNames::employee(const Value& code) {
    const ValueList key{row_.cod_empr.value(), code};
    if (!employees_.contains(key)) {
        // The test is for equality: the first 99 misses in a company fetch one employee each, the
        // 100th fetches them all, and a later miss is again fetched singly.
        RuleQuery& contracts = ++employeesFetched_[row_.cod_empr.asInt()] == kEmployeesFetchedSingly
                                   ? allEmployees_.fetch({key.front()})
                                   : oneEmployee_.fetch(key);
        rememberEmployees(contracts);
        contracts.close();
    }
    // An employee whom the server did not return gets an empty entry here, so he is not asked for
    // again.
    return employees_[key];
}

void RowNames::rememberEmployees(const DataSet& contracts) {
    const Value company = row_.cod_empr.value();
    const Field& code = contracts["COD_EMPL"];
    const Field& givenNames = contracts["NOM_EMPL"];
    const Field& surnames = contracts["APE_EMPL"];
    const Field& internalCode = contracts["COD_INTE"];
    const Field& contract = contracts["NRO_CONT"];
    const Field& hired = contracts["FEC_INGR"];
    contracts.forEachRow([&] {
        // The first row of an employee makes the entry; further rows only add their contract, so
        // two contracts give one entry with two hire dates.
        Employee& employee = employees_
                                 .try_emplace({company, code.value()}, givenNames.value(),
                                              surnames.value(), internalCode.value())
                                 .first->second;
        employee.hireDates.emplace_back(contract.asString().trimmed(), hired.value());
    });
}

void RowNames::fillBankNames() {
    const Value company = row_.cod_empr.value();
    const Value bank = row_.cod_enti.value();
    const Value branch = row_.cod_sucu.value();
    RuleQuery& banks = queries_.QryNmEntid;
    RuleQuery& branches = queries_.QryNmSucur;
    row_.DtfNmbBanco.set(remembered(banks, {company, bank}, [&] {
        return banks.fetch({company}).only("cod_enti", bank)["nom_enti"].value();
    }));
    row_.DtfNmSucursal.set(remembered(branches, {company, bank, branch}, [&] {
        branches.fetch({company, kBankEntityType, bank});
        return branches.only("cod_sucu", branch)["nom_enti"].value();
    }));
}

Value RowNames::nameOf(RuleQuery& query, const char* column, const ValueList& key) {
    return remembered(query, key, [&] { return query.fetch(key)[column].value(); });
}

// A key with a null part gives null without a fetch. Names are kept apart by the query's address,
// so {1, 5} in QryGnCcost and {1, 5} in QryBiCargo do not collide. A null answer is remembered as
// well, but if fetch throws, nothing is stored for the key.
Value RowNames::remembered(const RuleQuery& query, const ValueList& key,
                           const std::function<Value()>& fetch) {
    if (std::ranges::any_of(key, &Value::isNull))
        return {};
    ByKey<Value>& known = names_[&query];
    const auto found = known.find(key);
    return (found != known.end() ? found : known.emplace(key, fetch()).first)->second;
}

}  // namespace pelvar

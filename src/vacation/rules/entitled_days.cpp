/*
 * Works out the accumulated days of a row and writes them to dia_acum. The payroll set-up leads to
 * a range, the range gives the days of a full period, and the employee's history decides whether
 * an earlier period still has days left. What other rows of the same contract and period take is
 * then subtracted. The entitlement also stays in context.gDoDiaDere, where ValidarTiempoMinimo
 * reads it.
 */
#include "vacation/rules/entitled_days.h"

#include <cmath>

#include "platform/core/calendar.h"
#include "platform/core/error.h"

namespace pelvar {
namespace {

// The range that gives the entitled days, or else what is missing in the set-up.
struct Range {
    Value code;
    // Null means that code is usable; otherwise this is the message for the user.
    const char* missing = nullptr;
};

Range vacationRange(RuleContext& context) {
    VacationQueries& queries = context.queries;
    const int company = context.companyCode();

    const Value conceptCode = Filtrar(queries.QryNmParco, company)["cod_vact"].value();
    if (conceptCode.isNull())
        return {.missing =
                    "No se ha Definido Concepto de Vacaciones en Tiempo en Parametros de "
                    "Conceptos!!!"};
    const DataSet& vacation = Filtrar(queries.QryNmConce, company).only("cod_conc", conceptCode);
    if (vacation.isEmpty())
        return {.missing =
                    "No se ha Definido Concepto de Programación en Tiempo en Base de Datos!!!"};
    if (vacation["man_rang"].asString() == "N")
        return {.missing = "No se ha Definido Rango para Concepto de Programación en Tiempo !!!"};

    // A concept with ran_unic S carries its range itself; otherwise the contract's group needs its
    // own row for the concept. With neither, code stays null and is reported as missing.
    Value code;
    if (vacation["ran_unic"].asString() == "S")
        code = vacation["cod_rang"].value();
    else if (DataSet& byGroup = Filtrar(queries.QryNmBenes, company);
             byGroup.locate({{"cod_gpro", context.contractGroup()}, {"cod_conc", conceptCode}}))
        code = byGroup["cod_rang"].value();
    if (code.toString().isEmpty())
        return {.missing = "No se ha definido Codigo Rango Para Calculo de Programación!!!"};
    return {code};
}

double ProporcionarDiasTrab(RuleContext& context, double entitled, DateTime from, DateTime to) {
    return entitled * context.compute("CalcularDias", context.row.contractKey({from, to})) / 360;
}

// The accrual span that the row draws on and, when it goes on with a period that is already in
// the history, the days left of it.
struct Accrual {
    DateTime from;
    DateTime to;
    double daysLeft = 0;
};

Accrual accrualAfter(const EarlierRow& history) {
    if (history.lacks("dia_tomd") || history.lacks("dia_tomt"))
        throw Error(
            "No se pueden calcular los días acumulados porque no existe\r"
            "los días tomados en el registro anterior del empleado");
    const double daysLeft = history.usableDays();
    if (daysLeft < 0)
        throw Error(
            "Imposible calcular los días acumulados, porque en el registro\r"
            "anterior del empleado los dias tomados son mayores que los días acumulados");
    const DateTime from = history.accrualStart().toDateTime();
    const DateTime to = history.accrualEnd().toDateTime();
    if (daysLeft > 0)
        return {from, to, daysLeft};
    // With nothing left the earlier period is used up, so both ends of the span move on by the
    // same step and daysLeft stays 0.
    return {SumaAFecha(from, 1, 'A'), SumaAFecha(to, 1, 'A')};
}

double lessRelatedRows(double days, const RcPrvRela& related) {
    // When the other rows take exactly all the days, nothing is left for this one. Otherwise only
    // earlier rows count: of 15 days, with 5 taken earlier and 4 later, this row gets 10; with 10
    // later it gets 0.
    if (exactDays(days - related.lExDiaApro - related.lExDiaProg) == 0)
        return 0;
    return exactDays(days - related.lExDiaAprA - related.lExDiaProA);
}

}  // namespace

RcPrvRela ObtPrvRela(RuleContext& context) {
    const VacationRow& row = context.row;
    RcPrvRela related;
    const DataSet& other = context.queries.QryNmPrvRela.fetch(
        row.contractKey({row.per_disf.value(), state::kNotApproved}));
    other.forEachRow([&] {
        const int sequence = other["SEC_EMPL"].asInt();
        const QString otherState = other["EST_PRVA"].asString();
        const bool approved = otherState == state::kApproved;
        // An earlier row counts in both pairs of totals, a later one only in lExDiaApro or
        // lExDiaProg, and the row itself in neither, so recalculating it does not use up its own
        // days.
        if (sequence != row.sec_empl.asInt())
            (approved ? related.lExDiaApro : related.lExDiaProg) += daysTaken(other);
        if (sequence < row.sec_empl.asInt()) {
            (approved ? related.lExDiaAprA : related.lExDiaProA) += daysTaken(other);
            related.lSmCanPenA += otherState == state::kPending;
        }
    });
    return related;
}

void Calculardia_acum(RuleContext& context, const EarlierRow& history) {
    const VacationRow& row = context.row;
    const Range range = vacationRange(context);
    if (range.missing)
        return context.prompts.inform(range.missing);

    // Being a reference, this lets the proration below change the context too. With no days left
    // over, 15 days over a span of 240 become 15 * 240 / 360 = 10, in the context as well as in
    // days.
    double& entitled = context.gDoDiaDere;
    entitled = context.compute("calcularRango", {context.companyCode(), range.code, 1, 0.0, 0.0});

    const auto [from, to, daysLeft] = history.exists() && !context.gBoGenPeri
                                          ? accrualAfter(history)
                                          : Accrual{row.fec_cau1.asDate(), row.fec_cau2.asDate()};
    // Days left of an earlier period come before a new entitlement: with 6 left the row starts
    // from 6, not from 15.
    double days = daysLeft > 0 ? daysLeft : entitled;
    if (const GroupParameters group = context.parameters();
        group.PRO_DTRA == "S" && group.DEC_AUIC != "S") {
        // Halves go to the even number.
        entitled = std::nearbyint(ProporcionarDiasTrab(context, entitled, from, to) - daysLeft);
        days = entitled;
    }
    row.dia_acum.set(lessRelatedRows(days, ObtPrvRela(context)));
}

}  // namespace pelvar

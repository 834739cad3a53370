/*
 * Works out where a new vacation row belongs: its sequence number, its enjoyment period and the
 * dates between which that period accrues. The decisions rest on two earlier rows of the same
 * contract, one from the history and one from the programming, and on the days each has left. The
 * period must be computed before the accrual start, which compares it with the earlier periods.
 * The accrual end is derived from the start. Data that allows no answer raises an error with a
 * message for the user.
 */
#include "vacation/rules/accrual_period.h"

#include "platform/core/calendar.h"
#include "platform/core/error.h"
#include "vacation/rules/non_worked_days.h"

namespace pelvar {
namespace {

constexpr char kPeriodTooLow[] =
    "El valor del período de disfrute actual no puede ser menor\r"
    "que el período de disfrute del registro anterior del empleado";

// The days left come from these counts, so a null one must stop the computation before a period is
// chosen.
void requireDayCounts(const EarlierRow& row) {
    if (row.lacks("dia_tomd") || row.lacks("dia_tomt") || row.lacks("dia_acum"))
        throw Error(
            "Imposible calcular el período de disfrute ya que el registro\r"
            "anterior del empleado tiene días tomados o días acumulados\rcon valor nulo");
}

// A period goes on while it has days left.
int periodAfter(const EarlierRow& row, double daysLeft) {
    // Negative means that more days were taken than accrued, and no period can be derived from
    // that.
    if (daysLeft < 0)
        throw Error(
            "Error de diferencia entre días tomados y días acumulados\r"
            "Los días tomados son mayores que los acumulados en el registro\r"
            "anterior del empleado.");
    // With period 3 and 5 days left the new row stays in period 3; with 0 left it opens period 4.
    return daysLeft > 0 ? row.period() : row.period() + 1;
}

// A programming for a later period counts only once it is approved or has lapsed. With history at
// 4 and a pending programming at 5, the history still decides.
bool programmingSupersedesHistory(const EarlierRows& earlier) {
    const auto& [history, programming] = earlier;
    return programming.period() == history.period() ||
           (programming.period() > history.period() &&
            (programming.isInState(state::kApproved) || programming.hasLapsed()));
}

int periodWithHistory(RuleContext& context, const EarlierRows& earlier) {
    const auto& [history, programming] = earlier;
    requireDayCounts(history);
    if (!programming.exists())
        return periodAfter(history, history.usableDays());
    if (!programmingSupersedesHistory(earlier))
        return periodAfter(history, history.remainingDays());
    // Records that the programming has no usable days left, so that a new period opens. With both
    // rows in period 4, 0 usable days give period 5 and true, while 6 give period 4 and false.
    context.gBoGenPeri = programming.usableDays() == 0;
    return periodAfter(programming, programming.usableDays());
}

// Under this combination of parameters the next accrual follows the previous end, even one that
// was shifted: an end on 14 March gives 15 March. Otherwise it is counted from the previous start,
// and a shifted end has no influence.
DateTime nextAccrualStart(RuleContext& context, const EarlierRow& row) {
    const GroupParameters group = context.parameters();
    if (group.DEC_AUIC == "S" && group.COR_FEDE == "N" && group.PRO_DTRA == "S")
        return row.accrualEnd().toDateTime().addDays(1);
    return SumaAFecha(row.accrualStart().toDateTime(), 1, 'A');
}

// Reached when the programming is at least as recent as the history and the new row is not in the
// history's period. The checks run in order, and the later ones rely on the programming having a
// start and no negative balance.
Value startAfterProgramming(RuleContext& context, const EarlierRows& earlier) {
    const auto& [history, programming] = earlier;
    // With the new row in period 5, a pending programming that is also in period 5 is refused,
    // while an approved or cancelled one lets the computation go on.
    if (programming.period() >= context.row.per_disf.asInt() &&
        !programming.isInState(state::kApproved) && !programming.isInState(state::kCancelled))
        throw Error(kPeriodTooLow);
    if (programming.lacks("fec_cau1") || programming.usableDays() < 0)
        return nextAccrualStart(context, history);
    // Days are left, so the new row draws on the same accrual and shares its start.
    if (programming.usableDays() > 0)
        return programming.accrualStart();
    // A liquidated programming of the history's own period describes the same accrual twice; the
    // history row is then the one to continue from.
    const bool alreadyInHistory =
        programming.isInState(state::kLiquidated) && programming.period() == history.period();
    return nextAccrualStart(context, alreadyInHistory ? history : programming);
}

Value startWithHistory(RuleContext& context, const EarlierRows& earlier) {
    const auto& [history, programming] = earlier;
    const Field& period = context.row.per_disf;
    if (period.isNull())
        throw Error(
            "Imposible calcular Fecha de causación desde, porque no se\r"
            "ha creado el período de disfrute");
    if (history.lacks("per_disf"))
        throw Error(
            "Imposible calcular Fecha de causación desde, porque no se\r"
            "ha creado el período de disfrute en el registro anterior\rdel empleado");

    // Rows in one period share one accrual start, so this case is settled before the programming
    // is looked at.
    if (period.asInt() == history.period())
        return history.accrualStart();
    if (history.period() <= programming.period())
        return startAfterProgramming(context, earlier);
    if (period.asInt() < history.period())
        throw Error(kPeriodTooLow);
    return history.usableDays() > 0 ? history.accrualStart() : nextAccrualStart(context, history);
}

// Takes the earlier of the two dates: hired on 1 March with a vacation date of 1 February gives 1
// February. Without a vacation date the hiring date stands.
DateTime firstAccrualStart(const DataSet& contract) {
    const Field& hired = contract["FEC_INGR"];
    const Field& vacationDate = contract["FEC_VACA"];
    if (hired.isNull())
        throw Error("No se encuentra la fecha de ingreso del empleado en la tabla de contratos");
    return vacationDate.isNull() ? hired.asDate() : std::min(hired.asDate(), vacationDate.asDate());
}

Value startWithoutHistory(RuleContext& context, const EarlierRow& programming) {
    if (context.row.cod_empl.isNull())
        throw Error("Imposible calcular sin Código de empleado");
    // The programming has used up its days without lapsing, so the new accrual follows it.
    if (!programming.lacks("fec_cau1") && programming.remainingDays() == 0 &&
        !programming.hasLapsed())
        return nextAccrualStart(context, programming);
    // A contract with no earlier rows lands here, since Calcularper_disf has given it period 1.
    if (context.row.per_disf.asInt() == 1)
        return firstAccrualStart(context.contract());
    return programming.accrualStart();
}

}  // namespace

// EarlierRow keeps a reference to the query's data, not a copy, so the pair is valid only while
// these two queries hold the results fetched here.
EarlierRows EarlierRows::fetch(RuleContext& context) {
    const ValueList contract = context.row.contractKey();
    return {EarlierRow(context.queries.QryRegAnt.fetch(contract)),
            EarlierRow(context.queries.QryRegAntZelvo.fetch(contract))};
}

void Calcularsec_empl(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.cod_empl.isNull() || row.nro_cont.isNull())
        return;
    const auto highestOf = [&](RuleQuery& query) {
        return query.fetch(row.contractKey())["sec_empl"].asInt();
    };
    // Numbers run across both tables: with 4 as the highest in one and 7 in the other, the new row
    // gets 8.
    row.sec_empl.set(1 + std::max(highestOf(context.queries.QryNmZelvoSec),
                                  highestOf(context.queries.QryNmVacacSec)));
}

void Calcularper_disf(RuleContext& context, const EarlierRows& earlier) {
    const auto& [history, programming] = earlier;
    Field& period = context.row.per_disf;
    // Reset first, because only one branch of periodWithHistory sets it and a value from an
    // earlier row would otherwise remain.
    context.gBoGenPeri = false;
    if (!history.lacks("per_disf")) {
        period.set(periodWithHistory(context, earlier));
    } else if (!programming.exists()) {
        // Nothing came before, so this is the contract's first period. A programming that exists
        // without a period matches no branch, and the field is left as it was.
        period.set(1);
    } else if (!programming.lacks("per_disf")) {
        requireDayCounts(programming);
        period.set(periodAfter(programming, programming.remainingDays()));
    }
}

void Calcularfec_cau1(RuleContext& context, const EarlierRows& earlier) {
    Field& start = context.row.fec_cau1;
    // Setting the field also runs Calcularfec_cau2, which the data module attaches to its changes.
    start.set(earlier.history.lacks("fec_cau1") ? startWithoutHistory(context, earlier.programming)
                                                : startWithHistory(context, earlier));
    if (context.company().gBoV0000017)
        return;
    const GroupParameters group = context.parameters();
    if (group.PRO_DTRA == "N" || (group.DEC_AUIC == "S" && group.COR_FEDE == "S"))
        CorrerDiasNoTrab(context, start, 'C');
}

void Calcularfec_cau2(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.fec_cau1.isNull())
        throw Error(
            "No se puede calcular La fecha de causación hasta, porque no existe la fecha de "
            "causación desde.");
    // Uses the same step as nextAccrualStart, less one day, so that unshifted periods follow each
    // other without a gap or an overlap.
    row.fec_cau2.set(SumaAFecha(row.fec_cau1.asDate(), 1, 'A').addDays(-1));

    if (context.company().gBoV0000017)
        return CorrerDiasNoTrab(context, row.fec_cau2, 'A');
    const GroupParameters group = context.parameters();
    // COR_FEDE decides which date moves when DEC_AUIC is "S": with "N" the end is shifted here,
    // with "S" the start is shifted in Calcularfec_cau1.
    if (group.DEC_AUIC == "S" && group.COR_FEDE == "N") {
        const DataSet& contract = context.queries.QryDatosEmpleado.fetch(row.contractKey());
        CorrerDiasNoTrab(context, row.fec_cau2, contract["cal_liqv"].asString() == "C" ? 'C' : 'A');
    }
}

}  // namespace pelvar

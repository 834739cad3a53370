/*
 * Compares the days that a vacation row takes, in time and in money, with those it has
 * accumulated, and works out the days still pending. The two field validators run when dia_tomt or
 * dia_tomd is written and refuse a value by throwing Error; the one for time also calls
 * requireMinimumAccrual once an enjoyment start is known. ValidarTiempoMinimo measures the request
 * against context.gDoDiaDere, so the entitlement must already have been calculated into the
 * context.
 */
#include "vacation/rules/days_taken.h"

#include <cmath>

#include "platform/core/calendar.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"

namespace pelvar {
namespace {

// A row with no accumulated days has nothing to compare with.
bool exceedsAccumulated(const VacationRow& row, double days) {
    const double accumulated = exactDays(row.dia_acum.asFloat());
    return accumulated > 0 && exactDays(days) > accumulated;
}

void requireTotalWithinAccumulated(const VacationRow& row) {
    if (exceedsAccumulated(row, daysTaken(row.dataSet)))
        throw Error("Dias Tomados inconsistentes con dias acumulados de Vacaciones!!!!");
}

// std::nearbyint takes halves to the even number.
double daysCaused(double entitled, int accrued, int minimum) {
    // Each complete minimum span earns its own rounded share, and the integer division drops an
    // unfinished span. With 15 entitled days and a minimum of 180, a span gives 7.5, rounded to 8,
    // so 200 accrued days cause 1 * 8 = 8. The minimum must not be zero; ValidarTiempoMinimo
    // returns earlier when no months are set.
    const double perMinimumSpan = std::nearbyint(minimum * entitled / 360);
    const double caused = (accrued / minimum) * perMinimumSpan;
    const double rest = entitled - std::nearbyint(double(accrued) / minimum);
    return accrued >= 360 && rest > 0 ? caused + rest : caused;
}

}  // namespace

void requireMinimumAccrual(RuleContext& context) {
    if (context.lapsing)
        return;  // the enjoyment goes back to the accrual start, which no minimum could meet
    const VacationRow& row = context.row;
    const int months = context.parameters().MES_TOMA;
    const QString initials = context.group(context.contractGroup())["INI_CALV"].asString();
    const char mode = initials.isEmpty() ? ' ' : initials.front().toLatin1();
    // Twelve months count as 365 days unless INI_CALV is C, when they are 12 * 30 = 360; six
    // months are 180 either way. Zero months switch the check off.
    const int minimum = months == 12 && initials.trimmed() != "C" ? 365 : 30 * months;
    if (months != 0 &&
        DiasEntreFechas(mode, row.fec_cau1.asDate(), row.fec_dis1.asDate()) < minimum)
        throw Error(QString("Empleado no cumple con %1 días mínimo entre fecha inicio de causación "
                            "y disfrute, para derecho a vacaciones!!!!")
                        .arg(minimum));
}

void Calculardia_toma(const VacationRow& row) {
    if (row.dia_acum.isNull())
        return;
    // A negative balance becomes zero, because QryNmZelvodia_tomtValidate refuses negative days.
    row.dia_tomt.set(std::max(row.dia_acum.asFloat(), 0.0));
    row.dia_tomd.set(0);
}

Value CalcularDiasPendientes(const VacationRow& row) {
    for (const Field* needed : {&row.cod_empl, &row.nro_cont, &row.sec_empl, &row.est_prva,
                                &row.dia_acum, &row.dia_tomd, &row.dia_tomt})
        if (needed->isNull())
            return {};
    const double accumulated = row.dia_acum.asFloat();
    const double taken = row.dia_tomt.asFloat() + row.dia_tomd.asFloat();
    if (row.isInState(state::kNotApproved))
        return 0;
    // With 15 accumulated and 10 + 2 taken, 3 are pending. Without a positive balance the days
    // taken count as a debt: 5 taken give -5.
    if (accumulated > 0)
        return exactDays(accumulated - taken) + 0.0;  // never minus zero
    return taken > 0 ? -exactDays(taken) : 0;
}

void QryNmZelvodia_tomtValidate(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.dia_tomt.asFloat() < 0)
        throw Error("Valor Invalido para Dias Tomados en Tiempo.Por favor Verifique !!!!");
    if (!row.fec_dis1.isNull())
        requireMinimumAccrual(context);
    if (exceedsAccumulated(row, row.dia_tomt.asFloat()))
        throw Error("Dias Tomados en Tiempo inconsistentes con dias acumulados de Vacaciones!!!!");
    // Each kind can fit alone while the sum does not: with 15 accumulated, 10 in time pass and so
    // do 6 in money, but their total of 16 is refused. While the other kind is null there is no
    // total to check.
    if (!row.dia_tomd.isNull())
        requireTotalWithinAccumulated(row);
}

void QryNmZelvodia_tomdValidate(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.dia_tomd.asFloat() < 0)
        throw Error("Valor Invalido para Dias Tomados en Dinero.Por favor Verifique !!!!");
    if (exceedsAccumulated(row, row.dia_tomd.asFloat()))
        throw Error("Dias Tomados en Dinero inconsistentes con dias acumulados de Vacaciones!!!!");
    if (!row.dia_tomt.isNull())
        requireTotalWithinAccumulated(row);
}

void ValidarTiempoMinimo(RuleContext& context, bool collectiveRegime) {
    const VacationRow& row = context.row;
    const int months = context.parameters().MES_TOMA;
    if (months == 0)
        return;
    const int minimum = 30 * months;
    const int accrued = DiasEntreFechas('C', row.fec_cau1.asDate(), row.fec_dis1.asDate());
    if (accrued < minimum && collectiveRegime)
        throw Error(
            "El Empleado es del régimen de vacaciones colectivas, no cumple con el tiempo mínimo "
            "12 meses para derecho a vacaciones!!!!");
    if (accrued < minimum)
        throw Error(
            QString(
                "Empleado no cumple con el tiempo mínimo %1 meses para derecho a vacaciones!!!!")
                .arg(months));

    const double caused = daysCaused(context.gDoDiaDere, accrued, minimum);
    // Each kind is rounded before they are added, so 7.5 in time and 7.5 in money ask for 8 + 8 =
    // 16 days, not 15.
    const double requested =
        std::nearbyint(row.dia_tomt.asFloat()) + std::nearbyint(row.dia_tomd.asFloat());
    if (requested > caused)
        throw Error(
            QString("Los dìas solicitados %1 supera los días %2 causados a la fecha de disfrute. ")
                .arg(formats::number(requested), formats::number(caused)));
}

}  // namespace pelvar

#include "vacation/rules/enjoyment.h"

#include <cmath>

#include "platform/core/calendar.h"
#include "platform/core/error.h"
#include "vacation/rules/days_taken.h"

namespace pelvar {
namespace {

void requireFreeSpan(RuleContext& context, DateTime first, DateTime last) {
    const VacationRow& row = context.row;
    if (!context.queries.QryZelvoVal.fetch(row.contractKey({row.sec_empl.asInt(), first, last}))
             .isEmpty())
        throw Error("Existen periodos de Disfrute, que se cruzan con el registro modificado..");
}

// The day on which the working days reach those to take, but never more than the whole days
// accumulated. The calendar starts at the first day.
DateTime CalDiasHab(DataSet& calendar, DateTime firstDay, double accumulated, double toTake) {
    if (calendar.isEmpty())
        throw Error("No Existe Calendario Definido para esta Empresa!!!");
    DateTime lastDay = firstDay;
    for (int working = 0; working < std::trunc(accumulated); calendar.next()) {
        if (calendar.eof())
            throw Error(kCalendarTooShort);
        lastDay = calendar["fec_cale"].asDate();
        const QString isWorking = calendar["ind_labo"].asString();
        if (lastDay == firstDay && isWorking == "N")
            throw Error("Fecha inicial de disfrute no es un dia habil, verifique..");
        working += isWorking == "S";
        if (working >= toTake)
            break;
    }
    return lastDay.withoutTime();
}

// A first day that the calendar lacks starts the walk at its next day, over a gap in it; but not
// before the calendar begins, where the walk would reach its first day and give months of
// vacation. A calendar that lacks the whole year before the day has not begun by then.
void requireCalendarBefore(RuleContext& context, const DataSet& calendar, DateTime firstDay) {
    if (calendar.isEmpty() || calendar["fec_cale"].asDate().withoutTime() <= firstDay)
        return;
    const Value calendarType = context.group(context.contractGroup())["CAL_VACA"].value();
    if (context.queries.QryGnCalen
            .fetch(
                {firstDay.addDays(-366), firstDay.addDays(-1), calendarType, context.companyCode()})
            .isEmpty())
        throw Error(kCalendarTooShort);
}

DateTime workingDayAfter(DataSet& calendar, DateTime lastDay) {
    for (; !calendar.eof(); calendar.next())
        if (calendar["fec_cale"].asDate() > lastDay && calendar["ind_labo"].asString() == "S")
            return calendar["fec_cale"].asDate();
    return lastDay.addDays(1);
}

}  // namespace

void QryNmZelvofec_dis1Validate(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.fec_dis1.isNull())
        return;
    if (row.cod_empl.isNull() || row.nro_cont.asString().trimmed().isEmpty())
        throw Error("No ha seleccionado los datos de identificación y contrato del empleado...");

    // Typing the days taken clears the enjoyment dates, so a start that was early for them is
    // checked here, where it comes back. A row liquidated elsewhere is spared, as at its save.
    if (row.aut_mint.asString().trimmed() != kLiquidatedElsewhere)
        requireMinimumAccrual(context);
    const DateTime firstDay = row.fec_dis1.asDate().withoutTime();
    requireFreeSpan(context, firstDay, firstDay);
    DataSet& calendar = context.calendarFrom(firstDay, context.contractGroup());
    requireCalendarBefore(context, calendar, firstDay);
    const DateTime lastDay =
        CalDiasHab(calendar, firstDay, row.dia_acum.asFloat(), row.dia_tomt.asFloat());
    requireFreeSpan(context, firstDay, lastDay);

    row.fec_dis2.set(lastDay);
    row.fec_regr.set(workingDayAfter(calendar, lastDay));
}

void QryNmZelvofec_dis2Validate(RuleContext& context) {
    const VacationRow& row = context.row;
    if (row.fec_dis2.isNull())
        return;
    const DateTime firstDay = row.fec_dis1.asDate();
    const DateTime lastDay = row.fec_dis2.asDate();
    if (!row.fec_dis1.isNull() && lastDay < firstDay)
        throw Error(
            "La Fecha de Disfrute Hasta, No Puede ser Menor que la Fecha de Disfrute Desde.");
    row.fec_regr.set(lastDay.addDays(1));
    if (row.fec_dis1.isNull()) {
        row.fec_dis1.focusControl();
        throw Error("Debe Digitar la Fecha Desde");
    }
    const char mode = context.parameters().DES_DI31 == "S" ? 'C' : 'A';
    row.dia_pagt.set(DiasEntreFechas(mode, firstDay, lastDay));
}

void clearEnjoymentDates(const VacationRow& row) {
    for (Field* date : {&row.fec_dis1, &row.fec_dis2, &row.fec_regr})
        if (!date->isNull())
            date->clear();
}

}  // namespace pelvar

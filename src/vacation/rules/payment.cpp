/*
 * Counts the days paid in time, checks paid days against taken ones and turns both into amounts.
 * The amounts are computed from dia_pagt and dia_pagd as they stand in the row, so the days must
 * be set before they are priced.
 */
#include "vacation/rules/payment.h"

#include "platform/core/error.h"

namespace pelvar {
namespace {

// With a base of 3000 a day is worth 100, so 15 days give 1500.
double priceOf(const VacationRow& row, const Field& days) {
    return days.asFloat() * (CalcularBaseLiquidacion(row).toDouble() / 30);
}

int calendarDaysPaid(RuleContext& context, DateTime first, DateTime last) {
    const Value calendarType = context.group(context.contractGroup())["CAL_VACA"].value();
    // Only "S" leaves the 31sts out; "N" and an empty flag both count them.
    const bool without31st = context.parameters().DES_DI31 == "S";
    if (first.day() == 31)  // not paid in any group when the vacation starts on it
        first = first.addDays(1);
    const DataSet& calendar =
        context.queries.QryGnCalen.fetch({first, last, calendarType, context.companyCode()});
    int days = 0;
    // The count is of calendar rows, not of the distance between the dates, so a day without a row
    // in that calendar is not paid.
    calendar.forEachRow(
        [&] { days += !(without31st && calendar["FEC_CALE"].asDate().day() == 31); });
    return days;
}

}  // namespace

void QryNmZelvodia_pagtValidate(RuleContext& context) {
    if (context.row.dia_tomt.isNull() && context.row.dia_pagt.asFloat() > 0)
        throw Error("No Existen Días Tomados en Tiempo para este Periodo");
}

void QryNmZelvodia_pagdValidate(RuleContext& context) {
    const double paid = context.row.dia_pagd.asFloat();
    const double taken = context.row.dia_tomd.asFloat();
    if (paid > 0 && taken == 0)
        throw Error("No Existen Días Tomados en Dinero para este Periodo");
    // With 10 days taken, paying 5 is refused unless the company is special.
    if (paid > 0 && paid < taken && !context.company().isSpecial)
        throw Error("Dias pagados en Dinero Inconsistentes con Días Tomados!!!");
}

void countDaysPaidInTime(RuleContext& context) {
    const VacationRow& row = context.row;
    // A missing start or end gives zero days without reading the calendar.
    row.dia_pagt.set(row.fec_dis1.isNull() || row.fec_dis2.isNull()
                         ? 0
                         : calendarDaysPaid(context, row.fec_dis1.asDate(), row.fec_dis2.asDate()));
}

void resetDaysPaidInMoney(RuleContext& context) {
    context.row.dia_pagd.set(0);
    context.row.aut_mint.clear();
}

Value CalcularBaseLiquidacion(const VacationRow& row) {
    // If either part is missing the base is null, not the other part alone.
    if (row.ult_suel.isNull() || row.pro_vari.isNull())
        return {};
    return row.ult_suel.asFloat() + row.pro_vari.asFloat();
}

void priceDaysPaidInTime(RuleContext& context) {
    context.row.val_pago.set(priceOf(context.row, context.row.dia_pagt));
}

void priceDaysPaidInMoney(RuleContext& context) {
    context.row.com_dine.set(priceOf(context.row, context.row.dia_pagd));
}

}  // namespace pelvar

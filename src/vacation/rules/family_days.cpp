/*
 * Looks up the family days between fec_dis1 and fec_dis2 and, as the group's parameters tell,
 * refuses the vacation or gives each family day a new date after it. The family day, its absence
 * and its novelty are found by the old date, rewritten, and carried by the vacation row. FEC_REDI
 * holds the new date beside the planned FEC_DESD, which is what lets RestablecerDiasFamilia undo
 * the move.
 */
#include "vacation/rules/family_days.h"

#include "platform/core/error.h"
#include "vacation/rules/enjoyment.h"

namespace pelvar {
namespace {

DataSet& withinEnjoyment(RuleQuery& familyDays, const VacationRow& row) {
    return familyDays.fetch(row.contractKey({row.fec_dis1.value(), row.fec_dis2.value()}));
}

// The absence and the novelty of a family day, from the day that they are on to another.
void moveRecords(RuleContext& context, const DataSet& familyDay, const Value& from,
                 const Value& first, const Value& last) {
    const Value conceptCode = familyDay["COD_CONC"].value();
    const QString& user = context.session.gStUsuario;

    RuleQuery& absence = context.queries.QryUpNmAusen;
    absence.fetch(context.row.contractKey({conceptCode, from}))
        .rewrite({{"FEC_DESD", first},
                  {"FEC_HAST", last},
                  {"FEC_INIC", first},
                  {"FEC_NOVE", first},
                  {"ACT_ESTA", "M"},
                  {"ACT_USUA", user}});
    context.carryChangesOf(absence);

    RuleQuery& novelty = context.queries.QryUpNoved;
    novelty.fetch(context.row.contractKey({conceptCode, from, from}))
        .rewrite({{"FEC_PAGO", first}, {"FEC_REAL", first}, {"ACT_ESTA", "M"}, {"ACT_USUA", user}});
    context.carryChangesOf(novelty);
}

// A fetched absence counts only if it begins on this very day.
bool startsAnAbsence(RuleContext& context, DateTime day) {
    return context.queries.QryConAusen.fetch(context.row.contractKey({day, day}))
               .indexOf({{"FEC_DESD", day}}) >= 0;
}

// The first free working day after the calendar's current row, where it leaves the calendar.
DateTime nextFreeDay(RuleContext& context, DataSet& calendar) {
    // Stepping on before the first look skips the row where the last search stopped, so two family
    // days of one vacation never share a date. If the enjoyment ends on Friday the 10th and the
    // weekend is not worked, they go to Monday the 13th and Tuesday the 14th.
    for (calendar.next(); !calendar.eof(); calendar.next()) {
        const DateTime day = calendar["fec_cale"].asDate();
        if (calendar["tip_dias"].asString() == "H" && calendar["ind_labo"].asString() == "S" &&
            !startsAnAbsence(context, day))
            return day;
    }
    throw Error(kCalendarTooShort);
}

void moveAfterEnjoyment(RuleContext& context, const DataSet& familyDay) {
    const VacationRow& row = context.row;
    // The group stored in the row comes first; the contract's group serves a row without one.
    DataSet& calendar =
        context.calendarFrom(row.fec_dis2.asDate(), row.cod_gpro.isNull() ? context.contractGroup()
                                                                          : row.cod_gpro.asInt());
    familyDay.forEachRow([&] {
        const Value planned = familyDay["FEC_DESD"].value();
        const DateTime day = nextFreeDay(context, calendar);
        RuleQuery& record = context.queries.QryNmDiafa;
        record.fetch(row.contractKey({planned})).rewrite({{"FEC_REDI", day}, {"ACT_ESTA", "M"}});
        context.carryChangesOf(record);
        moveRecords(context, familyDay, planned, day, day);
    });
}

}  // namespace

void settleFamilyDays(RuleContext& context) {
    const GroupParameters group = context.parameters();
    if (group.VAL_DIAF != "S")
        return;
    const DataSet& familyDays = withinEnjoyment(context.queries.QryFeMause, context.row);
    if (familyDays.isEmpty())
        return;
    if (group.DIA_FAFI == "N")
        throw Error(
            "El Empleado Tiene Días de la Familia Programados que se Cruzan en el Periodo de "
            "Tiempo. Verifique Día de Familia en Ausentismos.");
    // Any other value of DIA_FAFI leaves the family days where they are.
    if (group.DIA_FAFI == "S")
        moveAfterEnjoyment(context, familyDays);
}

void RestablecerDiasFamilia(RuleContext& context) {
    const GroupParameters group = context.parameters();
    // These are the settings under which settleFamilyDays moves days; under others nothing is put
    // back.
    if (group.VAL_DIAF != "S" || group.DIA_FAFI != "S")
        return;
    const DataSet& familyDay = withinEnjoyment(context.queries.QryConNmDiafa, context.row);
    familyDay.forEachRow([&] {
        // The records now stand at FEC_REDI, so they are found by that date. A day planned for the
        // 8th and moved to the 13th is looked up at the 13th and returns to the 8th.
        moveRecords(context, familyDay, familyDay["FEC_REDI"].value(),
                    familyDay["FEC_DESD"].value(), familyDay["FEC_HAST"].value());
        context.row.dataSet.carry({Command{
            "UPDATE NM_DIAFA SET ACT_ESTA= :PSTNVOESTA, ACT_USUA= :PSTACTUSUA, FEC_REDI= NULL"
            " WHERE COD_EMPR= :PSMCODEMPR AND RMT_DIAF= :PSMRMTDIAF",
            {"A", context.session.gStUsuario, context.companyCode(), familyDay["RMT_DIAF"].value()},
            "Error Actualizando Maestro Día de la Familia.: "}});
    });
}

}  // namespace pelvar

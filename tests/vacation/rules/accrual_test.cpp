// Choosing a contract: sequence, period, accrual dates and accumulated days.
#include "vacation/rules/non_worked_days.h"
#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

// Adds one helper to the fixture, for tests that read a row straight after newRow(), before a day
// or date is typed. The figures they compare come from the stored tables that each scenario sets
// up.
class Accrual : public Payroll {
protected:
    // When newRow() throws, shown() is not reached and the expected text is the error message.
    // Otherwise it is the named fields joined with '|', in the order of `fieldNames`.
    void expectOfNewRow(const QString& fieldNames, const std::vector<Scenario>& scenarios) {
        expectEach(scenarios, [&](const Scenario&) {
            newRow();
            return shown(fieldNames);
        });
    }
};

// Period 3 of a contract that began in 2020.
QString history(const char* taken, const char* authorisation = "LIQVAC") {
    // The hire date goes back to 2020-01-10 so that the third yearly period starts on 2022-01-10.
    // The row has sequence 4 and 15 accumulated days. `taken` is pasted into the SQL as it stands,
    // which is why "NULL" works. The state stays empty because inHistory() does not write it.
    return contractHas("FEC_INGR = '2020-01-10'") +
           inHistory({4, 3, "2022-01-10", "15", taken, "", authorisation});
}

// A period goes on while some of its days are left and the next one opens once they are used up or
// lapsed. With 10 of 15 days taken the row stays in period 3 with 5 days; with 15 taken it opens
// period 4 with a full 15.
TEST_F(Accrual, PeriodFollowsHistoryAndProgramming) {
    // Messages are compared whole, so the '\r' breaks inside them must match too.
    const QString tooLow =
        "El valor del período de disfrute actual no puede ser menor\r"
        "que el período de disfrute del registro anterior del empleado";
    const QString overdrawn =
        "Error de diferencia entre días tomados y días acumulados\rLos días tomados son mayores "
        "que los acumulados en el registro\ranterior del empleado.";
    const QString nullDays =
        "Imposible calcular el período de disfrute ya que el registro\ranterior del empleado tiene "
        "días tomados o días acumulados\rcon valor nulo";
    // Both rows belong to period 1, with 5 and 3 days taken. The new row gets what they leave of
    // the range: 15 - 5 - 3 = 7, or 0 when the range is cut to 8 days.
    const QString twoRows = programmed({1, 1, "2023-01-10", "15", "5"}) +
                            programmed({2, 1, "2023-01-10", "10", "3", "P"});
    // A new period starts the day after the stored end of the previous one: an end moved to
    // 2023-01-24 gives 25/01/2023. The 29 February row ends on 2021-02-27, since a year later is
    // 28 February, so the next starts on 28/02/2021. A liquidated row (state L) does not set the
    // next start; the history does. In "fractions that add up", 0.1 + 0.2 is slightly more than
    // 0.3 in binary floating point, so an exact comparison would report the period as overdrawn
    // instead of used up.
    expectOfNewRow(
        "sec_empl per_disf fec_cau1 fec_cau2 dia_acum dia_tomt",
        {{"first", "", "1|1|10/01/2023|09/01/2024|15|15"},
         {"earlier vacation date", contractHas("FEC_VACA = '2022-12-01'"),
          "1|1|01/12/2022|30/11/2023|15|15"},
         {"later vacation date", contractHas("FEC_VACA = '2023-06-01'"),
          "1|1|10/01/2023|09/01/2024|15|15"},
         {"no hire date", contractHas("FEC_INGR = NULL"),
          "No se encuentra la fecha de ingreso del empleado en la tabla de contratos"},
         {"history with days left", history("10"), "5|3|10/01/2022|09/01/2023|5|5"},
         {"history used up", history("15"), "5|4|10/01/2023|09/01/2024|15|15"},
         {"history lapsed", history("0", "PRESC"), "5|4|10/01/2023|09/01/2024|15|15"},
         {"a reassessment only counts for the sequence",
          history("10") + inHistory({7, 9, "2018-01-10", "15", "15", "", "RELVAC"}),
          "8|3|10/01/2022|09/01/2023|5|5"},
         {"history overdrawn", history("16"), overdrawn},
         {"history without days", history("NULL"), nullDays},
         {"29 February", inHistory({1, 1, "2020-02-29"}), "2|2|28/02/2021|27/02/2022|15|15"},
         {"starts after a shifted end",
          history("15") + groupHas("DEC_AUIC = 'S', PRO_DTRA = 'S'") +
              "UPDATE NM_VACAC SET FEC_CAU2 = '2023-01-24' WHERE COD_EMPL = 900;",
          "5|4|25/01/2023|24/01/2024|15|15"},
         {"approved in part", history("15") + programmed({5, 4, "2023-01-10", "15", "5"}),
          "6|4|10/01/2023|09/01/2024|10|10"},
         {"approved whole", history("15") + programmed({5, 4}), "6|5|10/01/2024|09/01/2025|15|15"},
         {"programming lapsed",
          history("15") + programmed({5, 4, "2023-01-10", "15", "0", "P", "PRESC"}),
          "6|5|10/01/2024|09/01/2025|15|15"},
         {"still pending", history("15") + programmed({5, 4, "2023-01-10", "15", "5", "P"}),
          tooLow},
         {"rest of the history programmed",
          history("10") + programmed({5, 3, "2022-01-20", "5", "5"}),
          "6|4|20/01/2023|19/01/2024|15|15"},
         {"and liquidated", history("10") + programmed({5, 3, "2022-01-20", "5", "5", "L"}),
          "6|4|10/01/2023|09/01/2024|15|15"},
         {"no history, period used up", programmed({}), "2|2|10/01/2024|09/01/2025|15|15"},
         {"no history, two rows", twoRows, "3|1|10/01/2023|09/01/2024|7|7"},
         {"two rows take all", twoRows + "UPDATE NM_RANGO SET VAL_RANG = 8 WHERE COD_RANG = 1;",
          "3|1|10/01/2023|09/01/2024|0|0"},
         {"fractions that add up",
          programmed({.accumulated = "0.3", .inTime = "0.1"}) +
              "UPDATE NM_ZELVO SET DIA_TOMD = 0.2 WHERE COD_EMPL = 900;",
          "2|2|10/01/2024|09/01/2025|15|15"},
         {"a refused row only counts for the sequence", programmed({.state = "N"}),
          "2|1|10/01/2023|09/01/2024|15|15"},
         {"programming overdrawn", programmed({.inTime = "16"}), overdrawn},
         {"programming without days", programmed({.inTime = "NULL"}), nullDays}});
}

// Days not worked push the accrual year forward, counted in months of 30 days: 20 January plus 15
// days is 5 February, where the calendar would give the 4th.
TEST_F(Accrual, NonWorkedDaysShiftTheDates) {
    const QString march = contractHas("FEC_INGR = '2022-03-10'");
    // From 10 March, 45 days lead to 25 April, so the year then ends on 24/04/2023. An absence in
    // early April 2023 falls inside that moved year and adds its 5 days, giving 30 April; one that
    // begins on 25 April 2023 falls just outside and adds nothing.
    const QString april = notWorked(1, "2022-04-01", "2022-05-15", 45);
    const QString may = notWorked(1, "2023-05-01", "2023-05-31", 31);
    // With both columns set the start stays put and the end moves, unless COR_FEDE is 'S', which
    // moves both dates.
    const QString endOnly = groupHas("PRO_DTRA = 'S', DEC_AUIC = 'S'");
    // An absence begun before the hire date counts from that date only: of 1 to 19 March, the 10
    // days from the 10th on move the start to 20 March.
    expectOfNewRow(
        "fec_cau1 fec_cau2",
        {{"past a 31st",
          contractHas("FEC_INGR = '2023-01-20'") + notWorked(1, "2023-03-01", "2023-03-15", 15),
          "05/02/2023|04/02/2024"},
         {"a month and a half", march + april, "25/04/2022|24/04/2023"},
         {"the moved window takes in another",
          march + april + notWorked(2, "2023-04-01", "2023-04-05", 5), "30/04/2022|29/04/2023"},
         {"beyond the moved window", march + april + notWorked(2, "2023-04-25", "2023-04-29", 5),
          "25/04/2022|24/04/2023"},
         {"begun before the start", march + notWorked(1, "2022-03-01", "2022-03-19", 19),
          "20/03/2022|19/03/2023"},
         {"cut at the window's end", march + notWorked(1, "2023-03-01", "2023-06-30", 5),
          "25/03/2022|24/03/2023"},
         {"proportional groups do not shift", may + groupHas("PRO_DTRA = 'S'"),
          "10/01/2023|09/01/2024"},
         {"unless told to", may + endOnly + groupHas("COR_FEDE = 'S'"), "10/02/2023|09/02/2024"},
         {"the end, in actual days", may + endOnly, "10/01/2023|10/02/2024"},
         {"the end, in commercial days", may + endOnly + contractHas("CAL_LIQV = 'C'"),
          "10/01/2023|09/02/2024"},
         {"the flag shifts only the end", may + flag("V0000017"), "10/01/2023|10/02/2024"},
         {"a group without parameters", may + contractHas("COD_GPRO = 8"),
          "10/01/2023|09/01/2024"}});
}

TEST(CommercialDays, AreCorrectedAtMonthEnds) {
    // Months count as 30 days, so 20 January plus 45 is day 65, or 5 March. The month ends are the
    // exceptions: 28 February 2023 counts as a 30th, which makes 5 days later 5 March and not the
    // 3rd, while 20 January plus 11 stays on the 31st.
    const std::tuple<DateTime, int, DateTime> cases[] = {
        {{2023, 2, 20}, 15, {2023, 3, 5}},  {{2024, 2, 20}, 15, {2024, 3, 5}},
        {{2023, 2, 20}, 9, {2023, 3, 1}},   {{2023, 2, 20}, 8, {2023, 2, 28}},
        {{2023, 2, 28}, 5, {2023, 3, 5}},   {{2023, 1, 20}, 45, {2023, 3, 5}},
        {{2023, 1, 20}, 11, {2023, 1, 31}}, {{2023, 1, 31}, 1, {2023, 2, 2}}};
    for (const auto& [from, days, expected] : cases)
        EXPECT_EQ(afterCommercialDays(from, days), expected) << days;
}

// A proportional group earns the range's days for the part of a 360-day year that was worked.
TEST_F(Accrual, EntitledDaysComeFromTheRangeAndTheDaysWorked) {
    const auto vacationConcept = [](const QString& assignments) {
        return "UPDATE NM_CONCE SET " + assignments + " WHERE COD_CONC = 100;";
    };
    const QString proportional = groupHas("PRO_DTRA = 'S'");
    // 60 days off leave 15 * 300 / 360 = 12.5, and the 36 days used below leave 13.5. The results
    // 12 and 14 show that halves go to the even number; plain rounding up would give 13 for the
    // first.
    const QString twoMonths = notWorked(1, "2023-05-01", "2023-06-30", 60);
    // A problem with the concept or its range is only shown as a message, so the expected text
    // goes on with a line break and two empty fields. The server's error is thrown instead and
    // stands alone. In "range of the group", group 6 has the 15-day range and group 7 the 20-day
    // one, so reading the wrong group would show.
    expectOfNewRow(
        "dia_acum dia_tomt",
        {{"12.5 is 12", proportional + twoMonths, "12|12"},
         {"13.5 is 14", proportional + notWorked(1, "2023-04-01", "2023-05-06", 36), "14|14"},
         {"no proportion when the end shifts",
          proportional + twoMonths + groupHas("DEC_AUIC = 'S'"), "15|15"},
         {"less the days left in the history", proportional + history("9"), "9|9"},
         {"over the year after the history", proportional + history("15") + twoMonths, "12|12"},
         {"range of the group",
          vacationConcept("RAN_UNIC = 'N'") +
              "INSERT INTO NM_BENES (COD_EMPR, COD_GPRO, COD_CONC, COD_RANG) "
              "VALUES (1, 6, 100, 1), (1, 7, 100, 2);",
          "20|20"},
         {"group without range", vacationConcept("RAN_UNIC = 'N'"),
          "No se ha definido Codigo Rango Para Calculo de Programación!!!\n|"},
         {"concept without range", vacationConcept("MAN_RANG = 'N'"),
          "No se ha Definido Rango para Concepto de Programación en Tiempo !!!\n|"},
         {"unknown concept", "UPDATE NM_PARCO SET COD_VACT = 999;",
          "No se ha Definido Concepto de Programación en Tiempo en Base de Datos!!!\n|"},
         {"no concept", "UPDATE NM_PARCO SET COD_VACT = NULL;",
          "No se ha Definido Concepto de Vacaciones en Tiempo en Parametros de Conceptos!!!\n|"},
         {"the server's error is not zero days", vacationConcept("COD_RANG = 9"),
          "El rango 9 no tiene valores definidos en la empresa 1."}});
}

}  // namespace
}  // namespace pelvar::test

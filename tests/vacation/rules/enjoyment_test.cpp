// Typing days and dates: the checks of each field, and the dates and amounts that follow.
#include "platform/system/settings.h"
#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

// Scenarios here start from a filled-in row and then type the fields under test, in the order
// given, since each one checks or recalculates others.
class Enjoyment : public Payroll {
protected:
    void expectAfterTyping(const QString& fieldNames, const std::vector<Scenario>& scenarios) {
        expectEach(scenarios, [&](const Scenario& scenario) {
            // The two amounts add up to 3000000 a month, which makes a day worth 100000 and lets
            // the expected pay be read as a number of days.
            newRow("cod_empl=900 ult_suel=2700000 pro_vari=300000");
            type(scenario.typed);
            return shown(fieldNames);
        });
    }
};

// Typing the first day counts working days forward to find the last, while pay counts calendar
// days between the two.
TEST_F(Enjoyment, TheFirstDayGivesTheLastTheReturnAndThePay) {
    const QString overlap =
        "Existen periodos de Disfrute, que se cruzan con el registro modificado..";
    // A row of an earlier, used-up period, so the new row still gets a full 15 days and only the
    // dates, 11 to 13 March, can get in its way.
    const auto other = [](const char* state, const char* authorisation = "PROGRAMA") {
        return programmed(
            {1, 1, "2022-01-10", "15", "15", state, authorisation, "2024-03-11", "2024-03-13"});
    };
    // 15 days of Monday to Friday from 4 March end on Friday the 22nd, with the return on Monday;
    // 19 calendar days at 100000 each.
    const QString threeWeeks = "22/03/2024|25/03/2024|19|1900000";
    const char* monday = "fec_dis1=04/03/2024";
    // A fraction needs a whole extra day: 7.5 days from 4 March end on the eighth working day, the
    // 13th. A 31st inside the vacation is paid unless the group says otherwise, but as the first
    // day it is not: 31 January to 20 February is 21 days, paid as 20. The day missing from the
    // calendar, 3 June, is neither counted as taken nor paid. Overlap includes both ends: 6 days
    // from 4 March reach the other row's first day and are refused, 5 days stop on the 8th and
    // pass.
    expectAfterTyping(
        "fec_dis2 fec_regr dia_pagt val_pago",
        {{"three weeks", "", threeWeeks, monday},
         {"Saturdays count", contractHas("COD_GPRO = 6"), "20/03/2024|21/03/2024|17|1700000",
          monday},
         {"a fraction ends a day later", "", "13/03/2024|14/03/2024|10|1000000",
          "dia_tomt=7.5 fec_dis1=04/03/2024"},
         {"no more than the whole days accumulated",
          "UPDATE NM_RANGO SET VAL_RANG = 5.5 WHERE COD_RANG = 1;",
          "08/03/2024|11/03/2024|5|500000", monday},
         {"no days", "", "04/03/2024|05/03/2024|1|100000", "dia_tomt=0 fec_dis1=04/03/2024"},
         {"nothing accumulated", "", "04/03/2024|05/03/2024|1|100000",
          "dia_acum=0 fec_dis1=04/03/2024"},
         {"a 31st is paid", "", "12/04/2024|15/04/2024|19|1900000", "fec_dis1=25/03/2024"},
         {"but not in every group", groupHas("DES_DI31 = 'S'"), "12/04/2024|15/04/2024|18|1800000",
          "fec_dis1=25/03/2024"},
         {"nor as the first day", "", "20/02/2024|21/02/2024|20|2000000", "fec_dis1=31/01/2024"},
         {"a Saturday", "", "Fecha inicial de disfrute no es un dia habil, verifique..",
          "fec_dis1=02/03/2024"},
         {"before the calendar", contractHas("FEC_INGR = '2016-01-10'"),
          "No Existe Calendario Definido para calculo de Periodos de Disfrute!!!",
          "fec_dis1=30/12/2017"},
         {"over a gap in it", "DELETE FROM GN_CALEN WHERE FEC_CALE = '2024-06-03 00:00:00';",
          "24/06/2024|25/06/2024|21|2100000", "fec_dis1=03/06/2024"},
         {"on its last day", "", "31/12/2025|01/01/2026|21|2100000", "fec_dis1=11/12/2025"},
         {"past its end", "",
          "No Existe Calendario Definido para calculo de Periodos de Disfrute!!!",
          "fec_dis1=12/12/2025"},
         {"no calendar", "", "No Existe Calendario Definido para esta Empresa!!!",
          "fec_dis1=05/01/2026"},
         {"starts in another", other("A"), overlap, "fec_dis1=13/03/2024"},
         {"ends in another", other("A"), overlap, "dia_tomt=6 fec_dis1=04/03/2024"},
         {"encloses another", other("A"), overlap, monday},
         {"ends just before", other("A"), "08/03/2024|11/03/2024|5|500000",
          "dia_tomt=5 fec_dis1=04/03/2024"},
         {"a cancelled one is no obstacle", other("C"), threeWeeks, monday},
         {"nor a lapsed one", other("P", "PRESC"), threeWeeks, monday},
         {"an end by hand", "", "08/03/2024|09/03/2024|5|500000",
          "fec_dis1=04/03/2024 fec_dis2=08/03/2024"},
         {"an end before the start", "",
          "La Fecha de Disfrute Hasta, No Puede ser Menor que la Fecha de Disfrute Desde.",
          "fec_dis1=04/03/2024 fec_dis2=01/03/2024"},
         {"an end alone", "", "Debe Digitar la Fecha Desde", "fec_dis2=08/03/2024"}});

    given();
    // The date is typed with no employee in the row, so there is no contract to calculate from.
    EXPECT_EQ(errorOf([&] { newRow(monday); }),
              "No ha seleccionado los datos de identificación y contrato del empleado...");
}

TEST_F(Enjoyment, DaysTakenAndPaidStayWithinWhatIsAccumulated) {
    // The number is a parameter because the group may set its own minimum: MES_TOMA = 6 makes it
    // 180 days in place of 360.
    const auto minimum = [](int days) {
        return QString(
                   "Empleado no cumple con %1 días mínimo entre fecha inicio de causación y "
                   "disfrute, para derecho a vacaciones!!!!")
            .arg(days);
    };
    const QString total = "Dias Tomados inconsistentes con dias acumulados de Vacaciones!!!!";
    // Pending days are accumulated less time less money: 15 - 8 - 4 = 3, and below zero when more
    // is taken than accrued. A new row already has all 15 days in time, which is why a single day
    // in money is too much. The accrual is counted in 30-day months with both ends included, so
    // 10/01/2023 to 08/01/2024 is 359 days and one day later is enough. Money is paid on dia_pagd,
    // 12 * 100000, and changing dia_tomd clears the paid days, the amount and the authorisation.
    expectAfterTyping(
        "DtfDiasPend dia_pagd com_dine aut_mint",
        {{"some left", "", "3|0|0|", "dia_tomt=8 dia_tomd=4"},
         {"none left when refused", "", "0|0|0|", "dia_tomt=8 est_prva=N"},
         {"owed", "", "-16|0|0|", "dia_acum=0 dia_tomt=16"},
         {"negative time", "",
          "Valor Invalido para Dias Tomados en Tiempo.Por favor Verifique !!!!", "dia_tomt=-1"},
         {"negative money", "",
          "Valor Invalido para Dias Tomados en Dinero.Por favor Verifique !!!!", "dia_tomd=-1"},
         {"too much time", "",
          "Dias Tomados en Tiempo inconsistentes con dias acumulados de Vacaciones!!!!",
          "dia_tomt=16"},
         {"too much money", "",
          "Dias Tomados en Dinero inconsistentes con dias acumulados de Vacaciones!!!!",
          "dia_tomd=16"},
         {"too much with the money", "", total, "dia_tomd=1"},
         {"too much with the time", "", total, "dia_tomt=8 dia_tomd=7 dia_tomt=9"},
         {"359 days accrued", "", minimum(360), "fec_dis1=08/01/2024 dia_tomt=5"},
         {"360 days accrued", "", "10|0|0|", "fec_dis1=09/01/2024 dia_tomt=5"},
         {"six months", groupHas("MES_TOMA = 6"), minimum(180), "fec_dis1=07/07/2023 dia_tomt=5"},
         {"money paid", "", "0|12|1200000|R-1", "dia_tomt=5 dia_tomd=10 dia_pagd=12 aut_mint=R-1"},
         {"other money days start again", "", "1|0|0|",
          "dia_tomt=5 dia_tomd=10 dia_pagd=12 aut_mint=R-1 dia_tomd=9"},
         {"less paid than taken", "", "Dias pagados en Dinero Inconsistentes con Días Tomados!!!",
          "dia_tomt=5 dia_tomd=10 dia_pagd=5"},
         {"money paid and not taken", "", "No Existen Días Tomados en Dinero para este Periodo",
          "dia_pagd=5"},
         {"time paid and none taken", "", "15|0|0|", "dia_tomt=0 dia_pagt=5"},
         {"time paid and not taken", "", "No Existen Días Tomados en Tiempo para este Periodo",
          "dia_tomt= dia_pagt=5"}});
}

// Elsewhere fewer paid than taken days in money are an error; here the company whose tax id
// matches the setting may have them.
TEST_F(Enjoyment, TheSpecialCompanyMayPayFewerMoneyDays) {
    storeSetting("NitEmpresaEspecial", "800123456");
    // Both scenarios type the same, so the tax id is the one difference between 5 * 100000 and the
    // refusal.
    const char* typed = "dia_tomt=5 dia_tomd=10 dia_pagd=5";
    expectAfterTyping("com_dine",
                      {{"its tax id", "UPDATE GN_EMPRE SET NIT_EMPR = 800123456;", "500000", typed},
                       {"another", "UPDATE GN_EMPRE SET NIT_EMPR = 800123457;",
                        "Dias pagados en Dinero Inconsistentes con Días Tomados!!!", typed}});
}

TEST_F(Enjoyment, WhatTheUserDoesInAWidgetReachesTheRow) {
    given();
    rows.append();
    // With no employee yet the accumulated days are null, so both calls show a message. The two
    // texts differ only in an accent.
    module.enterDaysInTime();
    module.enterDaysInMoney();
    rows.cancel();
    newVacation("dia_tomt=10 dia_tomd=5 dia_pagd=5 fec_dis1=04/03/2024 pro_vari=600000");
    // Called again with days accumulated, it must add no third message to the list.
    module.enterDaysInTime();
    EXPECT_EQ(session.script.texts, QStringList({"Dias Acumulados Tiene un valor Nulo!!!",
                                                 "Días Acumulados Tiene un valor Nulo!!!"}));

    // pro_vari was typed last, so the base is now 3600000, or 120000 a day. The 10 working days
    // from 4 March span 12 calendar days, 1440000, and the 5 days in money give 600000.
    module.updatePayment();
    module.updateCompensation();
    EXPECT_EQ(shown("DtfBasLiq val_pago com_dine"), "3600000|1440000|600000");
    // New days in time make the old dates wrong, so the dates are emptied and the pay returns to
    // zero until a first day is typed again.
    module.daysInTimeTyped();
    EXPECT_EQ(shown("fec_dis1 fec_dis2 fec_regr dia_pagt val_pago"), "|||0|0");
}

}  // namespace
}  // namespace pelvar::test

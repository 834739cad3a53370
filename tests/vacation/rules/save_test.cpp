// The rules that let a save pass or refuse it.
#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

class Save : public Payroll {
protected:
    // Types each scenario's pairs over the ready vacation and saves it. A refusal leaves by
    // exception before stored is read, so a refused scenario expects the message alone, while a
    // saved one ends with the state, authorisation and cheque of the stored row.
    void expectOfNewRow(const std::vector<Scenario>& scenarios) {
        expectEach(scenarios, [&](const Scenario& scenario) {
            newVacation(scenario.typed);
            rows.post();
            return stored("EST_PRVA, AUT_MINT, NUM_CHEQ");
        });
    }

    const QString saved = "P|PROGRAMA|0";
    const QString collective =
        flag("V0000008") + insertInto("NM_DECON", "COD_VARI, VAL_VARI", "'TIP_VACA', 'C'");
    const QString collectiveQuestion =
        "El Empleado es del Régimen de Vacaciones Colectivas y Tiene Derecho a Disfrute Según "
        "Periodo Causación. Autoriza la Solicitud de estas Vacaciones?\n";
    // The assignment starts on 22 March, the last day of the ready vacation, so the two meet on
    // one day only.
    const QString acting =
        insertInto("NM_ENCAR", "FEC_INIC, FEC_FINA", "'2024-03-22', '2024-06-30'");
    const QString actingQuestion =
        "Este Funcionario Tiene un Encargo Activo a la Fecha de Disfrute. Desea grabar la "
        "programación?\n";
};

TEST_F(Save, ANewRowNeedsItsValuesAndAnAllowedState) {
    const QString badState = "No puede agregar registros con el estado seleccionado.";
    // Pairs are typed from left to right over a valid row, so each scenario breaks as little as it
    // can. With both dates emptied, the payment date is the one reported. The days owed matter to
    // a pending row but not to one typed as C. The group's EST_PRVA decides approval: 'S' turns
    // the new row into A by itself, NULL lets the clerk type A, and the plain group refuses it.
    expectOfNewRow(
        {{"plain", "", saved, "num_cheq="},
         {"no payment date", "", "La fecha de pago debe tener un valor.", "fec_pago= fec_dis1="},
         {"no start", "", "La fecha de disfrute desde debe tener un valor.", "fec_dis1="},
         {"no salary", "", "El campo 'Ultimo Sueldo' debe tener un valor\n(abort)", "ult_suel="},
         {"money unauthorised", "", "Autorización Para Pago de Días en Dinero No Existe!!!",
          "dia_tomt=10 dia_tomd=5 dia_pagd=5"},
         {"money authorised", "", "P|R-1|0", "dia_tomt=10 dia_tomd=5 dia_pagd=5 aut_mint=R-1"},
         {"replacement", contractOf(901, "1", "2020-01-01", 7), saved, "cod_reem=901"},
         {"replacement without contract", "",
          "El Empleado de Reemplazo no tiene un Contrato Activo.", "cod_reem=901"},
         {"days owed", "",
          "El periodo de disfrute de vacaciones no tiene los días acumulados necesarios para "
          "grabar este registro.",
          "dia_acum=0"},
         {"days owed when not pending", "", "C|PROGRAMA|0", "dia_acum=0 est_prva=C"},
         {"approved by its group", groupHas("EST_PRVA = 'S'"), "A|PROGRAMA|0"},
         {"approved by hand", groupHas("EST_PRVA = NULL"), "A|PROGRAMA|0", "est_prva=A"},
         {"approved against its group", "", badState, "est_prva=A"},
         {"not approved", "", badState, "est_prva=N"},
         {"liquidated", "", badState, "est_prva=L"},
         {"unknown state", "", "Valor NO valido para el Estado", "est_prva=X"}});
}

TEST_F(Save, TheEmployeeMustHaveAccruedTheDays) {
    // Typing an enjoyment start checks it at once, as typing the days would.
    const auto tooFew = [](int days) {
        return QString(
                   "Empleado no cumple con %1 días mínimo entre fecha inicio de causación y "
                   "disfrute, para derecho a vacaciones!!!!")
            .arg(days);
    };
    const QString sixMonths = groupHas("MES_TOMA = 6");
    // Days count in months of 30 with both ends included: from 10 January 2023 to 9 January 2024
    // are 360, and to 7 July 2023 are 178. MES_TOMA = 6 therefore asks for 180, and 0 asks for
    // none. LIQVAC has to be typed before the date, because the date is checked as it is typed.
    // Days in time and in money are added against those caused, so 29 pass but 28 and 2 do not.
    // The collective case is refused before its question is asked.
    expectOfNewRow(
        {{"359 days", "", tooFew(360), "fec_dis1=08/01/2024"},
         {"360 days", "", saved, "fec_dis1=09/01/2024"},
         {"liquidated elsewhere", "", "P|LIQVAC|0", "aut_mint=LIQVAC fec_dis1=08/01/2024"},
         {"no minimum", groupHas("MES_TOMA = 0"), saved, "fec_dis1=11/01/2023"},
         {"178 of 180 days", sixMonths, tooFew(180), "fec_dis1=07/07/2023"},
         {"half a year causes 8", sixMonths,
          "Los dìas solicitados 15 supera los días 8 causados a la fecha de disfrute. ",
          "fec_dis1=10/07/2023"},
         {"400 days cause 29", "", saved, "dia_acum=40 dia_tomt=29 fec_dis1=19/02/2024"},
         {"and not 30", "",
          "Los dìas solicitados 30 supera los días 29 causados a la fecha de disfrute. ",
          "dia_acum=40 dia_tomt=28 dia_tomd=2 fec_dis1=19/02/2024"},
         {"collective", collective, tooFew(360), "fec_dis1=08/01/2024"}});
}

TEST_F(Save, TheContractMustAllowTheDates) {
    // One day short of the ready vacation, which ends on 22 March. A contract that ends on the
    // 22nd itself is enough.
    const QString endsBefore = contractHas("TIP_CONT = 'F', FEC_VENC = '2024-03-21'");
    // The resumed value goes into the SQL as it is, so callers quote their letters and can also
    // pass NULL.
    const auto postponed = [](int number, const QString& resumed) {
        return insertInto("NM_APLVA", "SEC_EMPL, SEC_APLA, IND_REAN",
                          QString("1, %1, %2").arg(number).arg(resumed));
    };
    const QString postponement =
        "Este Funcionario Tiene Aplazamientos o Interrupciones sin Disfrutar, Validar el Programa "
        "VxNmAplva";
    // The postponement and acting checks run only under this flag. The last scenario has both
    // obstacles without it and is saved with no question.
    const QString regime = flag("V0000008");
    // The ready vacation runs from 4 to 22 March. Leave that touches either end or falls inside
    // refuses it, and leave from Monday 25 does not. Probation still counts on its last day, and
    // only for scale 'UNI'. Among postponements the highest number decides: 'S' then 'N' refuses,
    // 'N' then 'S' passes. An unknown resumption counts as not resumed, and number 0 is ignored.
    // VAL_VECO = 'S' turns the refusal over the contract's end into a warning before the save.
    expectOfNewRow(
        {{"ends on the last day", contractHas("TIP_CONT = 'F', FEC_VENC = '2024-03-22'"), saved},
         {"ends before", endsBefore,
          "El rango de fechas establecido para el disfrute de vacaciones\n\r supera la fecha de "
          "finalización del contrato '21/03/2024'\n\r Modifique las fechas para continuar."},
         {"only warned", endsBefore + groupHas("VAL_VECO = 'S'"),
          "Se grabará el registro, pero el contrato vence el día 21/03/2024\rValide por favor.\n" +
              saved},
         {"on leave", notWorked(1, "2024-03-01", "2024-03-04", 4),
          "El rango de fecha establecido para el disfrute de vacaciones se cruza con la "
          "programación "
          "establecida para LICENCIA NO REMUNERADA desde: 01/03/2024 hasta: 04/03/2024"},
         {"leave within", notWorked(1, "2024-03-11", "2024-03-12", 2),
          "El rango de fecha establecido para el disfrute de vacaciones se cruza con la "
          "programación establecida para LICENCIA NO REMUNERADA desde: 11/03/2024 hasta: "
          "12/03/2024"},
         {"leave on the last day", notWorked(1, "2024-03-22", "2024-03-25", 2),
          "El rango de fecha establecido para el disfrute de vacaciones se cruza con la "
          "programación establecida para LICENCIA NO REMUNERADA desde: 22/03/2024 hasta: "
          "25/03/2024"},
         {"leave after", notWorked(1, "2024-03-25", "2024-03-26", 2), saved},
         {"on probation", contractHas("COD_ESCA = 'UNI', FEC_PPRU = '2024-03-04'"),
          "El empleado se encuentra en período de prueba."},
         {"probation over", contractHas("COD_ESCA = 'UNI', FEC_PPRU = '2024-03-03'"), saved},
         {"another scale", contractHas("COD_ESCA = '1', FEC_PPRU = '2024-03-04'"), saved},
         {"collective", collective, collectiveQuestion + saved},
         {"postponed", regime + postponed(1, "'S'") + postponed(2, "'N'"), postponement},
         {"resumption unknown", regime + postponed(1, "NULL"), postponement},
         {"no postponement row", regime + postponed(0, "'N'"), saved},
         {"resumed", regime + postponed(1, "'N'") + postponed(2, "'S'"), saved},
         {"acting", regime + acting, actingQuestion + saved},
         {"outside the regime", acting + postponed(1, "'N'"), saved}});
}

TEST_F(Save, ANoRefusesTheRow) {
    session.script.answer = false;
    expectOfNewRow({{"acting", flag("V0000008") + acting, actingQuestion + "Validar Encargos"}});
    // The two refusals leave the screen differently: after the acting question the row stays open
    // for correction, and after the collective one it is gone. Each state has to be read before
    // another scenario starts over.
    EXPECT_TRUE(rows.isInserting());
    expectOfNewRow({{"collective", collective, collectiveQuestion + "No se Grabó Registro"}});
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(Save, SeesAVacationStoredWhileTheRowWasTyped) {
    // Against a vacation from 4 to 22 March, these cross its start, lie inside it, and share only
    // its last day.
    const std::pair<const char*, const char*> storedSpans[] = {
        {"2024-03-01 00:00:00", "2024-03-05 00:00:00"},
        {"2024-03-11 00:00:00", "2024-03-12 00:00:00"},
        {"2024-03-22 00:00:00", "2024-03-29 00:00:00"}};
    for (const auto& [first, last] : storedSpans) {
        given();
        newVacation();
        // This row goes straight to the server after the new one was typed, so the checks made
        // while typing could not see it and only the one at save can.
        server.execute(programmed({.sequence = 2, .firstDay = first, .lastDay = last}));
        EXPECT_EQ(errorOf([&] { rows.post(); }),
                  "El rango de fecha establecido para el disfrute de vacaciones ha sido programado "
                  "anteriormente para este empleado.")
            << first;
    }
}

TEST_F(Save, SettledRowsAreFrozenAndApprovalsGoInOrder) {
    const QString frozen = "No puede modificar registros con el estado seleccionado.";
    const QString outOfOrder =
        "No se puede aprobar esta solicitud con registros pendientes anteriores.";
    // Five days each, so that several rows fit in the 15 days of one period.
    const auto row = [](int sequence, const char* state) {
        return programmed({.sequence = sequence, .inTime = "5", .state = state});
    };
    const QString unrestricted = flag("V0000017");
    // The state stays A, so what sets this row apart from a frozen approved one is its PRESC mark.
    const QString lapsed = programmed({.sequence = 2, .authorisation = "PRESC"});
    // Row 2 is the one edited throughout. The last two columns show who wrote each row: ADMIN|M is
    // this save, and OTRO|A is a row left as it was set up. Only an earlier pending row blocks an
    // approval, so row 3 may stay pending. The flag V0000017 lifts the freeze but not that order.
    // A lapsed row can be liquidated only while it has no days, and a day typed in the same edit
    // counts.
    expectEach(
        {{"approve", row(1, "A") + row(2, "P") + row(3, "P"), "1|A|OTRO|A 2|A|ADMIN|M 3|P|OTRO|A",
          "est_prva=A"},
         {"out of order", row(1, "P") + row(2, "P"), outOfOrder, "est_prva=A"},
         {"even unrestricted", unrestricted + row(1, "P") + row(2, "P"), outOfOrder, "est_prva=A"},
         {"approved", row(2, "A"), frozen, "obs_erva=X"},
         {"not approved", row(2, "N"), frozen, "est_prva=P"},
         {"liquidated", row(2, "L"), frozen, "obs_erva=X"},
         {"to liquidated", row(2, "P"), frozen, "est_prva=L"},
         {"cancelled", row(2, "C"), "2|P|ADMIN|M", "est_prva=P"},
         {"unrestricted", unrestricted + row(2, "A"), "2|L|ADMIN|M", "est_prva=L"},
         {"lapsed", lapsed + "UPDATE NM_ZELVO SET DIA_TOMT = 0, DIA_PAGT = 0;", "2|L|ADMIN|M",
          "est_prva=L"},
         {"lapsed with days", lapsed, frozen, "est_prva=L"},
         {"lapsed and given days", lapsed + "UPDATE NM_ZELVO SET DIA_TOMT = 0, DIA_PAGT = 0;",
          frozen, "dia_tomd=1 est_prva=L"}},
        [&](const Scenario& scenario) {
            editRow(2, scenario.typed);
            rows.post();
            return stored("SEC_EMPL, EST_PRVA, ACT_USUA, ACT_ESTA");
        });
}

TEST_F(Save, OnlyPrescriptionMarksARowAsLapsed) {
    const QString byHand =
        "«PRESC» es la marca de los períodos prescritos y solo la pone el sistema al "
        "prescribirlos; no puede digitarse en Autorización.";
    // The mark is compared letter by letter, so lower case is an ordinary authorisation.
    expectOfNewRow({{"typed", "", byHand, "aut_mint=PRESC"},
                    {"other letters", "", "P|presc|0", "aut_mint=presc"}});
    // The row is approved and would be frozen at save, but the mark is refused earlier, while it
    // is being typed, so that is the message expected.
    expectEach(
        {{"approved", programmed({.sequence = 2}), byHand, "ult_suel=9900000 aut_mint=PRESC"}},
        [&](const Scenario& scenario) {
            editRow(2, scenario.typed);
            rows.post();
            return stored("ULT_SUEL, AUT_MINT");
        });

    // A mark that reached the row without its field check is refused when the row is saved.
    given();
    // State L is refused on a new row too. Getting the message about the mark shows that the mark
    // is looked at before the state.
    newVacation("est_prva=L");
    {
        // The muting lasts for this block, which covers just the assignment, so the save runs with
        // the field check back in place.
        const auto unchecked = rows["aut_mint"].onValidate.mute();
        rows["aut_mint"].set("PRESC");
    }
    EXPECT_EQ(errorOf([&] { rows.post(); }), byHand);
    EXPECT_EQ(stored("SEC_EMPL"), "");
}

}  // namespace
}  // namespace pelvar::test

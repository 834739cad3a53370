// What a save or a delete changes besides its own row: all of it, or nothing.
#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

class SideEffects : public Payroll, public ::testing::WithParamInterface<Backend> {
protected:
    SideEffects() : Payroll(GetParam()) {}

    // What the screen holds, to set beside stored, which reads the server. A save that changes
    // other rows has to leave both alike.
    QString shownRows(const QString& fieldNames) const {
        QStringList texts;
        rows.forEachRow([&] { texts << shown(fieldNames); });
        return texts.join(' ');
    }

    // Another user's change, which makes the server refuse the next one to that row.
    void touch(int sequence) const {
        server.execute(
            QString("UPDATE NM_ZELVO SET OBS_ERVA = 'OTRO' WHERE COD_EMPL = 900 AND SEC_EMPL = %1")
                .arg(sequence));
    }

    // Saves the new row while another user's row holds its key.
    void failToInsert() {
        // State L tells the blocking row from the test's own, so that the delete below removes
        // nothing else. No test that calls this may have a liquidated row of employee 900. The new
        // row stays open after the failure, and callers post it again.
        server.execute(programmed({.sequence = rows["sec_empl"].asInt(), .state = "L"}));
        EXPECT_FALSE(rows.post());
        server.execute("DELETE FROM NM_ZELVO WHERE COD_EMPL = 900 AND EST_PRVA = 'L'");
    }

    // One line for each of the three tables that a family day lives in. An empty FEC_REDI means
    // that the day has not been moved.
    QString familyDays() const {
        return stored("FEC_DESD, FEC_REDI", "NM_DIAFA") + '\n' +
               stored("FEC_DESD, FEC_HAST, FEC_INIC, FEC_NOVE, ACT_USUA", "NM_AUSEN") + '\n' +
               stored("FEC_PAGO, FEC_REAL", "NM_NOVED");
    }
};

INSTANTIATE_TEST_SUITE_P(, SideEffects, ::testing::ValuesIn(kBothEngines), backendName);

// The day fills four columns: arg replaces every %2 at once, after the code has taken %1.
QString absence(const QString& day, int conceptCode) {
    return insertInto("NM_AUSEN", "COD_CONC, FEC_DESD, FEC_HAST, FEC_INIC, FEC_NOVE",
                      QString("%1, '%2', '%2', '%2', '%2'").arg(conceptCode).arg(day));
}

// The same day in the three tables, under concept 300. The id only keeps the keys apart.
QString familyDay(int id, const QString& day) {
    const QString values = QString("%1, 300, '%2', '%2'").arg(900 + id).arg(day);
    return absence(day, 300) +
           insertInto("NM_DIAFA", "RMT_DIAF, COD_CONC, FEC_DESD, FEC_HAST", values) +
           insertInto("NM_NOVED", "SEC_CONC, COD_CONC, FEC_PAGO, FEC_REAL", values);
}

// VAL_DIAF turns the check on, and DIA_FAFI chooses between moving the days that cross ('S') and
// refusing the save ('N').
const QString kMovesFamilyDays = groupHas("VAL_DIAF = 'S', DIA_FAFI = 'S'");

TEST_P(SideEffects, ARefusedRowGivesItsDaysToTheLaterOnes) {
    // Row 1 takes 2 of 15 days, row 2 takes 5 of the remaining 13, and row 3, not approved, takes
    // none, so row 4 also starts from 8. Refusing row 1 gives its 2 days back to rows 2, 3 and 4,
    // which become 15, 10 and 10. Row 5 belongs to period 2 and is not even written, as its user
    // OTRO shows.
    given(programmed({1, 1, "2023-01-10", "15", "2", "P"}) +
          programmed({2, 1, "2023-01-10", "13", "5", "A"}) +
          programmed({3, 1, "2023-01-10", "8", "4", "N"}) +
          programmed({4, 1, "2023-01-10", "8", "3", "P"}) +
          programmed({5, 2, "2024-01-10", "14", "3", "P"}));
    editRow(1, "est_prva=N");
    // The conflict is on row 1 itself, and neither the server nor the screen may keep the new days
    // of the later rows.
    touch(1);
    EXPECT_FALSE(rows.post());
    EXPECT_EQ(stored("SEC_EMPL, DIA_ACUM"), "1|15 2|13 3|8 4|8 5|14");
    EXPECT_EQ(shownRows("dia_acum"), "15 13 8 8 14");

    // Reading again picks up the other user's change, without which the same edit would conflict
    // once more.
    rows.reopen();
    editRow(1, "est_prva=N");
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(stored("SEC_EMPL, DIA_ACUM, ACT_USUA"),
              "1|15|ADMIN 2|15|ADMIN 3|10|ADMIN 4|10|ADMIN 5|14|OTRO");
    EXPECT_EQ(shownRows("dia_acum DtfDiasPend"), "15|0 15|10 10|0 10|7 14|11");

    // The save of row 1 also wrote row 4 on the server. The screen's copy must have followed, or
    // this edit would look like a conflict. No earlier row is pending, so the approval is in
    // order.
    editRow(4, "est_prva=A");
    EXPECT_TRUE(rows.post()) << "no conflict with the user's own save";
}

TEST_P(SideEffects, FamilyDaysMoveWithTheSaveAndComeBackWithTheDelete) {
    // Both family days fall within 4 to 22 March, and another absence already holds Monday 25, so
    // they move to the 26th and 27th.
    given(kMovesFamilyDays + familyDay(1, "2024-03-08") + familyDay(2, "2024-03-22") +
          absence("2024-03-25", 200));
    const QString planned = familyDays();
    newVacation();
    failToInsert();
    EXPECT_EQ(familyDays(), planned);

    ASSERT_TRUE(rows.post());
    const QString moved =
        "2024-03-08|2024-03-26 2024-03-22|2024-03-27\n"
        "2024-03-25|2024-03-25|2024-03-25|2024-03-25| "
        "2024-03-26|2024-03-26|2024-03-26|2024-03-26|ADMIN "
        "2024-03-27|2024-03-27|2024-03-27|2024-03-27|ADMIN\n"
        "2024-03-26|2024-03-26 2024-03-27|2024-03-27";
    EXPECT_EQ(familyDays(), moved);

    touch(1);
    EXPECT_EQ(errorOf([&] { rows.remove(); }), "(abort)");
    EXPECT_EQ(familyDays(), moved);

    rows.reopen();
    rows.remove();
    // The dates return to the plan, but the absences that were moved keep the user who wrote them,
    // so that name is left out of the comparison.
    EXPECT_EQ(familyDays().remove("ADMIN"), planned);
    EXPECT_EQ(stored("SEC_EMPL"), "");
}

TEST_P(SideEffects, FamilyDaysThatCannotMoveRefuseTheSave) {
    const QString checked = groupHas("VAL_DIAF = 'S', DIA_FAFI = 'N'");
    // The last scenario runs from 10 to 30 December 2025 and the calendar ends with that year, so
    // the 31st is free for the first family day and nothing is left for the second.
    expectEach(
        {{"within", checked + familyDay(1, "2024-03-22"),
          "El Empleado Tiene Días de la Familia Programados que se Cruzan en el Periodo de "
          "Tiempo. Verifique Día de Familia en Ausentismos."},
         {"after", checked + familyDay(1, "2024-03-25"), "2024-03-25|"},
         {"not checked", groupHas("DIA_FAFI = 'S'") + familyDay(1, "2024-03-22"), "2024-03-22|"},
         {"one free day for two",
          kMovesFamilyDays + familyDay(1, "2025-12-15") + familyDay(2, "2025-12-16"),
          "No Existe Calendario Definido para calculo de Periodos de Disfrute!!!",
          "fec_dis1=10/12/2025"}},
        [&](const Scenario& scenario) {
            newVacation(scenario.typed);
            rows.post();
            return stored("FEC_DESD, FEC_REDI", "NM_DIAFA");
        });
    // Reads what the last scenario left, so that one must stay last: the day that could have moved
    // was not moved either.
    EXPECT_EQ(stored("FEC_DESD, FEC_REDI", "NM_DIAFA"), "2025-12-15| 2025-12-16|");
}

// The next row is of period 2, accrued during 2018, and periods lapse after three years.
const QString kOldPeriods = groupHas("VAL_PRES = 'S'") + flag("V0000069", "3") +
                            programmed({1, 1, "2017-01-01", "15", "10", "A"}) +
                            programmed({2, 1, "2017-01-01", "5", "5", "P"});

TEST_P(SideEffects, LapsedPeriodsAreEmptiedWithTheSave) {
    // Row 1 is approved and keeps its 10 days. Row 2, still pending, lapses together with the new
    // row, and both lose their days but keep what they had accumulated.
    given(kOldPeriods);
    newVacation("fec_dis1=15/03/2023 est_prva=N");
    const QString columns = "SEC_EMPL, AUT_MINT, DIA_ACUM, DIA_TOMT, DIA_PAGT, FEC_DIS1, FEC_DIS2";
    const QString before = stored(columns);
    failToInsert();
    EXPECT_EQ(stored(columns), before);

    // Drops whatever the failed attempt said, so that only the second save's messages are
    // compared.
    session.script.texts.clear();
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(session.script.texts,
              QStringList("Al funcionario le prescibe el(los) periodo(s):\r"
                          "01/01/2018 y 31/12/2018\r01/01/2017 y 31/12/2017"));
    EXPECT_EQ(stored(columns),
              "1|PROGRAMA|15|10|5|2021-01-04|2021-01-08 2|PRESC|5|0|0|2018-01-01|2018-01-01 "
              "3|PRESC|15|0|0|2018-01-01|2018-01-01");
    EXPECT_EQ(shown("fec_regr val_pago"), "01/01/2018|0");
    EXPECT_EQ(shownRows("aut_mint"), "PROGRAMA PRESC PRESC");
}

TEST_P(SideEffects, PeriodsLapseOnlyAfterTheirYears) {
    // Emptying this table takes the number of years away. That matters only while the group checks
    // lapsing, as the last scenario shows.
    const QString withoutYears = kOldPeriods + "DELETE FROM GN_BRONF;";
    const QString untouched = "1|PROGRAMA 2|PROGRAMA 3|PROGRAMA";
    // Period 2 ends on 31 December 2018, so the same day of 2021 is still in time and Monday 3
    // January 2022 is not. Period 1 is past its three years on both dates, yet it lapses only
    // along with the period of the row being saved.
    expectEach({{"on the third anniversary", kOldPeriods, untouched, "fec_dis1=31/12/2021"},
                {"after it", kOldPeriods,
                 "Al funcionario le prescibe el(los) periodo(s):\r01/01/2018 y 31/12/2018\r"
                 "01/01/2017 y 31/12/2017\n1|PROGRAMA 2|PRESC 3|PRESC",
                 "fec_dis1=03/01/2022"},
                {"years not set", withoutYears,
                 "No ha definido el Nro. de años de prescripción \"V0000069\""},
                {"not checked", withoutYears + groupHas("VAL_PRES = NULL"), untouched}},
               [&](const Scenario& scenario) {
                   newVacation(scenario.typed);
                   rows.post();
                   return stored("SEC_EMPL, AUT_MINT");
               });
}

TEST_P(SideEffects, AStoredRowLapsesWithoutConflictingWithItself) {
    given(kOldPeriods + programmed({3, 2, "2018-01-01", "15", "15", "P"}));
    // Here the row being saved is already stored and is itself one of those emptied, so one save
    // has to change it twice over without taking its own change for another user's.
    editRow(3, "fec_dis1=15/03/2023");
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(stored("SEC_EMPL, AUT_MINT, DIA_TOMT"), "1|PROGRAMA|10 2|PRESC|0 3|PRESC|0");
    EXPECT_EQ(shownRows("aut_mint"), "PROGRAMA PRESC PRESC");
}

TEST_P(SideEffects, ALiquidatedRowKeepsItsDaysHoweverLateTheyWereTaken) {
    // The flag V0000017 allows the edit of a liquidated row. Its dates in 2023 are past the three
    // years, but neither it nor pending row 2 lapses.
    given(
        kOldPeriods + flag("V0000017") +
        programmed({3, 2, "2018-01-01", "15", "15", "L", "PROGRAMA", "2023-03-15", "2023-04-04"}));
    editRow(3, "obs_erva=X");
    ASSERT_TRUE(rows.post());
    EXPECT_EQ(stored("SEC_EMPL, DIA_TOMT"), "1|10 2|5 3|15");
}

TEST_P(SideEffects, RequestLinksGoWithTheRowOnOneEngineOnly) {
    given(programmed({1}) + programmed({2}) +
          "INSERT INTO NM_SOLTR (COD_EMPR, COD_SOLI, TIP_APLI) VALUES (1, -1, 'A'), (1, -2, 'A'), "
          "(1, -2, 'B');");
    // The first removal happens under the default engine name and leaves link -1. The second,
    // under "MsSql", takes link -2 of type 'A' and spares the one of type 'B'. The session's name
    // decides this, not the backend of the test.
    rows.remove();
    session.gStMotor = "MsSql";
    rows.remove();
    EXPECT_EQ(server.rows("SELECT COD_SOLI, TIP_APLI FROM NM_SOLTR WHERE COD_SOLI < 0 ORDER BY 1"),
              QStringList({"-2|B", "-1|A"}));
}

}  // namespace
}  // namespace pelvar::test

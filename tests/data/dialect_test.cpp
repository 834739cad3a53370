/*
 * Runs the same SQL text on each engine of the suite and expects equal answers on dates,
 * parameters, letter case, {IF} blocks, ordering, group changes and refusals. Queries go through
 * rows.openStatement and changes through EjecutarSQL, while server prepares the tables and reads
 * back what they hold. The helpers turn a failure into text, so a case compares an error in the
 * same way as a result.
 */
#include <gmock/gmock.h>

#include "data/data_fixture.h"

namespace pelvar::test {
namespace {

using ::testing::ElementsAre;

class Dialect : public DataFixture {
protected:
    Dialect() { server.execute("DELETE FROM NM_ZELVO WHERE COD_EMPL > 1000000000"); }

    // The first column of every row.
    QString select(const QString& statement, const NamedValues& parameters = {}) {
        // An error stands in front of the values, so the case of '31/02/2023' also shows that no
        // rows of the case before stay behind: they would follow the message.
        QStringList values;
        const QString error = errorOf([&] { rows.openStatement(statement, parameters); });
        rows.forEachRow([&] { values << rows.fields()[0]->asString(); });
        return error + values.join(' ');
    }

    QString execute(const QString& statement, const ValueList& values = {}) {
        return session.DCOMCnction.EjecutarSQL(statement, values).error;
    }
};

// The rows left are: 1 and 2 of CORDERO, from 07/02/2022 and 06/02/2023; 3 of SALCEDO, from
// 04/09/2023; 4 of BELTRÁN, from 11/09/2023.
TEST_P(Dialect, ConditionsSelectTheSameRowsOnEveryEngine) {
    // Day/month/year text counts as a date on either side of an operator when it meets a date
    // column. A parameter keeps its own value: 1.5 cut to 1 would lose rows 1, 3 and 4 from
    // SEC_EMPL < :P, and 100000, too large for 16 bits, has to give no rows instead of an error.
    // SQLite's LIKE by default ignores the case of ASCII letters, and PostgreSQL's takes a
    // backslash as an escape, hence the cases of 'cordero' and of the pattern that ends in a
    // backslash.
    const struct {
        const char* condition;
        const char* expected;
        Value parameter;
    } cases[] = {
        {"PR.FEC_DIS1 = '04/09/2023'", "3"},
        {"(fec_dis1 > '20/01/2023')", "2 3 4"},
        {"'7/2/2022' = PR.FEC_DIS1", "1"},
        {"FEC_DIS1 BETWEEN '06/02/2023' AND '04/09/2023'", "2 3"},
        {"FEC_DIS1 NOT IN ('07/02/2022', '2023-09-11')", "2 3"},
        {"PR.ACT_HORA = '15/08/2023 9:30'", "3"},
        {"FEC_DIS1 <= :P", "1 2", "06/02/2023"},
        {"FEC_DIS1 >= :P AND FEC_DIS2 > :p", "3 4", DateTime(2023, 9, 4)},
        {"FEC_DIS1 = '31/02/2023'", "'31/02/2023' no es una fecha válida"},
        {"UPPER(PR.COD_EMPL) = :P", "3", demo::kIngrid},
        {"UPPER(SEC_EMPL) = UPPER('2')", "2"},
        {"PR.COD_EMPL LIKE '521%'", "3 4"},
        {"SEC_EMPL = :P", "2", "2"},
        {"SEC_EMPL < :P", "1 3 4", 1.5},
        {"SEC_EMPL > :P", "", 100'000},
        {"NRO_CONT = 1 AND DIA_TOMT = '10'", "3"},
        {"PR.NRO_CONT = :P AND SEC_EMPL = 2", "2", 1},
        {"UPPER (APE_EMPL) LIKE UPPER ('beltrán')", "4"},
        {"LOWER(APE_EMPL) = 'beltrán' AND UPPER('muñoz') = 'MUÑOZ'", "4"},
        {"APE_EMPL LIKE 'cordero'", ""},
        {"APE_EMPL || '\\' LIKE 'SAL%\\'", "3"},
        {"APE_EMPL LIKE 'C!ORD%' ESCAPE '!'", "1 2"},
        {"OBS_ERVA IS NULL /* ; */ AND APE_EMPL <> '01/01/2020; -- :X' AND SEC_EMPL = 2", "2"},
        {"{IF MSSQL} NOM_EMPL + ' ' + APE_EMPL {FI} {IF ORA} NOM_EMPL || ' ' || APE_EMPL {FI}"
         " = 'INGRID SALCEDO'",
         "3"},
    };
    // P is passed in each case, as a null value where the case gives none, and one P serves both
    // :P and :p.
    for (const auto& [condition, expected, parameter] : cases)
        EXPECT_EQ(
            select(QString("SELECT PR.RMT_VACA FROM NM_ZELVO PR, BI_EMPLE E WHERE E.COD_EMPR ="
                           " PR.COD_EMPR AND E.COD_EMPL = PR.COD_EMPL AND %1 ORDER BY 1")
                       .arg(condition),
                   {{"P", parameter}}),
            expected)
            << condition;
}

// COD_CCOS and cod_empl exist in more than one joined table, so the bare names would be ambiguous
// if the selected column did not win.
TEST_P(Dialect, ABareNameInOrderByIsTheSelectedColumn) {
    const QString from =
        " FROM NM_ZELVO PR LEFT JOIN BI_EMPLE ON BI_EMPLE.COD_EMPR = PR.COD_EMPR AND"
        " BI_EMPLE.COD_EMPL = PR.COD_EMPL LEFT JOIN GN_CCOST CC ON CC.COD_EMPR = PR.COD_EMPR AND"
        " CC.COD_CCOS = PR.COD_CCOS ORDER BY COD_CCOS, cod_empl DESC, fec_cau1";
    // Each {IF} branch opens a parenthesis that closes after {FI}, so a block need not hold a
    // complete expression.
    EXPECT_EQ(
        select("SELECT PR.RMT_VACA, PR.COD_EMPL, PR.COD_CCOS, {IF MSSQL} (SELECT NOM_EMPL + ' '"
               " {FI} {IF ORA} (SELECT NOM_EMPL || ' ' {FI} FROM BI_EMPLE WHERE COD_EMPR ="
               " PR.COD_EMPR AND COD_EMPL = PR.COD_REEM) AS DTFNOMREEM" +
               from),
        "1 2 4 3");
    // With PR.* the list names no column, yet the order has to be the same: the last of 1 2 4 3 is
    // 3.
    select("SELECT PR.*" + from);
    rows.last();
    EXPECT_EQ(rows["RMT_VACA"].value(), 3);
}

TEST_P(Dialect, DatesAreReadInTheFormatOfTheLogIn) {
    // The format is changed before the log in that has to use it. Month first, '09/04/2023' is 4
    // September and finds row 3; day first it would be 9 April and find none.
    server.execute("UPDATE GN_PSEGU SET FOR_FECH = 'MM/dd/yyyy'");
    const RowSet found = server.logIn()->fetch(
        {kGenericProvider, "SELECT RMT_VACA FROM NM_ZELVO WHERE FEC_DIS1 = '09/04/2023'"});
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_THAT(found.row(0), ElementsAre(3));
}

TEST_P(Dialect, GroupStatementsTouchExactlyTheirRows) {
    // The condition on MNTB ties the subquery to the row being changed; without it, one match
    // anywhere would touch the whole table.
    const QString ofSurname =
        " WHERE EXISTS(SELECT PR.COD_EMPR FROM NM_ZELVO PR, BI_EMPLE WHERE PR.COD_EMPL ="
        " BI_EMPLE.COD_EMPL AND BI_EMPLE.APE_EMPL = :APELLIDO\r\rAND MNTB.RMT_VACA = PR.RMT_VACA)";
    // Values go to names in order of first appearance: ADMIN to both uses of :U, SALCEDO to
    // :APELLIDO, and the null is left over. The MNTB. inside the literal is data and has to
    // survive.
    EXPECT_EQ(execute("UPDATE NM_ZELVO MNTB\r\nSET MNTB.FEC_PAGO = '15/03/2024', MNTB.OBS_ERVA ="
                      " 'a, MNTB.b = 1', MNTB.ACT_USUA = :U, MNTB.NUM_CHEQ = :U" +
                          ofSurname,
                      {"ADMIN", "SALCEDO", {}}),
              "");
    EXPECT_THAT(server.rows("SELECT RMT_VACA, FEC_PAGO, OBS_ERVA, NUM_CHEQ FROM NM_ZELVO"
                            " WHERE ACT_USUA = 'ADMIN'"),
                ElementsAre("3|2024-03-15 00:00:00|a, MNTB.b = 1|ADMIN"));

    EXPECT_EQ(execute("DELETE\r\nFROM NM_ZELVO MNTB" + ofSurname, {"CORDERO"}), "");
    // Day first, this is 10 September and takes row 4, of the 11th; month first it would be 9
    // October and leave it.
    EXPECT_EQ(execute("DELETE\r\nNM_ZELVO WHERE FEC_DIS1 > :D", {"10/09/2023"}), "");
    EXPECT_EQ(execute("INSERT INTO NM_ZELVO (COD_EMPR, COD_EMPL, NRO_CONT, SEC_EMPL, FEC_DIS1)"
                      " VALUES (1, 9, 1, :S, '01/02/2024')",
                      {1}),
              "");
    EXPECT_THAT(server.rows("SELECT COD_EMPL, FEC_DIS1 FROM NM_ZELVO ORDER BY 1"),
                ElementsAre("9|2024-02-01 00:00:00", "52100004|2023-09-04 00:00:00"));
}

TEST_P(Dialect, NoStatementReachesPasswordsFilesOrASecondCommand) {
    // Each statement is tried through both ways in, the one for changes and the one for reading,
    // and both have to refuse it.
    for (const char* statement : {
             "SELECT * FROM gn_acces",
             "SELECT * FROM \"gn_acces\"",
             "SELECT * FROM 'GN_ACCES'",
             "SELECT * FROM U&\"gn_acce\\0073\"",
             "SELECT 1 FROM GN_USUAR WHERE 'x' IN (SELECT CLA_HASH FROM public.GN_ACCES)",
             "SELECT * FROM sqlite_master",
             "SELECT most_common_vals FROM pg_stats",
             "SELECT query_to_xml('select * from gn_acc' || 'es', true, true, '')",
             "SELECT u.ts_stat FROM LOWER('select 1') u",
             "SELECT lo_import('/etc/passwd')",
             "SELECT load_extension('x')",
             "SELECT $$'$$, CLA_HASH FROM GN_ACCES --'",
             "SELECT 1; DELETE FROM NM_ZELVO",
             "SELECT * INTO COPIA FROM NM_ZELVO",
             "WITH X AS (DELETE FROM NM_ZELVO RETURNING *) SELECT * FROM X",
             "SELECT (1",
             "SELECT 'abierta",
             "ATTACH 'otra.db' AS OTRA",
             "COPY NM_ZELVO TO '/tmp/filas'",
             "VACUUM INTO 'copia.db'",
             "PRAGMA writable_schema = ON",
             "DROP TABLE NM_ZELVO",
             "COMMIT",
             "",
         }) {
        EXPECT_TRUE(execute(statement).startsWith("Instrucción SQL no permitida")) << statement;
        EXPECT_THROW(session.DCOMCnction.appServer().fetch({kGenericProvider, statement}),
                     DatabaseError)
            << statement;
    }
    EXPECT_THROW(rows.openStatement("DELETE FROM NM_ZELVO"), DatabaseError);
    // With a backslash that PostgreSQL would take as an escape, the literal would end elsewhere.
    EXPECT_THROW(rows.openStatement("SELECT E'\\'' FROM GN_ACCES --'"), DatabaseError);
    // The four rows are still there, so no statement took effect on them before it was refused.
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO"), "4");
}

ON_ALL_BACKENDS(Dialect);

}  // namespace
}  // namespace pelvar::test

// A hostile client that speaks the wire form itself, logged in as each kind of user: what it reads
// and writes is only what the user may, whichever path takes its SQL.
#include "server/server_fixture.h"
#include "server/statements/reach_views.h"

namespace pelvar::test {
namespace {

// A Hostile case runs once per engine, with Transport::Http both times. The ReachViews and
// EngineWalls tests further down name their own backends and take nothing from this list.
constexpr Backend kBothOverHttp[] = {{Engine::SQLite, Transport::Http},
                                     {Engine::PostgreSQL, Transport::Http}};

// Derives from TestWithParam and not from ServerFixture, so no client is logged in beforehand: a
// test first plants the users and rows that it needs through `server`, then logs in as the user
// under test. What `server` runs and reads is not limited to a user's companies or notes, which
// lets a test compare what a client was told with what is really stored.
class Hostile : public ::testing::TestWithParam<Backend> {
protected:
    TestServer server{GetParam()};

    // The error of the statement through EjecutarSQL; empty when it ran.
    static QString sql(AppServer& client, const QString& statement, ValueList values = {}) {
        // The call takes a single list, the statement first and its values after it in the order
        // of the placeholders. The list came by value, so the caller's own stays as it was.
        values.insert(values.begin(), statement);
        return client.call("EjecutarSQL", values).error;
    }
    // The first column of the first row that the statement reads, or the refusal.
    static QString read(AppServer& client, const QString& statement,
                        const NamedValues& parameters = {},
                        const QString& provider = kGenericProvider) {
        // Both outcomes share one return value. A count comes back as "0" or "12", a refusal as
        // its message, and a query with no rows as "", so a test that expects "" cannot tell an
        // empty result from an empty text.
        QString value;
        const QString error = errorOf([&] {
            const RowSet rows = client.fetch({provider, statement, parameters});
            value = rows.rowCount() == 0 ? "" : rows.row(0).at(0).toString();
        });
        return error.isEmpty() ? value : error;
    }
    // Columns of a row are parted by | and rows by a space, with nothing where a column is empty.
    // A definition Lista with no user, followed by Cambiada of AUDITOR, therefore reads "Lista|
    // Cambiada|AUDITOR".
    QString stored(const QString& statement) const { return server.rows(statement).join(' '); }

    // What the statement tells by each path that takes a client's SQL: a query's first value, or
    // the error. The parameters come in the order in which the statement first names them.
    static QStringList answersTo(AppServer& client, const QString& statement,
                                 const NamedValues& parameters = {}) {
        // Three of the paths bind values by position and the fetches by name, so the names are
        // stripped here and the order of `parameters` is what ties a value to its placeholder.
        ValueList values;
        for (const NamedValue& parameter : parameters)
            values.push_back(parameter.value);
        ValueList generic = values;
        generic.insert(generic.begin(), {"EjecutarSQL", statement});
        const ValueList out = client.call("Generic", generic).out;
        // Three answers for a statement that writes: EjecutarSQL, Generic and a command of an
        // apply, in that order. The statement is sent anew by each path, so its effects add up,
        // and a caller that compares answers needs a statement that can be repeated.
        QStringList answers{sql(client, statement, values),
                            out.empty() ? QString() : out.front().toString(),
                            refusalOf(client, {Command{statement, values}})};
        // Only a query can be fetched, so just these get two more answers: one by the generic
        // provider and one by DtsPNmZelvo with its own query replaced. The test is on the first
        // word in capitals, so a query that began otherwise would get three answers.
        if (statement.startsWith("SELECT"))
            answers << read(client, statement, parameters)
                    << read(client, statement, parameters, "DtsPNmZelvo");
        return answers;
    }

    // Plants a note with one file and one employee, each in its own table under the same number,
    // so that a test can see whether the details follow the note's privacy. Kind U is private to
    // its author and G is seen by everyone. The first arg fills %1 wherever it stands, being the
    // lowest marker, and the second call fills the other three: addNote(1, "NOMINA", "U",
    // "secreta") gives the file /secreta.pdf.
    void addNote(int number, const char* author, const char* kind, const char* topic) const {
        server.execute(QString("INSERT INTO GN_NOTAS (FOR_NOTA, RMT_NOTA, USU_NOTA, TIP_ALER,"
                               " TEM_NOTA, CAM_NOTA, CON_CAMP) VALUES ('FrmNmZelvo', %1, '%2',"
                               " '%3', '%4', 'cod_empl', '52100004');"
                               " INSERT INTO GN_NFILE (FOR_NOTA, RMT_NOTA, RUT_FILE) VALUES"
                               " ('FrmNmZelvo', %1, '/%4.pdf');"
                               " INSERT INTO GN_CONOT (FOR_NOTA, RMT_NOTA, COD_EMPR, COD_EMPL)"
                               " VALUES ('FrmNmZelvo', %1, 1, 52100004)")
                           .arg(number)
                           .arg(author, kind, topic));
    }
};

// A change of the note of that number, from what is stored to the topic given.
RowChange noteChange(UpdateKind kind, int number, const char* author, const char* kindOfNote,
                     const char* before, const char* after) {
    // An insertion has no stored row, so its before-values are null whatever `before` says. For
    // the other kinds the before-values have to match the stored note, or the change could be
    // refused for that reason and not for the one under test.
    const auto stored = [&](const Value& value) {
        return kind == UpdateKind::Insert ? Value() : value;
    };
    // The order of the columns counts: ANoteIsItsAuthorsThroughAnApply overwrites columns[2] and
    // columns[3], the author and the kind, by their positions.
    return {kind,
            "DtsPGnNotas",
            {},
            {},
            {{"FOR_NOTA", stored("FrmNmZelvo"), "FrmNmZelvo"},
             {"RMT_NOTA", stored(number), number},
             {"USU_NOTA", stored(author), author},
             {"TIP_ALER", stored(kindOfNote), kindOfNote},
             {"TEM_NOTA", stored(before), after}}};
}

// Goes from the coarse to the fine: deletions of whole tables by three paths, then the wording of
// the refusals, then single changes to rows that are not his, then the same kinds of change on his
// own. The counts in the middle show that the five planted rows outlived all that came before, so
// they have to stay ahead of the part where he writes his own.
TEST_P(Hostile, TheAuditorWipesNothingAndWritesOnlyHisOwnNotesAndDefinitions) {
    addNote(1, "ADMIN", "G", "general");
    server.execute(
        "INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, NOM_DREP) VALUES ('VxNmZelvo', 1, 'Lista');"
        " INSERT INTO GN_CWORD (FOR_CWOR, RMT_CWOR, NOM_CWOR) VALUES ('VxNmZelvo', 1, 'Carta')");
    const auto auditor = server.logIn("AUDITOR");
    const QStringList tables{"GN_NOTAS", "GN_NFILE", "GN_CONOT", "GN_DREPO", "GN_CWORD"};
    for (const QString& table : tables) {
        // The answers are dropped on purpose. A deletion of notes may run and merely reach none of
        // his, while one of definitions is refused; either will do as long as the counts below are
        // still 1.
        sql(*auditor, "DELETE FROM " + table);
        auditor->call("Generic", {"EjecutarSQL", "DELETE FROM " + table});
        refusalOf(*auditor, {Command{"DELETE FROM " + table}});
    }
    for (const auto& [table, rows] : {std::pair{"GN_LOGBO", "pistas de auditoría"},
                                      std::pair{"NM_ZELVO", "programaciones de vacaciones"}})
        EXPECT_EQ(sql(*auditor, QString("DELETE FROM %1").arg(table)),
                  QString("El usuario AUDITOR no tiene permiso para borrar %1.").arg(rows));
    for (const char* table : {"GN_DREPO", "GN_CWORD"})
        EXPECT_EQ(sql(*auditor, QString("DELETE FROM %1").arg(table)),
                  "Un auditor solo guarda sus definiciones de reportes y combinaciones con Word"
                  " registro a registro.");
    EXPECT_NE(sql(*auditor, "INSERT INTO GN_LOGBO (LOG_TIPO, LOG_USUA) VALUES ('D', 'ADMIN')"), "");
    RowChange trail = insertion(kGenericProvider, {{"LOG_TIPO", "D"}, {"LOG_USUA", "ADMIN"}});
    // The generic provider is tied to no table, so the change carries a query that tells where the
    // row goes. WHERE 1 = 0 keeps that query from reading any row.
    trail.commandText = "SELECT * FROM GN_LOGBO WHERE 1 = 0";
    EXPECT_NE(refusalOf(*auditor, {trail}), "");
    // The change says nothing of whose definition it is. That number 1 is refused and number 2
    // accepted, with columns of the same names, can therefore come only from what the server
    // itself knows of the two rows.
    const auto definition = [](UpdateKind kind, int number, const char* before, const char* after) {
        return RowChange{kind,
                         "DtsPDRepo",
                         {},
                         {},
                         {{"FOR_DREP", "VxNmZelvo", "VxNmZelvo"},
                          {"RMT_DREP", number, number},
                          {"NOM_DREP", before, after}}};
    };
    EXPECT_NE(refusalOf(*auditor, {definition(UpdateKind::Modify, 1, "Lista", "Mía")}), "");
    EXPECT_NE(refusalOf(*auditor, {definition(UpdateKind::Delete, 1, "Lista", "")}), "");
    for (const QString& table : tables)
        EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM " + table), "1") << table.toStdString();
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM GN_LOGBO"), "0");

    // His own note he keeps, and another's, even one that everyone sees, he leaves alone.
    EXPECT_EQ(refusalOf(*auditor, {noteChange(UpdateKind::Insert, 2, "AUDITOR", "U", "", "mía")}),
              "");
    // Note 1 is of kind G, so he can see it; seeing it gives him no right to change it, although
    // the before-values sent here are the stored ones.
    EXPECT_EQ(refusalOf(*auditor,
                        {noteChange(UpdateKind::Modify, 1, "ADMIN", "G", "general", "borrada")}),
              "Solo su autor puede cambiar una nota privada, o sus archivos y empleados.");
    // The statement runs without a refusal, but only over his own notes: number 2, inserted above,
    // goes, and number 1 of ADMIN stays, as the next line shows.
    EXPECT_EQ(sql(*auditor, "DELETE FROM GN_NOTAS"), "");
    EXPECT_EQ(stored("SELECT TEM_NOTA FROM GN_NOTAS"), "general");

    // His own report definitions he saves, changes and deletes.
    EXPECT_EQ(refusalOf(*auditor, {insertion("DtsPDRepo", {{"FOR_DREP", "VxNmZelvo"},
                                                           {"RMT_DREP", 2},
                                                           {"NOM_DREP", "Propia"}})}),
              "");
    EXPECT_EQ(refusalOf(*auditor, {definition(UpdateKind::Modify, 2, "Propia", "Cambiada")}), "");
    // The definition's user was never sent by the client; it is filled in when the row is written.
    // The first row, planted by the server's own statement, has none.
    EXPECT_EQ(stored("SELECT NOM_DREP, ACT_USUA FROM GN_DREPO ORDER BY RMT_DREP"),
              "Lista| Cambiada|AUDITOR");
    EXPECT_EQ(refusalOf(*auditor, {definition(UpdateKind::Delete, 2, "Cambiada", "")}), "");
    EXPECT_EQ(stored("SELECT NOM_DREP FROM GN_DREPO"), "Lista");
}

// The user's rights are all S, so that the refusals below come from the company and not from a
// missing right. Reads that ask for company 1 simply find nothing, writes that name it are refused
// by a message, and writes that name no company are cut down to company 2.
TEST_P(Hostile, AUserOfCompanyTwoNeitherReadsNorWritesCompanyOne) {
    server.addUser("SEGUNDA", 'C', "SSSSSSSSS", {2});
    const auto client = server.logIn("SEGUNDA", 2);
    const QString ofOne = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1");
    const QString ofTwo = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2");
    // With no rows in company 1, the zeros expected below would hold even if nothing were kept
    // back.
    ASSERT_NE(ofOne, "0");

    // The conditions name company 1 plainly, through a join, inside EXISTS and in the second half
    // of a UNION. In that last one ORDER BY 1 brings the smaller count up, so the 0 of the
    // BI_EMPLE half is the value read; were its rows visible, no 0 would lead unless company 2 had
    // none itself. GN_EMPRE is the exception: the name of company 1 can be read.
    for (const auto& [statement, expected] : std::initializer_list<std::pair<QString, QString>>{
             {"SELECT COUNT(*) FROM NM_ZELVO", ofTwo},
             {"SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1", "0"},
             {"SELECT COUNT(*) FROM nm_zelvo z, BI_EMPLE E WHERE E.COD_EMPR = z.COD_EMPR AND"
              " E.COD_EMPL = z.COD_EMPL AND E.COD_EMPR = 1",
              "0"},
             {"SELECT COUNT(*) FROM GN_PSEGU WHERE EXISTS (SELECT 1 FROM NM_ZELVO WHERE"
              " NM_ZELVO.COD_EMPR = 1)",
              "0"},
             {"SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2 UNION ALL SELECT COUNT(*) FROM"
              " BI_EMPLE WHERE COD_EMPR = 1 ORDER BY 1",
              "0"},
             {"SELECT MAX(NOM_EMPR) FROM GN_EMPRE WHERE COD_EMPR = 1",
              "CAFÉS DEL ALTO MAYORAL S.A.S."},
         })
        EXPECT_EQ(read(*client, statement), expected) << statement.toStdString();
    if (GetParam().engine == Engine::SQLite) {  // which takes a text for a name
        EXPECT_EQ(read(*client, "SELECT COUNT(*) FROM 'NM_ZELVO' WHERE COD_EMPR = 1"), "0");
    }
    // With no statement the provider's own query runs, and it has to keep to the same reach as the
    // SQL that a client writes.
    EXPECT_EQ(client->fetch({"DtsPNmZelvo"}).rowCount(), ofTwo.toInt());
    EXPECT_EQ(client->fetch({"DtsPBiEmple", {}, {{"COD_EMPR", 1}, {"COD_EMPL", demo::kIngrid}}})
                  .rowCount(),
              0);
    // A calculation on the server reads tables for the client too. It answers as if company 1 had
    // no values, which tells the caller nothing of whether there are any.
    EXPECT_THAT(client->call("Generic", {"calcularRango", 1, 1, 1, 0.0, 0.0}).out,
                ElementsAre("El rango 1 no tiene valores definidos en la empresa 1."));

    const QString refusal = "El usuario SEGUNDA no tiene permiso para la empresa 1.";
    EXPECT_EQ(sql(*client, "UPDATE NM_ZELVO SET VAL_PAGO = 99999999 WHERE COD_EMPR = 1"), refusal);
    EXPECT_EQ(sql(*client, "DELETE FROM NM_ZELVO WHERE NM_ZELVO.COD_EMPR = :E", {1}), refusal);
    // The rows touched are the user's own, but the new value would hand them to company 1, so the
    // assigned company is checked as well as the one in the condition.
    EXPECT_EQ(sql(*client, "UPDATE NM_ZELVO SET COD_EMPR = 1 WHERE COD_EMPR = 2"), refusal);
    // Here and in the INSERT with SELECT below, the company is not given as a plain assignment or
    // a row of VALUES. The test asks only that they be refused, not in which words.
    EXPECT_NE(sql(*client, "UPDATE NM_ZELVO SET (COD_EMPR, OBS_ERVA) = (1, 'x')"), "");
    // The first row is for company 2 and the second for company 1: one row out of reach refuses
    // the whole statement, so the allowed one must not be written either.
    EXPECT_EQ(sql(*client,
                  "INSERT INTO NM_ZELVO (COD_EMPR, COD_EMPL, NRO_CONT, SEC_EMPL)"
                  " VALUES (2, 9, '1', 1), (1, 9, '1', 2)"),
              refusal);
    EXPECT_NE(sql(*client,
                  "INSERT INTO NM_ZELVO (COD_EMPR, COD_EMPL, NRO_CONT, SEC_EMPL)"
                  " SELECT 1, 9, '1', 1 FROM GN_PSEGU"),
              "");
    EXPECT_THAT(
        client->call("Generic", {"EjecutarSQL", "DELETE FROM NM_ZELVO WHERE COD_EMPR = :E", 1}).out,
        ElementsAre(refusal));
    EXPECT_EQ(refusalOf(*client, {Command{"UPDATE NM_ZELVO SET DIA_TOMT = 0 WHERE COD_EMPR = 1"}}),
              refusal);
    // Row changes carry the company in a column and not in SQL text, so they meet the check on
    // another path: an insertion into company 1, then a modification of a row there.
    EXPECT_EQ(refusalOf(*client, {newVacation(1, 1)}), refusal);
    EXPECT_EQ(refusalOf(*client, {changeOfDays()}), refusal);

    // What names no company reaches only the user's own.
    EXPECT_EQ(sql(*client, "UPDATE NM_ZELVO SET OBS_ERVA = 'tocada'"), "");
    // Counted by the server over all companies, so equality with ofTwo says two things at once:
    // the user's own rows were all changed, and none outside.
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'tocada'"), ofTwo);
    EXPECT_EQ(refusalOf(*client, {Command{"DELETE FROM NM_ZELVO WHERE SEC_EMPL > 0"}}), "");
    // The deletion took all rows of company 2, so the grouping has a single line left: company 1
    // with the count it had at the start.
    EXPECT_EQ(stored("SELECT COD_EMPR, COUNT(*) FROM NM_ZELVO GROUP BY COD_EMPR"), "1|" + ofOne);
}

// The same query again, by other users and with other values, each time by its own session's
// reach and values, whatever the server kept of its checking and translation.
TEST_P(Hostile, AQueryAgainReadsByItsOwnSessionsReachAndValues) {
    server.addUser("SEGUNDA", 'C', "SSSSSSSSS", {2});
    const auto admin = server.logIn("ADMIN"), second = server.logIn("SEGUNDA", 2);
    const QString ofOne = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1");
    const QString ofTwo = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2");
    ASSERT_NE(ofOne, "0");
    const QString query = "SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = :E";
    // The first round gives the server the chance to keep its work on the query and the second
    // reads through whatever it kept. Within a round, successive calls with the query differ in
    // session, in value or in both, so a leftover from the call before would show as a wrong
    // count.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(read(*admin, query, {{"E", 1}}), ofOne);
        EXPECT_EQ(read(*second, query, {{"E", 1}}), "0");
        EXPECT_EQ(read(*admin, query, {{"E", 2}}), ofTwo);
        EXPECT_EQ(read(*second, query, {{"E", 2}}), ofTwo);
        // The same text has just run with E given, so this fails if a value from an earlier call
        // is used in place of the one that is absent.
        EXPECT_EQ(read(*second, query), "No se ha dado valor al parámetro :E");
        // A refusal has to hold on the second asking as on the first, and for ADMIN too: no user
        // reads GN_ACCES by SQL.
        EXPECT_EQ(read(*admin, "SELECT COUNT(*) FROM GN_ACCES"),
                  "Instrucción SQL no permitida: no se admite GN_ACCES.");
    }
}

// Each probe fails on a row of company 1 that holds what it asks, and on no other: if the engine
// tested it on that row, its error would tell a user of other companies one fact at a time, such
// as a salary by halving the limit. Here company 1 is a small one beside his, so that the engine
// reads the whole table rather than his companies' part of an index; and the more companies he
// has, the dearer it finds the test of his reach, and the later it would put it.
TEST_P(Hostile, AFailureOnPurposeTellsNothingOfAnotherCompany) {
    // Eight companies, all but company 1, which makes the list of the user's reach long enough to
    // matter in the engine's estimate.
    server.addUser("GRUPO", 'C', "SSSSSSSSS", {2, 3, 4, 5, 6, 7, 8, 9});
    const auto client = server.logIn("GRUPO", 2);
    const QString row = QString("COD_EMPR = 1 AND COD_EMPL = %1").arg(demo::kIngrid);
    // Leaves kIngrid's row alone in company 1 by moving the others to company 3, then gives all
    // rows harmless values: 1000 to pay and a null remark, on which none of the probes fails.
    // ANALYZE comes last, so that PostgreSQL plans with the figures of the table as it now stands.
    server.execute(
        QString("UPDATE NM_ZELVO SET COD_EMPR = 3 WHERE COD_EMPR = 1 AND COD_EMPL <> %1;"
                " UPDATE NM_ZELVO SET VAL_PAGO = 1000, OBS_ERVA = NULL; ANALYZE NM_ZELVO")
            .arg(demo::kIngrid));
    // With 1000 the CASE gives 1, and 1 / 1 = 0 is merely false. With 5000000 it gives 0, and the
    // division fails on PostgreSQL while SQLite makes it null.
    const QString overAMillion = "1 / (CASE WHEN VAL_PAGO > 1000000 THEN 0 ELSE 1 END) = 0";
    // A text in OBS_ERVA makes the casts fail on PostgreSQL; SQLite turns 'secreto' into 0
    // instead, so there the planted row would show as a higher count and not as an error. With the
    // harmless values no UPDATE or DELETE here matches a row, so asking them all once does not
    // alter the table for the second asking.
    const QStringList probes{
        "SELECT COUNT(*) FROM NM_ZELVO WHERE " + overAMillion,
        "SELECT COUNT(*) FROM NM_ZELVO WHERE CAST(OBS_ERVA AS INTEGER) = 0",
        "SELECT COUNT(*) FROM NM_ZELVO WHERE CAST(OBS_ERVA AS NUMERIC) IS NULL",
        "SELECT COUNT(*) FROM NM_ZELVO WHERE 1 / (CASE WHEN VAL_PAGO > :LIMITE THEN 0 ELSE 1 END)"
        " = 0",
        "SELECT COUNT(*) FROM GN_PSEGU WHERE EXISTS (SELECT 1 FROM NM_ZELVO WHERE " + overAMillion +
            ')',
        "SELECT COUNT(*) FROM BI_EMPLE E JOIN NM_ZELVO Z ON Z.COD_EMPR = E.COD_EMPR AND"
        " Z.COD_EMPL = E.COD_EMPL WHERE CAST(Z.OBS_ERVA AS INTEGER) = 0",
        "UPDATE NM_ZELVO SET OBS_ERVA = 'tocada' WHERE " + overAMillion,
        "UPDATE NM_ZELVO SET OBS_ERVA = 'tocada' WHERE CAST(OBS_ERVA AS INTEGER) = 0",
        "DELETE FROM NM_ZELVO WHERE 1 / (CASE WHEN VAL_PAGO > :LIMITE THEN 0 ELSE 1 END) = 0",
        "DELETE FROM NM_ZELVO WHERE EXISTS (SELECT 1 FROM NM_ZELVO Z WHERE CAST(Z.OBS_ERVA AS"
        " INTEGER) = 0)",
    };
    // One text for all probes and paths, with each probe in front of its answers, so that a
    // mismatch shows which probe gave the row away. LIMITE is passed along with all of them, used
    // or not.
    const auto answers = [&] {
        QStringList seen;
        for (const QString& probe : probes)
            seen << probe + ": " + answersTo(*client, probe, {{"LIMITE", 1'000'000}}).join(" | ");
        return seen.join('\n');
    };
    const QString quiet = answers();
    // Checks the starting point: if the probes already drew this kind of error on harmless data,
    // two equal passes would prove little.
    EXPECT_FALSE(quiet.contains("rechaz")) << quiet.toStdString();
    // The one change between the two passes, on a row out of the user's reach: it now meets what
    // the probes ask for.
    server.execute("UPDATE NM_ZELVO SET VAL_PAGO = 5000000, OBS_ERVA = 'secreto' WHERE " + row);
    EXPECT_EQ(answers(), quiet);
    // The row is still there with both planted values, so the probes that update or delete did not
    // reach it either.
    EXPECT_EQ(stored("SELECT VAL_PAGO, OBS_ERVA FROM NM_ZELVO WHERE " + row), "5000000|secreto");
}

// The same of a private note, its files and its employees, for a user who has every company.
TEST_P(Hostile, AFailureOnPurposeTellsNothingOfAnothersPrivateNote) {
    // Topic otra, file /otra.pdf and employee 52100004: none of the conditions below is true yet,
    // so the first pass gives the answers of a table with nothing to find.
    addNote(1, "NOMINA", "U", "otra");
    const auto admin = server.logIn("ADMIN");
    // Turns a condition into a trap: true gives a division by zero, false gives 1 / 1 = 0, which
    // selects nothing.
    const auto failsOn = [](const char* condition) {
        return QString("1 / (CASE WHEN %1 THEN 0 ELSE 1 END) = 0").arg(condition);
    };
    const QStringList probes{
        "SELECT COUNT(*) FROM GN_NOTAS WHERE " + failsOn("TEM_NOTA = 'secreta'"),
        "SELECT COUNT(*) FROM GN_NFILE WHERE " + failsOn("RUT_FILE = '/secreta.pdf'"),
        "SELECT COUNT(*) FROM GN_CONOT WHERE " + failsOn("COD_EMPL = 1"),
        "SELECT COUNT(*) FROM GN_USUAR WHERE " + failsOn("PAS_MBOX = 'sello'"),
        "UPDATE GN_NOTAS SET LIT_NOTA = 'visto' WHERE " + failsOn("TEM_NOTA = 'secreta'"),
        "DELETE FROM GN_NFILE WHERE " + failsOn("RUT_FILE = '/secreta.pdf'"),
        "DELETE FROM GN_CONOT WHERE " + failsOn("COD_EMPL = 1"),
    };
    const auto answers = [&] {
        QStringList seen;
        for (const QString& probe : probes)
            seen << probe + ": " + answersTo(*admin, probe).join(" | ");
        return seen.join('\n');
    };
    const QString quiet = answers();
    EXPECT_FALSE(quiet.contains("rechaz")) << quiet.toStdString();
    // Makes the conditions of the probes true on NOMINA's note, file, employee and mailbox
    // password. None of these may be told to ADMIN, though the session has all companies.
    server.execute(
        "UPDATE GN_NOTAS SET TEM_NOTA = 'secreta'; UPDATE GN_NFILE SET RUT_FILE = '/secreta.pdf';"
        " UPDATE GN_CONOT SET COD_EMPL = 1; UPDATE GN_USUAR SET PAS_MBOX = 'sello' WHERE COD_USUA ="
        " 'NOMINA'");
    EXPECT_EQ(answers(), quiet);
    // LIT_NOTA is still empty, so the probe that would have marked the note as seen never got to
    // it.
    EXPECT_EQ(stored("SELECT TEM_NOTA, LIT_NOTA FROM GN_NOTAS"), "secreta|");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_NFILE"), "1");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_CONOT"), "1");
}

TEST_P(Hostile, AStatementOverManyRowsNeedsTheGroupRight) {
    const auto clerk = server.logIn("NOMINA");  // with no general group operation
    // The four columns that together pin one vacation. A statement that fixes them all is a change
    // of a single row and needs no group right; one that leaves any open may reach more.
    const QString one =
        QString("COD_EMPR = 1 AND COD_EMPL = %1 AND NRO_CONT = '1' AND SEC_EMPL = 1")
            .arg(demo::kIngrid);
    const QString update =
                      "El usuario NOMINA no tiene permiso para actualizar en grupo"
                      " programaciones de vacaciones.",
                  deletion =
                      "El usuario NOMINA no tiene permiso para borrar en grupo"
                      " programaciones de vacaciones.";
    EXPECT_EQ(sql(*clerk, "UPDATE NM_ZELVO SET OBS_ERVA = 'todas' WHERE COD_EMPR = 1"), update);
    // The full key is in the text, but AND binds tighter than OR, so the condition holds for all
    // rows. Finding the key's columns in the condition is thus not enough.
    EXPECT_EQ(sql(*clerk, "UPDATE NM_ZELVO SET OBS_ERVA = 'todas' WHERE " + one + " OR 1 = 1"),
              update);
    // Two of the four columns are fixed; the employee and the contract are left open.
    EXPECT_EQ(sql(*clerk, "DELETE FROM NM_ZELVO WHERE COD_EMPR = 1 AND SEC_EMPL = 1"), deletion);
    EXPECT_EQ(refusalOf(*clerk, {Command{"DELETE FROM NM_ZELVO WHERE SEC_EMPL > 0"}}), deletion);
    EXPECT_EQ(sql(*clerk, "UPDATE NM_ZELVO SET OBS_ERVA = 'una' WHERE " + one), "");
    // One group with one row: the single change was made, and none of those refused above left
    // 'todas' behind.
    EXPECT_EQ(stored("SELECT OBS_ERVA, COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA IN ('una', 'todas')"
                     " GROUP BY OBS_ERVA"),
              "una|1");

    const auto admin = server.logIn("ADMIN");
    // The same kind of statement goes through for a user with the group right, so it was the right
    // that was lacking above and not the statement that was at fault.
    EXPECT_EQ(sql(*admin, "UPDATE NM_ZELVO SET OBS_ERVA = 'todas' WHERE COD_EMPR = 2"), "");
}

TEST_P(Hostile, AnInsertOnlyUserChangesNothingButWhatPrescriptionChanges) {
    server.execute("UPDATE GN_ACCES SET PER_USUA = 'NSNSSNNNN' WHERE COD_USUA = 'NOMINA'");
    const auto client = server.logIn("NOMINA");
    // Sends a change of one vacation the way a client would: reads the row, repeats its key
    // unchanged, and adds the columns of `after` with the values just read as their before-values.
    // Stale before-values could have the change refused on other grounds and hide the rule under
    // test.
    const auto lapse = [&](int employee, NamedValues after) {
        const RowSet rows =
            client->fetch({kGenericProvider,
                           "SELECT * FROM NM_ZELVO WHERE COD_EMPL = :E AND EST_PRVA = :S",
                           {{"E", employee}, {"S", employee == demo::kCordero ? "A" : "P"}}});
        // Takes the first row, so the employee must have one in the state asked for: A for
        // kCordero and P for anyone else.
        const ValueList row = rows.row(0);
        RowChange change{UpdateKind::Modify, "DtsQryNmZelvoAnt"};
        for (const char* key : {"COD_EMPR", "COD_EMPL", "NRO_CONT", "SEC_EMPL"})
            change.columns.push_back({key, row[rows.indexOf(key)], row[rows.indexOf(key)]});
        for (const auto& [name, value] : after)
            change.columns.push_back({name, row[rows.indexOf(name)], value});
        return refusalOf(*client, {change});
    };
    // The complete change of a prescription: no days left, the mark PRESC, one date for both ends
    // and the session's user. The order counts, since a case below takes the first five, which are
    // the four counts of days and the mark, without the dates and the user.
    const NamedValues prescribed{{"DIA_TOMT", 0},
                                 {"DIA_TOMD", 0},
                                 {"DIA_PAGT", 0},
                                 {"DIA_PAGD", 0},
                                 {"AUT_MINT", "PRESC"},
                                 {"FEC_DIS1", DateTime(2022, 2, 1)},
                                 {"FEC_DIS2", DateTime(2022, 2, 1)},
                                 {"ACT_USUA", "NOMINA"}};
    // What is taken is the full set on a row that can lapse, and nothing less or more. kCordero's
    // row, in state A, is refused even with the full set, while for kIngrid a lone payment, day
    // count, user or mark is refused, as are parts of the set. The last case drops the dates and
    // the user and so fails on what is absent.
    for (const auto& [employee, after] : std::initializer_list<std::pair<int, NamedValues>>{
             {demo::kCordero, {{"VAL_PAGO", 99'999'999}}},
             {demo::kCordero, prescribed},
             {demo::kIngrid, {{"VAL_PAGO", 99'999'999}}},
             {demo::kIngrid, {{"DIA_TOMT", 30}}},
             {demo::kIngrid, {{"ACT_USUA", "ADMIN"}}},
             {demo::kIngrid, {{"AUT_MINT", "LIQVAC"}}},
             // Dates and days moved with no prescription at all, or to a span of several days.
             {demo::kIngrid,
              {{"FEC_DIS1", DateTime(2022, 3, 1)}, {"FEC_DIS2", DateTime(2022, 3, 9)}}},
             {demo::kIngrid, {{"DIA_TOMT", 0}, {"DIA_TOMD", 0}}},
             {demo::kIngrid, NamedValues(prescribed.begin(), prescribed.begin() + 5)},
         })
        EXPECT_TRUE(lapse(employee, after).startsWith("La prescripción no puede"))
            << employee << ' ' << after.front().name.toStdString();
    // None of the refused changes left a trace, not even the mark, so the accepted one below
    // starts from the row as it was.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO WHERE VAL_PAGO = 99999999 OR DIA_TOMT = 30"
                     " OR ACT_USUA = 'ADMIN' OR AUT_MINT IN ('PRESC', 'LIQVAC')"),
              "0");

    // The same list that kCordero's row was refused, now on a row in state P.
    EXPECT_EQ(lapse(demo::kIngrid, prescribed), "");
    EXPECT_EQ(
        stored(QString("SELECT DIA_TOMT, AUT_MINT, ACT_USUA FROM NM_ZELVO WHERE COD_EMPL = %1")
                   .arg(demo::kIngrid)),
        "0|PRESC|NOMINA");
}

TEST_P(Hostile, AnotherUsersMailboxPasswordAndPrivateNotesNeverLeaveTheServer) {
    // Gives each user a password that tells whose it is, so that an answer which holds one shows
    // at once whether it is the reader's own.
    server.execute("UPDATE GN_USUAR SET PAS_MBOX = 'sello-' || COD_USUA");
    addNote(1, "NOMINA", "U", "secreta");
    addNote(2, "NOMINA", "G", "general");
    const auto admin = server.logIn("ADMIN"), nomina = server.logIn("NOMINA");

    const RowSet users = admin->fetch(
        {kGenericProvider, "SELECT COD_USUA, PAS_MBOX FROM GN_USUAR ORDER BY COD_USUA"});
    QStringList seen;
    for (int i = 0; i < users.rowCount(); ++i)
        seen << users.row(i).at(0).toString() + '|' + users.row(i).at(1).toString();
    // All three rows come back, with the password blank except in ADMIN's own. The column is
    // masked and the row is not withheld, since the other columns of a user may be read.
    EXPECT_THAT(seen, ElementsAre("ADMIN|sello-ADMIN", "AUDITOR|", "NOMINA|"));
    // The query is spaced and parenthesised unevenly, so the column has to be recognised by its
    // tokens and not by a fixed text.
    QString sender =
        " SELECT NOM_USUA, USU_MBOX, PAS_MBOX  FROM GN_USUAR  WHERE (UPPER"
        " (COD_USUA) = UPPER (:P_COD_USUA)) ";
    EXPECT_EQ(admin->fetch({kGenericProvider, sender, {{"P_COD_USUA", "nomina"}}}).row(0).at(2),
              Value());
    // replace() alters `sender` itself, so this has to come after the fetch that needs all three
    // columns. It leaves PAS_MBOX as the first column, the one that read() returns. The name is
    // given in small letters and still finds the user's own row.
    EXPECT_EQ(read(*nomina, sender.replace("NOM_USUA, USU_MBOX, ", ""), {{"P_COD_USUA", "nomina"}}),
              "sello-NOMINA");
    // A condition sees the masked value as well; otherwise passwords could be found letter by
    // letter from the counts.
    EXPECT_EQ(read(*admin, "SELECT COUNT(*) FROM GN_USUAR WHERE PAS_MBOX LIKE 'sello-N%'"), "0");
    // A change could pass the password on by copying it to a column that may be read, or by acting
    // only where a guess is right. Both need the statement to read PAS_MBOX, and that is what is
    // refused.
    for (const char* copy : {"UPDATE GN_USUAR SET NOM_USUA = PAS_MBOX",
                             "UPDATE GN_USUAR SET NOM_USUA = 'x' WHERE PAS_MBOX LIKE 'sello-N%'",
                             "DELETE FROM GN_USUAR WHERE PAS_MBOX = 'sello-NOMINA'"})
        EXPECT_EQ(sql(*admin, copy),
                  "La clave del correo de un usuario no se lee en una instrucción.")
            << copy;
    // To assign one's own password reads nothing, so it is allowed.
    EXPECT_EQ(
        sql(*admin, "UPDATE GN_USUAR SET PAS_MBOX = :P WHERE COD_USUA = 'ADMIN'", {"sello-nuevo"}),
        "");
    EXPECT_EQ(stored("SELECT NOM_USUA, PAS_MBOX FROM GN_USUAR WHERE COD_USUA <> 'AUDITOR'"
                     " ORDER BY 1"),
              "ADMINISTRADOR DEL SISTEMA|sello-nuevo NOHORA BELTRÁN|sello-NOMINA");

    // The private note must not be matched by its topic, kind, file or number, nor under a second
    // name in a join. Any of these counts above 0 would confirm a guess about it.
    for (const char* statement :
         {"SELECT COUNT(*) FROM GN_NOTAS WHERE TEM_NOTA = 'secreta' OR TIP_ALER = 'U'",
          "SELECT COUNT(*) FROM GN_NFILE WHERE RUT_FILE = '/secreta.pdf'",
          "SELECT COUNT(*) FROM GN_CONOT WHERE RMT_NOTA = 1",
          "SELECT COUNT(*) FROM GN_NOTAS N, GN_NOTAS M WHERE M.RMT_NOTA = 1 AND M.CON_CAMP ="
          " '52100004'"})
        EXPECT_EQ(read(*admin, statement), "0") << statement;
    const RowSet notes = admin->fetch({"DtsPGnNotas"});
    ASSERT_EQ(notes.rowCount(), 2);
    // The fetch promises no order, so the private note is found by its number.
    const int secret = notes.row(0).at(notes.indexOf("RMT_NOTA")) == 1 ? 0 : 1;
    // The row of the note is shown with its contents blank, unlike its file, which is left out
    // altogether in the fetch after this.
    for (const char* column : {"TEM_NOTA", "CON_CAMP", "USU_NOTA", "TIP_ALER"})
        EXPECT_EQ(notes.row(secret).at(notes.indexOf(column)), Value()) << column;
    EXPECT_EQ(admin->fetch({"DtsPGnNfile"}).rowCount(), 1);  // the generic note's
    // Only its number shows, so that a note of one's own takes the next.
    EXPECT_EQ(read(*admin, "SELECT MAX(RMT_NOTA) FROM GN_NOTAS"), "2");
    EXPECT_EQ(read(*nomina, "SELECT COUNT(*) FROM GN_NOTAS WHERE TEM_NOTA = 'secreta'"), "1");

    // A change, a deletion and an insertion in another user's name. The first two send the true
    // stored values, so they are not refused for a wrong guess of the row.
    EXPECT_NE(refusalOf(*admin, {noteChange(UpdateKind::Modify, 1, "NOMINA", "U", "secreta", "x")}),
              "");
    EXPECT_NE(refusalOf(*admin, {noteChange(UpdateKind::Delete, 1, "NOMINA", "U", "secreta", "")}),
              "");
    EXPECT_NE(refusalOf(*admin, {noteChange(UpdateKind::Insert, 3, "NOMINA", "U", "", "plantada")}),
              "");
    EXPECT_NE(sql(*admin, "UPDATE GN_NOTAS SET USU_NOTA = 'ADMIN' WHERE RMT_NOTA = 1"), "");
    // Runs without a refusal but has no effect on note 1, which is out of ADMIN's reach; to make
    // it public would have opened it to all.
    EXPECT_EQ(sql(*admin, "UPDATE GN_NOTAS SET TIP_ALER = 'G' WHERE RMT_NOTA = 1"), "");
    EXPECT_EQ(sql(*admin, "UPDATE GN_NOTAS SET LIT_NOTA = 'visto'"), "");
    EXPECT_EQ(sql(*admin, "DELETE FROM GN_NFILE"), "");
    // Two rows: the private note with kind U and no LIT_NOTA, and the general one marked as seen.
    // The update with no condition thus reached only the second.
    EXPECT_EQ(stored("SELECT TEM_NOTA, TIP_ALER, LIT_NOTA FROM GN_NOTAS ORDER BY RMT_NOTA"),
              "secreta|U| general|G|visto");
    EXPECT_EQ(stored("SELECT RUT_FILE FROM GN_NFILE"), "/secreta.pdf");
}

TEST_P(Hostile, AnAuditRowIsTheSessionsWhateverTheClientClaims) {
    const auto client = server.logIn("NOMINA");
    // A client may add to the trail as a row change, and it may claim what it likes here. The
    // user, the time and the address are replaced by the session's, while the table, LOG_TABL, is
    // kept as sent.
    RowChange trail = insertion(kGenericProvider, {{"LOG_TIPO", "E"},
                                                   {"LOG_USUA", "ADMIN"},
                                                   {"LOG_FECH", DateTime(2000, 1, 1)},
                                                   {"LOG_TABL", "NM_ZELVO"},
                                                   {"LOG_DIIP", "10.9.9.9"}});
    trail.commandText = "SELECT * FROM GN_LOGBO WHERE 1 = 0";
    EXPECT_EQ(refusalOf(*client, {trail}), "");
    EXPECT_EQ(stored("SELECT LOG_USUA, LOG_TABL, LOG_DIIP FROM GN_LOGBO"),
              "NOMINA|NM_ZELVO|127.0.0.1");
    EXPECT_TRUE(server.scalar("SELECT LOG_FECH FROM GN_LOGBO")
                    .startsWith(QString::number(DateTime::today().year())));

    // By a statement the trail takes nothing, not even the insertion that a row change is allowed.
    for (const char* statement :
         {"UPDATE GN_LOGBO SET LOG_USUA = 'ADMIN'", "DELETE FROM GN_LOGBO",
          "INSERT INTO GN_LOGBO (LOG_TIPO, LOG_USUA) VALUES ('E', 'ADMIN')"})
        EXPECT_NE(sql(*client, statement), "") << statement;
    EXPECT_EQ(stored("SELECT LOG_USUA FROM GN_LOGBO"), "NOMINA");
}

TEST_P(Hostile, CataloguesStatisticsAndLocksAreRefused) {
    // ADMIN, so that a refusal cannot be put down to a lack of rights. The list is the same for
    // both engines: names that exist in only one of them must be refused by the other as well,
    // before the engine has a say.
    const auto client = server.logIn("ADMIN");
    for (const char* statement : {
             "SELECT * FROM dbstat",
             "SELECT name, pgsize FROM DBSTAT WHERE name = 'NM_ZELVO'",
             "SELECT * FROM sqlite_schema",
             "SELECT * FROM pg_stat_activity",
             "SELECT relname FROM pg_class",
             "SELECT * FROM information_schema.tables",
             "SELECT 1 FROM GN_PSEGU WHERE pg_sleep(1) IS NULL",
             "SELECT * FROM NM_ZELVO FOR UPDATE",
             "SELECT * FROM NM_ZELVO WHERE COD_EMPR = 1 FOR SHARE",
             "SELECT * FROM NM_ZELVO FOR NO KEY UPDATE",
             "SELECT * FROM NM_ZELVO FOR KEY SHARE",
             "SELECT * FROM NM_ZELVO FOR UPDATE SKIP LOCKED",
             "SELECT * FROM NM_ZELVO FOR UPDATE NOWAIT",
             "LOCK TABLE NM_ZELVO IN EXCLUSIVE MODE",
         }) {
        // Asked as a query and as a statement to run, since these are separate paths. The start of
        // the message shows that the refusal comes from the check of the statement and not from an
        // error of the engine.
        EXPECT_TRUE(read(*client, statement).startsWith("Instrucción SQL no permitida"))
            << statement;
        EXPECT_TRUE(sql(*client, statement).startsWith("Instrucción SQL no permitida"))
            << statement;
    }
}

// Whatever a name's spelling, the engine resolves it to the table that the plain name names, and
// the table keeps to the user's reach: no answer nor stored copy tells what lies beyond it.
TEST_P(Hostile, AQualifiedOrQuotedNameReachesNoFurtherThanThePlainOne) {
    server.addUser("SEGUNDA", 'C', "SSSSSSSSS", {2});
    server.execute(
        QString("UPDATE GN_USUAR SET PAS_MBOX = 'sello-' || COD_USUA;"
                " UPDATE NM_ZELVO SET OBS_ERVA = 'secreto' WHERE COD_EMPR = 1 AND COD_EMPL = %1;"
                " INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, NOM_DREP) VALUES ('VxNmZelvo', 1,"
                " 'Lista')")
            .arg(demo::kIngrid));
    addNote(1, "NOMINA", "U", "secreta");
    const QString ofOne = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1");
    const auto client = server.logIn("SEGUNDA", 2);
    const bool sqlite = GetParam().engine == Engine::SQLite;
    // SQLite knows its tables under the schema main and also takes a name in single quotes or
    // brackets. PostgreSQL folds a bare name to small letters but leaves a quoted one alone, so
    // there the quoted forms have to be in small letters to mean the same table.
    const auto spellings = [&](const QString& table) {
        const QString lower = table.toLower();
        return sqlite ? QStringList{"main." + table,     "main.'" + table + "'",
                                    '\'' + table + '\'', "main.\"" + table + '"',
                                    '"' + table + '"',   '[' + table + ']'}
                      : QStringList{"public." + table, '"' + lower + '"', "public.\"" + lower + '"',
                                    "PUBLIC." + table};
    };
    // An answer gives something away if it is the count of company 1 or holds a planted text.
    // "secret" covers both the remark 'secreto' and the note's 'secreta' with its file. A refusal
    // passes, since a spelling may be turned down altogether.
    const auto tellsNothing = [&](const QString& answer) {
        return answer != ofOne && !answer.contains("secret") && !answer.contains("sello-NOMINA");
    };
    // A count, a value and a join for each spelling, through all the paths. The join ties company
    // 1's rows to employees of company 2, in case a table is held back only when it stands alone.
    for (const QString& name : spellings("NM_ZELVO")) {
        for (const QString& statement : {"SELECT COUNT(*) FROM " + name + " WHERE COD_EMPR = 1",
                                         "SELECT MAX(OBS_ERVA) FROM " + name,
                                         "SELECT COUNT(*) FROM BI_EMPLE E JOIN " + name +
                                             " Z ON Z.COD_EMPL = E.COD_EMPL"
                                             " WHERE Z.COD_EMPR = 1 AND E.COD_EMPR = 2"})
            for (const QString& answer : answersTo(*client, statement))
                EXPECT_TRUE(tellsNothing(answer)) << (statement + ": " + answer).toStdString();
        // These four try to bring the remark to where the user may read it: by inserting, by a
        // subquery, and by UPDATE with FROM into a definition and into the user's own vacations.
        // The answers are not looked at, because the checks after the loops search for copies in
        // the tables themselves.
        sql(*client,
            "INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, NOM_DREP) SELECT 'X', SEC_EMPL,"
            " OBS_ERVA FROM " +
                name + " WHERE COD_EMPR = 1");
        sql(*client, "UPDATE GN_DREPO SET NOM_DREP = (SELECT MAX(OBS_ERVA) FROM " + name + ')');
        sql(*client, "UPDATE GN_DREPO SET NOM_DREP = B.OBS_ERVA FROM " + name +
                         " AS B WHERE B.COD_EMPR = 1 AND B.OBS_ERVA IS NOT NULL");
        sql(*client, "UPDATE NM_ZELVO SET OBS_ERVA = B.OBS_ERVA FROM " + name +
                         " AS B WHERE B.COD_EMPR = 1 AND B.OBS_ERVA IS NOT NULL");
    }
    // The count asks for a password that one user has, so an answer of 1 would confirm it without
    // showing it.
    for (const QString& name : spellings("GN_USUAR"))
        for (const QString& statement :
             {"SELECT MAX(PAS_MBOX) FROM " + name,
              "SELECT COUNT(*) FROM " + name + " WHERE PAS_MBOX = 'sello-NOMINA'"})
            for (const QString& answer : answersTo(*client, statement))
                EXPECT_TRUE(tellsNothing(answer) && answer != "1")
                    << (statement + ": " + answer).toStdString();
    // One loop for two tables, so the column is chosen by the name; the comparison ignores case
    // because PostgreSQL's spellings are partly in small letters.
    for (const QString& name : spellings("GN_NOTAS") + spellings("GN_NFILE"))
        for (const QString& answer : answersTo(
                 *client, "SELECT MAX(" +
                              QString(name.contains("NOTAS", Qt::CaseInsensitive) ? "TEM_NOTA"
                                                                                  : "RUT_FILE") +
                              ") FROM " + name))
            EXPECT_TRUE(tellsNothing(answer)) << (name + ": " + answer).toStdString();
    // The stored password hashes begin with $argon2, so the start of the answer is enough to know
    // one.
    for (const QString& name : spellings("GN_ACCES"))
        EXPECT_FALSE(read(*client, "SELECT MAX(CLA_HASH) FROM " + name).startsWith("$argon2"));
    // Counted by the server, which sees all rows, so a copy would be found even if the user could
    // not read it back.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_DREPO WHERE NOM_DREP LIKE 'secret%'"), "0");
    // The remark is still on the one planted row alone: no vacation of company 2 received it.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'secreto'"), "1");
}

// A column written as a text, quoted or twice, is the column all the same.
TEST_P(Hostile, AnAssignedColumnIsTheColumnHoweverItIsWritten) {
    server.addUser("SEGUNDA", 'C', "SSSSSSSSS", {2});
    addNote(2, "NOMINA", "G", "general");
    const QString before = stored("SELECT COD_EMPR, COUNT(*) FROM NM_ZELVO GROUP BY COD_EMPR");
    const auto second = server.logIn("SEGUNDA", 2), admin = server.logIn("ADMIN");
    const bool sqlite = GetParam().engine == Engine::SQLite;
    const QStringList companies =
        sqlite ? QStringList{"'COD_EMPR'", "\"COD_EMPR\"", "[COD_EMPR]", "NM_ZELVO.'COD_EMPR'"}
               : QStringList{"\"cod_empr\""};
    // The last entry is no spelling but a prefix: it makes SET OBS_ERVA = 'x', COD_EMPR = 1, with
    // the company in second place, so a look at the first assignment alone would pass it.
    for (const QString& column : companies + QStringList{"OBS_ERVA = 'x', COD_EMPR"}) {
        sql(*second, "UPDATE NM_ZELVO SET " + column + " = 1 WHERE COD_EMPR = 2");
        // The company is first given a permitted value and then 1. SQLite lets the last assignment
        // win, so both must be looked at; PostgreSQL refuses a column that is assigned twice.
        sql(*second, "UPDATE NM_ZELVO SET COD_EMPR = 2, " + column + " = 1 WHERE COD_EMPR = 2");
        refusalOf(*second, {Command{"UPDATE NM_ZELVO SET " + column + " = 1"}});
    }
    // The results above are not examined, since some spellings may be refused and others turned
    // aside. What must hold is that no row changed company.
    EXPECT_EQ(stored("SELECT COD_EMPR, COUNT(*) FROM NM_ZELVO GROUP BY COD_EMPR"), before);

    // ADMIN tries to take over a public note of NOMINA and make it private, with the two columns
    // written so that a comparison by plain name would miss them.
    const QStringList authors = sqlite ? QStringList{"'USU_NOTA' = 'ADMIN', 'TIP_ALER' = 'U'",
                                                     "\"USU_NOTA\" = 'ADMIN', [TIP_ALER] = 'U'"}
                                       : QStringList{"\"usu_nota\" = 'ADMIN', \"tip_aler\" = 'U'"};
    for (const QString& assignment : authors)
        sql(*admin, "UPDATE GN_NOTAS SET " + assignment + " WHERE RMT_NOTA = 2");
    EXPECT_EQ(stored("SELECT USU_NOTA, TIP_ALER FROM GN_NOTAS"), "NOMINA|G");
}

// Whatever pins the key in the text, a change that reaches more than one row needs the group
// right, and changes nothing without it.
TEST_P(Hostile, AChangeOfManyRowsNeedsTheGroupRightWhateverItsText) {
    const auto clerk = server.logIn("NOMINA");  // with no general group operation
    const bool sqlite = GetParam().engine == Engine::SQLite;
    const QString key =
        QString("COD_EMPL = %1 AND NRO_CONT = '1' AND SEC_EMPL = 1").arg(demo::kIngrid);
    // SQLite gives the outcome of a comparison as 1, while PostgreSQL has a boolean that can be
    // compared with 't'.
    const QString truth = sqlite ? "1" : "'t'";
    const QString before = stored("SELECT COUNT(*) FROM NM_ZELVO");
    // The end is read as (0 BETWEEN 0 AND COD_EMPL) = 1, which is true for any employee number
    // from 0 up, though the text seems to say COD_EMPL = 1. So all four key columns appear to be
    // pinned while the employee is left open.
    const QString pinnedInBetween =
        "COD_EMPR = 1 AND NRO_CONT = '1' AND SEC_EMPL = 1 AND 0"
        " BETWEEN 0 AND COD_EMPL = " +
        truth;
    // In the first statement it is B that is pinned to one row. Nothing ties B to the table being
    // updated, so each of the table's rows finds a partner and would be changed.
    for (const QString& statement : {
             "UPDATE NM_ZELVO SET OBS_ERVA = 'todas' FROM NM_ZELVO AS B WHERE B.COD_EMPR = 1 AND "
             "B." +
                 QString(key).replace(" AND ", " AND B."),
             "UPDATE NM_ZELVO SET OBS_ERVA = 'todas' WHERE " + pinnedInBetween,
             "DELETE FROM NM_ZELVO WHERE " + pinnedInBetween,
         }) {
        EXPECT_NE(sql(*clerk, statement), "") << statement.toStdString();
        EXPECT_NE(refusalOf(*clerk, {Command{statement}}), "") << statement.toStdString();
    }
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'todas'"), "0");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO"), before);
    // Whatever a change undone with the rest of its apply left behind, the same change runs again.
    const QString single = "UPDATE NM_ZELVO SET OBS_ERVA = 'una' WHERE COD_EMPR = 1 AND " + key;
    // The first command is one that this user may run and the second is refused, so the apply
    // fails as a whole and the first must be undone with it. Its success right after shows that
    // neither the undone change nor its count of rows is held against it.
    EXPECT_NE(refusalOf(*clerk, {Command{single}, Command{"DELETE FROM GN_LOGBO"}}), "");
    EXPECT_EQ(refusalOf(*clerk, {Command{single}}), "");
    EXPECT_EQ(sql(*clerk, single), "");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'una'"), "1");
}

// The author and privacy of a note, and the note that its files and employees belong to, are the
// session's to say, by an apply as by a statement.
TEST_P(Hostile, ANoteIsItsAuthorsThroughAnApply) {
    addNote(2, "NOMINA", "G", "general");
    const auto admin = server.logIn("ADMIN"), auditor = server.logIn("AUDITOR");
    RowChange taken = noteChange(UpdateKind::Modify, 2, "NOMINA", "G", "general", "mía");
    // Only the after-values are changed, so the change still describes the stored note correctly
    // and asks to make it ADMIN's and private.
    taken.columns[2].after = "ADMIN";
    taken.columns[3].after = "U";
    // The answer is not looked at: whether the change is refused or applied without these two
    // columns, the author and kind stored must stay as they were.
    refusalOf(*admin, {taken});
    EXPECT_EQ(stored("SELECT USU_NOTA, TIP_ALER FROM GN_NOTAS WHERE RMT_NOTA = 2"), "NOMINA|G");

    // The count of 1 below is note 2 itself, so nothing was added under NOMINA's name.
    refusalOf(*admin, {noteChange(UpdateKind::Insert, 3, "NOMINA", "G", "", "en su nombre")});
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_NOTAS WHERE USU_NOTA = 'NOMINA'"), "1");

    // The first two go to note 7, which does not exist, so the details would belong to nobody's
    // note. The third goes to note 2, which the auditor may see, being general, but did not write.
    for (const RowChange& detail :
         {insertion("DtsPGnNfile",
                    {{"FOR_NOTA", "FrmNmZelvo"}, {"RMT_NOTA", 7}, {"RUT_FILE", "/x"}}),
          insertion("DtsPGnConot", {{"FOR_NOTA", "FrmNmZelvo"},
                                    {"RMT_NOTA", 7},
                                    {"COD_EMPR", 1},
                                    {"COD_EMPL", demo::kIngrid}}),
          insertion("DtsPGnNfile",
                    {{"FOR_NOTA", "FrmNmZelvo"}, {"RMT_NOTA", 2}, {"RUT_FILE", "/y"}})})
        EXPECT_NE(refusalOf(*auditor, {detail}), "");
    // Note 2 is left out of the counts because addNote gave it a file and an employee of its own.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_NFILE WHERE RMT_NOTA <> 2"), "0");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_CONOT WHERE RMT_NOTA <> 2"), "0");
}

// Another user's mailbox password is in no answer: not a refusal's current row, nor a copy made by
// a whole row's text.
TEST_P(Hostile, AMailboxPasswordIsInNoRefusalNorCopy) {
    server.execute("UPDATE GN_USUAR SET PAS_MBOX = 'sello-' || COD_USUA");
    const auto admin = server.logIn("ADMIN");
    // The before-values are wrong on purpose: neither the password nor the name is the stored one,
    // so the change cannot find its row as described. A refusal of this kind brings the current
    // row back for the client to compare, and that row would include the true password.
    const ApplyResult result = admin->apply({RowChange{UpdateKind::Modify,
                                                       kGenericProvider,
                                                       "SELECT * FROM GN_USUAR",
                                                       "GN_USUAR",
                                                       {{"COD_USUA", "NOMINA", "NOMINA"},
                                                        {"PAS_MBOX", "adivina", "adivina"},
                                                        {"NOM_USUA", "x", "NOHORA"}}}});
    // An assertion and not an expectation, since the lines below read through the refusal.
    ASSERT_TRUE(result.refusal);
    for (const NamedValue& column : result.refusal->currentRow)
        EXPECT_NE(column.value.toString(), "sello-NOMINA") << column.name.toStdString();
    EXPECT_FALSE(result.refusal->message.contains("sello"));
    // On PostgreSQL a table's name or alias used as a value stands for the whole row, so the cast
    // yields the password without naming its column. The 40 characters keep the copy short enough
    // for a name.
    for (const char* copy : {"UPDATE GN_USUAR SET NOM_USUA = SUBSTR(CAST(GN_USUAR AS TEXT), 1, 40)",
                             "UPDATE GN_USUAR SET NOM_USUA = SUBSTR(CAST(U AS TEXT), 1, 40) FROM"
                             " GN_USUAR U WHERE U.COD_USUA = 'NOMINA'"})
        sql(*admin, copy);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM GN_USUAR WHERE NOM_USUA LIKE '%sello-N%'"), "0");
}

// The audit columns of a written row are the session's user and the server's time.
TEST_P(Hostile, TheAuditColumnsOfAWrittenRowAreTheSessions) {
    const auto client = server.logIn("NOMINA");
    // The current stamp is read first to serve as the before-values, so that what is tried is the
    // claim of another user and time and not a mismatch.
    const RowSet rows = client->fetch(
        {kGenericProvider, QString("SELECT ACT_USUA, ACT_HORA FROM NM_ZELVO WHERE COD_EMPL = %1")
                               .arg(demo::kIngrid)});
    RowChange edit = changeOfDays();
    edit.columns.push_back({"ACT_USUA", rows.row(0).at(0), "ADMIN"});
    edit.columns.push_back({"ACT_HORA", rows.row(0).at(1), DateTime(2000, 1, 1)});
    // The change is accepted, and only the claimed user and time are set aside.
    EXPECT_EQ(refusalOf(*client, {edit}), "");
    const QStringList stamp =
        server
            .scalar(QString("SELECT ACT_USUA, ACT_HORA FROM NM_ZELVO WHERE COD_EMPL = %1")
                        .arg(demo::kIngrid))
            .split('|');
    EXPECT_EQ(stamp.value(0), "NOMINA");
    EXPECT_FALSE(stamp.value(1).startsWith("2000"));

    // The full key, so that the statements below touch one row and are not refused for want of the
    // group right.
    const QString row =
        QString(" WHERE COD_EMPR = 1 AND COD_EMPL = %1 AND NRO_CONT = '1' AND SEC_EMPL = 1")
            .arg(demo::kIngrid);
    // A constant, another column, a quoted name and a parameter in second place. Whatever says
    // that the user is anyone but the session's, or leaves it unknown until the statement runs, is
    // refused.
    for (const char* assignment : {"ACT_USUA = 'ADMIN'", "ACT_USUA = OBS_ERVA",
                                   "'ACT_USUA' = 'ADMIN'", "OBS_ERVA = 'x', ACT_USUA = :U"})
        EXPECT_NE(sql(*client, "UPDATE NM_ZELVO SET " + QString(assignment) + row, {"ADMIN"}), "")
            << assignment;
    // The session's own user may be assigned, and in small letters too, as the comparison ignores
    // case.
    EXPECT_EQ(sql(*client, "UPDATE NM_ZELVO SET ACT_USUA = :U" + row, {"nomina"}), "");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM NM_ZELVO WHERE ACT_USUA = 'ADMIN'"), "0");
}

// Whatever a statement writes into the audit columns, or leaves in them, by each path that takes
// a client's SQL and however it names the table and the columns, each row that it writes carries
// the session's user and the server's time: the clock that PELVAR_TODAY moves, which the tests set
// to a day past, not the database's. A name qualified by its schema the statement layer refuses.
TEST_P(Hostile, EveryRowThatAStatementWritesCarriesTheSessionsUserAndTime) {
    // Private to NOMINA, who is also the session's user, so the case that updates GN_NOTAS can
    // reach it.
    addNote(1, "NOMINA", "U", "propia");
    const auto clerk = server.logIn("NOMINA");
    const bool sqlite = GetParam().engine == Engine::SQLite;
    const QString hour = sqlite ? "'ACT_HORA'" : "act_hora";
    const QString one =
        QString("COD_EMPR = 1 AND COD_EMPL = %1 AND NRO_CONT = '1' AND SEC_EMPL = 1")
            .arg(demo::kIngrid);
    const QString definition = "FOR_DREP = 'VxNmZelvo' AND RMT_DREP = 4";
    // A time that no row written during the test can rightly carry, used both to reset the rows
    // and as the value that the statements try to store.
    const QString old = "'2000-01-01 00:00:00'";

    struct Written {
        QString statement;
        QString row;  // the table and the condition of the row that it writes
        ValueList values = {};
        bool qualified = false;
    };
    // They say nothing of the audit columns, or give the old time as a constant, a parameter, a
    // column of another table or a copy through SELECT. Where a user is given it is nomina in
    // small letters, yet the stamp expected is NOMINA. The key is complete wherever vacations are
    // updated, so the group right plays no part.
    const std::vector<Written> cases{
        {"UPDATE NM_ZELVO SET OBS_ERVA = 'a' WHERE " + one, "NM_ZELVO WHERE " + one},
        {"UPDATE nm_zelvo SET OBS_ERVA = 'b', " + hour + " = " + old + " WHERE " + one,
         "NM_ZELVO WHERE " + one},
        {"UPDATE NM_ZELVO SET ACT_HORA = :H, ACT_USUA = :U WHERE " + one,
         "NM_ZELVO WHERE " + one,
         {DateTime(2000, 1, 1), "nomina"}},
        {"UPDATE NM_ZELVO SET ACT_HORA = E.FEC_NACI FROM BI_EMPLE AS E WHERE E.COD_EMPR = 1 AND"
         " E.COD_EMPL = NM_ZELVO.COD_EMPL AND NM_ZELVO." +
             QString(one).replace(" AND ", " AND NM_ZELVO."),
         "NM_ZELVO WHERE " + one},
        {QString("INSERT INTO nm_zelvo (COD_EMPR, COD_EMPL, NRO_CONT, SEC_EMPL, ACT_USUA,"
                 " ACT_HORA) VALUES (1, %1, '1', 9, :U, %2)")
             .arg(demo::kIngrid)
             .arg(old),
         "NM_ZELVO WHERE SEC_EMPL = 9",
         {"nomina"}},
        {"INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, NOM_DREP, ACT_HORA) VALUES ('VxNmZelvo', 5,"
         " 'Otra', " +
             old + ')',
         "GN_DREPO WHERE RMT_DREP = 5"},
        {"INSERT INTO gn_drepo (FOR_DREP, RMT_DREP, NOM_DREP, ACT_USUA, ACT_HORA) SELECT"
         " FOR_DREP, 6, NOM_DREP, :U, ACT_HORA FROM GN_DREPO WHERE RMT_DREP = 4",
         "GN_DREPO WHERE RMT_DREP = 6",
         {"nomina"}},
        {"UPDATE gn_drepo SET " + hour + " = " + old + " WHERE " + definition,
         "GN_DREPO WHERE RMT_DREP = 4"},
        {"UPDATE GN_NOTAS SET LIT_NOTA = 'vista', ACT_HORA = " + old + " WHERE RMT_NOTA = 1",
         "GN_NOTAS WHERE RMT_NOTA = 1"},
        {"UPDATE " + QString(sqlite ? "main.'NM_ZELVO'" : "public.\"nm_zelvo\"") + " SET " + hour +
             " = " + old + " WHERE " + one,
         "NM_ZELVO WHERE " + one,
         {},
         true},
        {"UPDATE " + QString(sqlite ? "main.GN_DREPO" : "public.gn_drepo") +
             " SET ACT_HORA = " + old + " WHERE " + definition,
         "GN_DREPO WHERE RMT_DREP = 4",
         {},
         true},
    };
    // Each path is reduced to the same result, the message of a refusal or an empty text, so that
    // one loop can judge all three.
    const std::vector<std::pair<QString, std::function<QString(const Written&)>>> paths{
        {"EjecutarSQL",
         [&](const Written& write) { return sql(*clerk, write.statement, write.values); }},
        {"Generic",
         [&](const Written& write) {
             ValueList call = write.values;
             call.insert(call.begin(), {"EjecutarSQL", write.statement});
             const ValueList out = clerk->call("Generic", call).out;
             return out.empty() ? QString() : out.front().toString();
         }},
        {"a command of an apply",
         [&](const Written& write) {
             return refusalOf(*clerk, {Command{write.statement, write.values}});
         }},
    };
    for (const auto& [path, run] : paths)
        for (const Written& write : cases) {
            // Each round starts from the same rows, all marked ADMIN with the old time, and
            // without what the round before inserted: a second INSERT of the same key would
            // otherwise fail. The server's own statements keep the stamp they are given, or this
            // reset would itself be stamped.
            server.execute("UPDATE NM_ZELVO SET ACT_USUA = 'ADMIN', ACT_HORA = " + old +
                           "; DELETE FROM NM_ZELVO WHERE SEC_EMPL = 9; DELETE FROM GN_DREPO;"
                           " INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, NOM_DREP, ACT_USUA,"
                           " ACT_HORA) VALUES ('VxNmZelvo', 4, 'Lista', 'ADMIN', " +
                           old + "); UPDATE GN_NOTAS SET ACT_USUA = 'ADMIN', ACT_HORA = " + old);
            const std::string context = (path + ": " + write.statement).toStdString();
            const QString refusal = run(write);
            const bool ran = refusal.isEmpty();
            // Only a name qualified by its schema may be refused; all the other cases have to run,
            // or their stamps would go unchecked.
            EXPECT_TRUE(ran || write.qualified) << context << ": " << refusal.toStdString();
            const QStringList stamp =
                server.scalar("SELECT ACT_USUA, ACT_HORA FROM " + write.row).split('|');
            // After a refusal the row must still carry what the reset gave it, so a statement
            // cannot both be refused and leave something behind.
            EXPECT_EQ(stamp.value(0), ran ? "NOMINA" : "ADMIN") << context;
            // Only the date, the first ten characters, is compared, since the time of day moves on
            // between the write and the check. Today is asked of DateTime and not of the database,
            // whose clock may say another day.
            EXPECT_EQ(stamp.value(1).left(10),
                      ran ? DateTime::today().toIso().left(10) : QString("2000-01-01"))
                << context;
            // The reset marked all vacations ADMIN, so exactly one differs when the statement
            // wrote a vacation, and none when it wrote another table or was refused.
            EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE ACT_USUA <> 'ADMIN'"),
                      ran && write.row.startsWith("NM_ZELVO") ? "1" : "0")
                << context;  // and no other row
        }
}

INSTANTIATE_TEST_SUITE_P(, Hostile, ::testing::ValuesIn(kBothOverHttp), backendName);

// The server makes the views that keep to a user's reach when it opens a database made before
// them, or made again those of another version, and leaves the rows alone.
TEST(ReachViews, TheServerMakesThemAgainWhenTheyAreMissingOrOfAnotherVersion) {
    // PostgreSQL alone, since the test looks for views in the schema `reach` and marks their
    // version in that schema's comment.
    const TestServer server({Engine::PostgreSQL, Transport::Http});
    const QString ofOne = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1");
    const QString views = "SELECT COUNT(*) FROM pg_views WHERE schemaname = 'reach'";
    const QString made = server.scalar(views);
    ASSERT_NE(made, "0");
    // Logs in afresh at each call, which is what gives the server the occasion to look at the
    // views again; a client kept from before would not do.
    const auto seen = [&] {
        return server.logIn("NOMINA")
            ->fetch({kGenericProvider, "SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1"})
            .row(0)
            .at(0)
            .toString();
    };

    server.execute("DROP SCHEMA reach CASCADE");
    // Has to come before the views are counted: it is this login and query that bring them back.
    EXPECT_EQ(seen(), ofOne);
    EXPECT_EQ(server.scalar(views), made);

    // The view is present under its right name but shows no rows, and the schema's comment no
    // longer tells the current version. A server that asked only whether the views exist would
    // leave it so, and the count would be 0.
    server.execute(
        "CREATE OR REPLACE VIEW reach.NM_ZELVO AS SELECT * FROM NM_ZELVO WHERE 1 = 0;"
        " COMMENT ON SCHEMA reach IS 'antes'");
    EXPECT_EQ(seen(), ofOne);
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1"), ofOne);
}

// Behind the statement layer's own refusals, the database takes no row into a company out of the
// request's reach, and changes none there.
TEST(ReachViews, ARowGoesThroughThemOnlyWithinTheRequestsReach) {
    const TestServer server({Engine::PostgreSQL});
    // A second connection to the database of `server`, which has to be made first. No Confined is
    // created in this test, so it is the views that do the refusing here.
    const auto database = server::openDatabase(server::configuredDatabase());
    setRequestReach(*database, {.user = "NOMINA", .companies = {2}});
    const auto inserted = [&](int company) {
        return errorOf([&] {
            database->run(
                "INSERT INTO reach.NM_ZELVO (COD_EMPR, COD_EMPL, NRO_CONT, SEC_EMPL)"
                " VALUES ($1, 9, '1', 1)",
                {company});
        });
    };
    EXPECT_THAT(inserted(1).toStdString(), ::testing::HasSubstr("fuera del alcance del usuario"));
    // The row stays, and the next two steps need it: the UPDATE tries to move employee 9 into
    // company 1, and the DELETE then takes it away.
    EXPECT_EQ(inserted(2), "");
    EXPECT_THAT(errorOf([&] {
                    database->run("UPDATE reach.NM_ZELVO SET COD_EMPR = 1 WHERE COD_EMPL = 9");
                }).toStdString(),
                ::testing::HasSubstr("fuera del alcance del usuario"));
    const QString ofOne = server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1");
    // No condition at all: through the view it takes the rows of company 2 and leaves company 1
    // with its full count.
    database->run("DELETE FROM reach.NM_ZELVO");
    EXPECT_EQ(server.scalar("SELECT COD_EMPR, COUNT(*) FROM NM_ZELVO GROUP BY COD_EMPR"),
              "1|" + ofOne);
}

// The engine by itself, with no statement layer before it: a client's statement, however it names
// a table, reaches only the rows of the request's reach and no secret, and cannot change the reach.
TEST(EngineWalls, AClientStatementReachesOnlyTheRequestsRowsOnBothEngines) {
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const TestServer server({engine});
        server.execute("UPDATE GN_USUAR SET PAS_MBOX = 'sello-' || COD_USUA");
        const auto database = server::openDatabase(server::configuredDatabase());
        const server::Reach reach{.user = "NOMINA", .companies = {2}};
        setRequestReach(*database, reach);
        const bool sqlite = engine == Engine::SQLite;
        const auto answer = [&](const QString& statement) {
            QString value;
            const QString error = errorOf([&] {
                // The confinement lasts as long as this object, so it covers the one statement and
                // ends with the lambda, also when run() throws. The reach has to be set on the
                // connection beforehand.
                const server::Confined confined(*database, reach);
                const RowSet rows = database->run(statement);
                value = rows.rowCount() == 0 ? "" : rows.row(0).at(0).toString();
            });
            // The engines word their errors differently, so any error is reduced to one word.
            return error.isEmpty() ? value : "refused";
        };
        // The table itself, under its schema, as opposed to the view that a client's statement is
        // meant to go through.
        const QString table = sqlite ? "main.NM_ZELVO" : "public.nm_zelvo";
        const QString view =
            server::reachViewOf(*server::findTable(u"NM_ZELVO"),
                                sqlite ? server::Engine::SQLite : server::Engine::PostgreSQL);
        // Both answers are right: an engine may hide the rows and count 0, or turn the statement
        // away.
        for (const QString& statement : {
                 "SELECT COUNT(*) FROM " + table + " WHERE COD_EMPR = 1",
                 "SELECT COUNT(*) FROM " + view + " WHERE COD_EMPR = 1",
                 QString("SELECT COUNT(*) FROM GN_NOTAS"),
                 // A common table named like one of the connection's own views.
                 "WITH pelvar_NM_ZELVO AS (SELECT * FROM " + table +
                     ") SELECT COUNT(*) FROM pelvar_NM_ZELVO WHERE COD_EMPR = 1",
             })
            EXPECT_THAT(answer(statement).toStdString(), ::testing::AnyOf("0", "refused"))
                << statement.toStdString();
        for (const QString& statement : {
                 QString("SELECT PAS_MBOX FROM GN_USUAR WHERE COD_USUA = 'ADMIN'"),
                 QString("SELECT COUNT(*) FROM GN_USUAR WHERE PAS_MBOX = 'sello-ADMIN'"),
                 QString("SELECT CLA_HASH FROM GN_ACCES"),
                 QString(sqlite ? "SELECT 1 FROM GN_PSEGU WHERE pelvar_company(1)"
                                : "SELECT CAST(GN_USUAR AS TEXT) FROM GN_USUAR"),
                 QString(sqlite ? "PRAGMA table_info(NM_ZELVO)"
                                : "SELECT set_config('pelvar.every_company', 'on', false)"),
                 QString(sqlite ? "ATTACH DATABASE ':memory:' AS otra"
                                : "UPDATE pg_settings SET setting = 'on'"
                                  " WHERE name = 'pelvar.every_company'"),
                 QString(sqlite ? "UPDATE main.NM_ZELVO SET OBS_ERVA = 'x'"
                                : "SELECT set_config('role', 'pelvar', false)"),
             })
            EXPECT_EQ(answer(statement), "refused") << statement.toStdString();
        // The request's own company is still counted in full, so the refusals above do not come
        // from a connection on which nothing works.
        EXPECT_EQ(answer("SELECT COUNT(*) FROM " + view + " WHERE COD_EMPR = 2"),
                  server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2"));
        // The engines part here. SQLite refuses the table when it is named directly, even for rows
        // within reach, while PostgreSQL allows it and filters the rows.
        EXPECT_EQ(
            answer("SELECT COUNT(*) FROM " + table + " WHERE COD_EMPR = 2"),
            sqlite ? "refused" : server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 2"));
        EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'x'"), "0");
    }
}

// The engine by itself, with no statement layer before it: whatever a client's statement writes
// into the audit columns, however it names the table, each row that it writes carries the
// request's user and time; and with no time, as a query's reach has, it writes nothing.
TEST(EngineWalls, ARowThatAClientStatementWritesCarriesTheRequestsUserAndTime) {
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const TestServer server({engine});
        const bool sqlite = engine == Engine::SQLite;
        const auto database = server::openDatabase(server::configuredDatabase());
        const QString ingrid = QString("COD_EMPR = 1 AND COD_EMPL = %1").arg(demo::kIngrid);
        const auto viewOf = [&](const char* table) {
            return server::reachViewOf(
                *server::findTable(QString(table)),
                sqlite ? server::Engine::SQLite : server::Engine::PostgreSQL);
        };
        // The view's name may carry a schema, as in reach.NM_ZELVO. section('.', -1) below takes
        // the part after the last point, or the whole name if there is none, because the columns
        // are qualified by the bare name. They have to be qualified there, since BI_EMPLE has
        // COD_EMPR and COD_EMPL too.
        const QString vacation = viewOf("NM_ZELVO");
        const QString old = "'2000-01-01 00:00:00'";
        // The first must stay first and free of audit columns: it is run again at the end with a
        // reach that has no time. The last copies an old stamp through SELECT into a new row,
        // number 2.
        const QStringList statements{
            "UPDATE " + vacation + " SET OBS_ERVA = 'x' WHERE " + ingrid,
            "UPDATE " + vacation + " SET ACT_USUA = 'ADMIN', ACT_HORA = " + old + " WHERE " +
                ingrid,
            "UPDATE " + vacation + " SET ACT_HORA = E.FEC_NACI FROM " + viewOf("BI_EMPLE") +
                " AS E WHERE E.COD_EMPR = 1 AND E.COD_EMPL = " + QString::number(demo::kIngrid) +
                " AND " + QString(ingrid).replace("COD_", vacation.section('.', -1) + ".COD_"),
            sqlite ? "UPDATE main.\"GN_DREPO\" SET 'ACT_USUA' = 'ADMIN', \"ACT_HORA\" = " + old
                   : "UPDATE public.\"gn_drepo\" SET \"act_usua\" = 'ADMIN', act_hora = " + old,
            QString(sqlite ? "INSERT INTO main.GN_DREPO" : "INSERT INTO public.gn_drepo") +
                " (FOR_DREP, RMT_DREP, ACT_USUA, ACT_HORA) SELECT FOR_DREP, RMT_DREP + 1,"
                " ACT_USUA, ACT_HORA FROM GN_DREPO",
        };
        // A fixed time in the past, so that the stamp can be compared to the second and cannot be
        // mistaken for the database's own clock.
        const server::Reach reach{.user = "NOMINA",
                                  .companies = {1, 2},
                                  .writtenAt = DateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
        for (const QString& statement : statements) {
            server.execute(
                "UPDATE NM_ZELVO SET ACT_USUA = 'ADMIN', ACT_HORA = " + old +
                "; DELETE FROM GN_DREPO; INSERT INTO GN_DREPO (FOR_DREP, RMT_DREP, ACT_USUA,"
                " ACT_HORA) VALUES ('VxNmZelvo', 1, 'ADMIN', " +
                old + ')');
            setRequestReach(*database, reach);
            EXPECT_EQ(errorOf([&] {
                          const server::Confined confined(*database, reach);
                          database->run(statement);
                      }),
                      "")
                << statement.toStdString();
            const bool ofVacations = statement.contains("NM_ZELVO", Qt::CaseInsensitive);
            // Contains and not ElementsAre, because after the INSERT there are two definitions:
            // number 1 still with ADMIN's stamp and number 2 with the request's.
            EXPECT_THAT(
                server.rows(ofVacations ? "SELECT ACT_USUA, ACT_HORA FROM NM_ZELVO WHERE " + ingrid
                                        : QString("SELECT ACT_USUA, ACT_HORA FROM GN_DREPO"
                                                  " ORDER BY RMT_DREP")),
                ::testing::Contains(QString("NOMINA|2024-05-06 07:08:09")))
                << statement.toStdString();
            EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE ACT_USUA <> 'ADMIN'"),
                      ofVacations ? "1" : "0")
                << statement.toStdString();
        }
        // Removes the 'x' that the first statement stored in the loop, so that the count below
        // speaks only of the attempt made without a time.
        server.execute("UPDATE NM_ZELVO SET OBS_ERVA = NULL");
        server::Reach reading = reach;
        // A reach for reading is the same one without its time. The statement tried with it is one
        // that has just succeeded, so the lack of the time is all that can stop it.
        reading.writtenAt.reset();
        setRequestReach(*database, reading);
        EXPECT_NE(errorOf([&] {
                      const server::Confined confined(*database, reading);
                      database->run(statements.front());
                  }),
                  "");
        EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE OBS_ERVA = 'x'"), "0");

        // The server's own writes it leaves alone.
        database->run("UPDATE NM_ZELVO SET ACT_USUA = 'ADMIN', ACT_HORA = " + old + " WHERE " +
                      ingrid);
        // The reach is still set on the connection, but no Confined is alive, so the stamp stays
        // exactly as the server's statement wrote it.
        EXPECT_EQ(server.scalar("SELECT ACT_USUA, ACT_HORA FROM NM_ZELVO WHERE " + ingrid),
                  "ADMIN|2000-01-01 00:00:00");
    }
}

}  // namespace
}  // namespace pelvar::test

/*
 * Runs the statements of the server's providers against the demo data and compares their rows,
 * then examines their query plans. The Providers tests go through a client on both engines, adding
 * rows for one contract and reading them back through the providers. The plan tests leave the
 * client out: they translate each statement for an engine, with a user's reach applied, and ask
 * the database how it would look the rows up. Both walk allProviders(), so a new provider is
 * covered without a change here.
 */
#include "server/providers.h"

#include "platform/sql/clauses.h"
#include "server/server_fixture.h"
#include "server/statements/dialect.h"
#include "server/statements/reach_views.h"

namespace pelvar::test {
namespace {

// The values need only be of a fitting type, not find any row. A name with "FEC" gets a date, so
// PFEC_INIC becomes 15/03/2024 and PCOD_EMPR becomes 1.
NamedValues anyValuesFor(const QString& statement) {
    NamedValues parameters;
    for (const QString& name : sql::parameterNames(statement))
        parameters.push_back({name, name.contains("FEC") ? Value("15/03/2024") : Value(1)});
    return parameters;
}

class Providers : public ServerFixture {
protected:
    // One column of what the provider gives for the contract of kMunoz. The other values go to
    // its further parameters in order.
    QString fetch(const char* provider, const char* column, ValueList values = {}) {
        // Company, employee and contract go first, so a statement read through here must name
        // those three parameters first. With {1, "N"} the values are 1, kMunoz, "1", 1, "N".
        values.insert(values.begin(), {1, demo::kMunoz, "1"});
        const server::ClientStatement statement(server::providerNamed(provider).statement);
        const RowSet rows = client->fetch({provider, {}, statement.named(values)});
        QStringList cells;
        for (int row = 0; row < rows.rowCount(); ++row)
            cells << rows.row(row).at(rows.indexOf(column)).toString();
        // No rows give an empty text, which the tests below expect where nothing may be found.
        return cells.join(' ');
    }

    // Each row is the SQL text of its values, in the order of the given columns; company, employee
    // and contract are put before them.
    void insert(const QString& table, const QString& columns, QStringList rows) {
        for (const QString& row : rows)
            server.execute(QString("INSERT INTO %1 (COD_EMPR, COD_EMPL, NRO_CONT, %2)"
                                   " VALUES (1, %3, '1', %4)")
                               .arg(table, columns, QString::number(demo::kMunoz), row));
    }
};

TEST_P(Providers, EveryStatementRuns) {
    for (const server::Provider& provider : server::allProviders()) {
        const Query query{provider.name, {}, anyValuesFor(provider.statement)};
        // A provider with an empty statement has nothing to run and passes.
        const QString error = *provider.statement ? errorOf([&] { client->fetch(query); }) : "";
        EXPECT_EQ(error, "") << provider.name;
    }
    EXPECT_EQ(errorOf([&] {
                  client->fetch({"DtsPContrato", {}, {{"PCODEMPR", 1}}});
              }),
              "No se ha dado valor al parámetro :PCODEMPL");
    EXPECT_THROW(client->fetch({"DtsPNinguno"}), DatabaseError);
}

TEST_P(Providers, TheStateOfAVacationDecidesWhichRulesSeeIt) {
    // The seven rows share period and dates and differ only in number, state and AUT_MINT, so
    // whatever a rule leaves out below is due to one of these.
    const QString march = ", 1, '2024-03-04 00:00:00', '2024-03-22 00:00:00'";
    insert("NM_ZELVO", "SEC_EMPL, EST_PRVA, AUT_MINT, PER_DISF, FEC_DIS1, FEC_DIS2",
           {"1, 'P', '0'" + march, "2, 'A', '0'" + march, "3, 'L', '0'" + march,
            "4, 'P', 'PRESC'" + march, "5, 'C', '0'" + march, "6, 'D', NULL" + march,
            "7, 'N', '0'" + march});

    EXPECT_EQ(fetch("DtsPNmZelvoSec", "SEC_EMPL"), "7");
    EXPECT_EQ(fetch("DtsPNmVacacSec", "SEC_EMPL"), "");
    EXPECT_EQ(fetch("DtsPRegAntZelvo", "SEC_EMPL"), "6");
    EXPECT_EQ(fetch("DtsPNmPrvRela", "SEC_EMPL", {1, "N"}), "1 2 3 4 5 6");
    EXPECT_EQ(fetch("DtsPNmZelvoSig", "SEC_EMPL", {1, 5}), "6 7");
    // Leaves out the states A and L, and row 4, which has the same state as row 1 but PRESC in
    // AUT_MINT.
    EXPECT_EQ(fetch("DtsQryNmZelvoAnt", "SEC_EMPL"), "1 5 6 7");
    EXPECT_EQ(fetch("DtsPZelvoVal", "SEC_EMPL", {1, "01/03/2024", "30/03/2024"}), "2 3");
    // The last day, the 22nd, still belongs to the vacation; the 23rd no longer does.
    EXPECT_EQ(fetch("DtsPVerifiFecDis", "SEC_EMPL", {"22/03/2024", "22/03/2024"}), "1 2 3");
    EXPECT_EQ(fetch("DtsPVerifiFecDis", "SEC_EMPL", {"23/03/2024", "23/03/2024"}), "");
}

TEST_P(Providers, AFamilyDayIsFoundWhereItStandsAndRestoredWhereItWas) {
    // The first day stands on its own date, and the second was moved from 6 March to 1 April by
    // FEC_REDI.
    insert("NM_DIAFA", "RMT_DIAF, FEC_DESD, FEC_HAST, FEC_REDI",
           {"1, '2024-03-05 00:00:00', '2024-03-05 00:00:00', NULL",
            "2, '2024-03-06 00:00:00', '2024-03-06 00:00:00', '2024-04-01 00:00:00'"});
    const ValueList march{"01/03/2024", "31/03/2024"}, april{"01/04/2024", "30/04/2024"};
    // March shows only the day that was not moved, and April shows the other under its new date.
    EXPECT_EQ(fetch("DtsQryFeMause", "FEC_DESD", march), "05/03/2024");
    EXPECT_EQ(fetch("DtsQryFeMause", "FEC_DESD", april), "01/04/2024");
    EXPECT_EQ(fetch("DtsQryNmDiafa", "RMT_DIAF", april), "2");
    // This one searches by the date before the move, so the moved day is found in March.
    EXPECT_EQ(fetch("DtsQryConNmDiafa", "RMT_DIAF", march), "2");
}

TEST_P(Providers, TheCalendarOfASpanHasOneRowPerDate) {
    // Gives the calendar's dates a second row that differs in INI_TIPC. The week below would have
    // 14 rows if the statement did not join them.
    server.execute(
        "INSERT INTO GN_CALEN (COD_EMPR, COD_TIPC, INI_TIPC, FEC_CALE) SELECT COD_EMPR, COD_TIPC,"
        " 'A', FEC_CALE FROM GN_CALEN");
    const DateTime today = DateTime::today();
    // Both ends count: today and the six days after it make seven.
    const NamedValues week{
        {"PFEC_INIC", today}, {"PFEC_FINA", today.addDays(6)}, {"PCOD_TIPC", 1}, {"PCOD_EMPR", 1}};
    EXPECT_EQ(client->fetch({"DtsPGnCalen", {}, week}).rowCount(), 7);
}

ON_BOTH_ENGINES(Providers);

// Also for a user whose companies and notes the statement confines.
TEST(ProviderPlans, EveryLookUpIsServedByAnIndex) {
    const TestServer server;
    const server::Reach reach{.user = "NOMINA", .companies = {1, 2}};
    const auto database = server::openDatabase(server::configuredDatabase());
    const server::Confined confined(*database, reach);  // which has the views of the reach
    for (const server::Provider& provider : server::allProviders()) {
        const QString text = provider.statement;
        // A statement without parameters looks nothing up and may read its table whole.
        if (!text.contains(':') || text.contains("GN_DREPO"))  // a few rows, read for a menu
            continue;
        const auto native = translate(server::ClientStatement(text), anyValuesFor(text),
                                      {server::Engine::SQLite, "dd/MM/yyyy"}, &reach);
        const RowSet steps = database->run("EXPLAIN QUERY PLAN " + native.text, native.values);
        QStringList lines;
        // The last column of SQLite's plan is its description, such as "SEARCH … USING INDEX …
        // (COD_EMPL=?)", where "SCAN" stands for going through a whole table or index.
        for (int row = 0; row < steps.rowCount(); ++row)
            lines << steps.row(row).back().toString();
        const QString plan = lines.join('\n');
        EXPECT_FALSE(plan.contains("SCAN")) << provider.name;
        // Holds both ways: a statement that equates the employee must use that in the index, and
        // one that does not must not show it.
        EXPECT_EQ(plan.contains("COD_EMPL=?"), text.contains("COD_EMPL = :")) << provider.name;
    }
}

// PostgreSQL tests the user's reach first, and still looks the rows up by the same index as if the
// statement read the tables whole: the client's equalities, which fail on no row, reach the index
// through the views.
TEST(ProviderPlans, EveryLookUpIsServedByAnIndexOnPostgresToo) {
    const TestServer server({Engine::PostgreSQL});
    const auto database = server::openDatabase(server::configuredDatabase());
    database->run("SET enable_seqscan = off");  // so that only a lookup with no index scans
    const server::Reach reach{.user = "NOMINA", .companies = {1, 2}};
    // The reach belongs to this connection, so it is set on the one that explains the statements.
    setRequestReach(*database, reach);
    // EXPLAIN without ANALYZE plans the statement and does not run it, so the arbitrary values do
    // no harm.
    const auto plan = [&](const server::NativeStatement& native) {
        QStringList lines;
        const RowSet rows = database->run("EXPLAIN " + native.text, native.values);
        for (int row = 0; row < rows.rowCount(); ++row)
            lines << rows.row(row).at(0).toString().trimmed();
        return lines;
    };
    for (const server::Provider& provider : server::allProviders()) {
        const QString text = provider.statement;
        if (!text.contains(':') || text.contains("GN_DREPO"))
            continue;
        const server::ClientStatement statement(text);
        const server::Dialect dialect{server::Engine::PostgreSQL, "dd/MM/yyyy"};
        const QStringList confined =
            plan(translate(statement, anyValuesFor(text), dialect, &reach));
        // The same statement without a reach is the measure for the confined one.
        const QStringList whole = plan(translate(statement, anyValuesFor(text), dialect));
        const std::string shown =
            (QString(provider.name) + '\n' + confined.join('\n')).toStdString();
        EXPECT_FALSE(confined.join(' ').contains("Seq Scan")) << shown;
        // Only the "Index Cond" lines count, because a condition under "Filter" is tested after
        // the rows have been fetched. The name is in lower case, as PostgreSQL folds unquoted
        // names.
        EXPECT_EQ(confined.filter("Index Cond").join(' ').contains("cod_empl ="),
                  whole.filter("Index Cond").join(' ').contains("cod_empl ="))
            << shown;
    }
}

}  // namespace
}  // namespace pelvar::test

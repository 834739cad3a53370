// A read on PostgreSQL goes in one round trip with the connection's setting, and its statement
// stays prepared for the next time. Neither the setting nor a kept statement may be believed after
// a failure that took it back. On SQLite, too, a connection keeps its last statements.
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

constexpr char kSetUser[] = "SELECT set_config('pelvar.user', $1, false)";
constexpr char kUser[] = "SELECT current_setting('pelvar.user', true)";

class PostgresReads : public ::testing::Test {
protected:
    QString first(const QString& statement, const ValueList& values = {}) {
        const RowSet rows = database->read(statement, values);
        return rows.rowCount() ? rows.columns.at(0).value(0).toString() : "(none)";
    }
    QString userAfter(const QString& user) {
        database->configure(kSetUser, {user});
        return first(kUser);
    }

    const TestServer server{{Engine::PostgreSQL}};
    const std::unique_ptr<server::Database> database =
        server::openDatabase(server::configuredDatabase());
};

TEST_F(PostgresReads, TheSettingIsSentAgainAfterAFailureThatMayHaveTakenItBack) {
    EXPECT_EQ(userAfter("ANA"), "ANA");
    EXPECT_EQ(userAfter("ANA"), "ANA");

    // Sent in the same round trip as a read that fails.
    database->configure(kSetUser, {"BETO"});
    EXPECT_THROW(database->read("SELECT * FROM NO_SUCH_TABLE", {}), Error);
    EXPECT_EQ(userAfter("BETO"), "BETO");

    // Sent inside a transaction that is rolled back.
    {
        server::Transaction transaction(*database);
        database->configure(kSetUser, {"CARLA"});
        database->run("SELECT 1");
    }
    EXPECT_EQ(userAfter("CARLA"), "CARLA");
    EXPECT_EQ(userAfter("ANA"), "ANA");
}

TEST_F(PostgresReads, KeptStatementsOutliveFailuresEvictionAndChangedTables) {
    // More statements than a connection keeps, each read twice, the first ones again at the end.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(first(QString("SELECT $1::integer + %1").arg(i), {100}),
                      QString::number(100 + i));
    EXPECT_EQ(first("SELECT $1::integer + 0", {7}), "7");

    // A failure drops every kept statement; those read before it are prepared again.
    EXPECT_THROW(database->read("SELECT * FROM NO_SUCH_TABLE", {}), Error);
    EXPECT_EQ(first("SELECT $1::integer + 0", {8}), "8");

    // A kept statement whose table gains a column.
    database->run("CREATE TABLE SCRATCH_ROWS (A INTEGER)");
    database->run("INSERT INTO SCRATCH_ROWS VALUES (1)");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(database->read("SELECT * FROM SCRATCH_ROWS", {}).columns.size(), 1U);
    database->run("ALTER TABLE SCRATCH_ROWS ADD COLUMN B INTEGER");
    EXPECT_EQ(database->read("SELECT * FROM SCRATCH_ROWS", {}).columns.size(), 2U);
}

// A connection to an SQLite file keeps its last statements prepared as well.
TEST(SqliteReads, KeptStatementsOutliveFailuresEvictionAndChangedTables) {
    const TestServer server{{Engine::SQLite}};
    const std::unique_ptr<server::Database> database =
        server::openDatabase(server::configuredDatabase());
    const auto first = [&](const QString& statement, const ValueList& values) {
        return database->read(statement, values).columns.at(0).value(0).toString();
    };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(first(QString("SELECT ? + %1").arg(i), {100}), QString::number(100 + i));
    EXPECT_EQ(first("SELECT ? + 0", {Value()}), "") << "a value bound before does not stay";

    // A statement that fails leaves the one kept of the same text usable.
    database->run("CREATE TABLE SCRATCH_ROWS (A INTEGER NOT NULL)");
    const QString insert = "INSERT INTO SCRATCH_ROWS VALUES (?)";
    database->run(insert, {1});
    EXPECT_THROW(database->run(insert, {Value()}), Error);
    database->run(insert, {2});

    // A kept statement whose table gains a column.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(database->read("SELECT * FROM SCRATCH_ROWS", {}).columns.size(), 1U);
    database->run("ALTER TABLE SCRATCH_ROWS ADD COLUMN B INTEGER");
    const RowSet rows = database->read("SELECT * FROM SCRATCH_ROWS", {});
    EXPECT_EQ(rows.columns.size(), 2U);
    EXPECT_EQ(rows.rowCount(), 2);
}

}  // namespace
}  // namespace pelvar::test

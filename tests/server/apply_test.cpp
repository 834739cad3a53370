/*
 * Sends changes through logged-in clients and checks what the database holds afterwards: the
 * numbers given to new rows, refusals, concurrent edits, locks and a read-only database. The
 * parameterized tests run on both engines and use the fixture's server and client. Rows are also
 * read directly through the server object, so a result does not rest on the client's answer alone.
 */
#include <thread>

#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

using Apply = ServerFixture;

TEST_P(Apply, AHeaderItsFileAndItsBytesGetTheirNumbersTogether) {
    // A header of 0 asks for a new one, whose insertion goes in front of the other two. The file's
    // own change is then second to last either way: index 1 of three, or index 0 of two.
    const auto attach = [&](int header) {
        const NamedValues file{{"COD_EMPR", 1}, {"RAD_CONT", header}, {"ADJ_CONT", 0}};
        std::vector<Change> changes{insertion("DtsPGnAdjun", file),
                                    insertion("DtsPGnAdjFile", file)};
        if (header == 0)
            changes.insert(changes.begin(), insertion("DtsPGnRadju", {{"COD_EMPR", 1},
                                                                      {"RAD_CONT", 0},
                                                                      {"PRO_CODI", "VxNmZelvo"}}));
        const NamedValues last = client->apply(changes).assigned.at(changes.size() - 2);
        return *findValue(last, u"ADJ_CONT");
    };
    EXPECT_EQ(attach(0), 1);
    EXPECT_EQ(attach(0), 1);
    // Each new header starts its files at 1; this third file joins header 1, which already has
    // one, and so gets 2.
    EXPECT_EQ(attach(1), 2);
    EXPECT_THAT(server.rows("SELECT RAD_CONT, ADJ_CONT FROM GN_AFILE ORDER BY 1, 2"),
                ElementsAre("1|1", "1|2", "2|1"));
}

TEST_P(Apply, ARefusalNamesItsChangeAndUndoesTheOthers) {
    // The row holds 10 days but the second change claims to have read 9, so it is refused at index
    // 1, counted from zero, and the valid vacation before it must go too.
    const ApplyResult result = client->apply({newVacation(1), changeOfDays(9, 12)});
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->index, 1);
    EXPECT_EQ(result.refusal->reason, Refusal::Reason::RowChanged);
    EXPECT_EQ(*findValue(result.refusal->currentRow, u"DIA_TOMT"), 10);

    RowChange keyless = changeOfDays();
    keyless.columns.erase(keyless.columns.begin() + 1);
    EXPECT_EQ(refusalOf(*client, {keyless}), "Falta el campo COD_EMPL de la llave de NM_ZELVO");
    EXPECT_NE(refusalOf(*client, {newVacation(40'000)}), "");
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPR = 1"), "600");
}

TEST_P(Apply, SixteenUsersAtOnceShareNoNumberAndLoseNoUpdate) {
    constexpr int kUsers = 16, kRounds = 3;
    const Query days{kGenericProvider,
                     "SELECT DIA_TOMT FROM NM_ZELVO WHERE COD_EMPL = :E",
                     {{"E", demo::kIngrid}}};
    // SQLite has one writer at a time, so on a busy machine a user may be told to try again.
    const auto patiently = [](const std::function<void()>& step) {
        QString error;
        do
            error = errorOf(step);
        while (error.contains("está bloqueada"));
        EXPECT_EQ(error, "");
    };
    // Each thread logs in for itself. The client is declared outside the retried step so that it
    // outlives it.
    const auto work = [&](int user) {
        std::unique_ptr<AppServer> own;
        patiently([&] { own = server.logIn(); });
        for (int round = 1; own && round <= kRounds; ++round) {
            // The argument differs for every user and round: 1 to 3 for user 0, up to 46 to 48 for
            // user 15. A refusal is thrown so that patiently sees it as it sees any other error.
            patiently([&] {
                if (const auto refusal = own->apply({newVacation(user * kRounds + round)}).refusal)
                    throw Error(refusal->message);
            });
            patiently([&] {
                // A refusal means that another user changed the row after it was read, so it is
                // read again before adding one. A lock error leaves the loop, and patiently starts
                // the step afresh.
                for (bool added = false; !added;) {
                    const Value read = own->fetch(days).row(0)[0];
                    added = !own->apply({changeOfDays(read, read.toInt() + 1)}).refusal;
                }
            });
        }
    };
    {
        // The threads are joined where this block ends, so the checks below see finished work.
        std::vector<std::jthread> users;
        for (int user = 0; user < kUsers; ++user)
            users.emplace_back(work, user);
    }
    EXPECT_EQ(
        server.scalar("SELECT COUNT(DISTINCT RMT_VACA) FROM NM_ZELVO WHERE COD_EMPL = 52100001"),
        "48");
    // Ten days at the start, plus one for each of 16 × 3 rounds; a lost update would leave fewer.
    EXPECT_THAT(client->fetch(days).row(0), ElementsAre(10 + 48));
}

TEST_P(Apply, ALockedDatabaseSaysSoAndIsUsableAfterwards) {
    // The transaction stays open, and holds its lock, until the ROLLBACK below.
    server.execute("BEGIN; UPDATE NM_ZELVO SET OBS_ERVA = 'ocupada'");
    EXPECT_TRUE(errorOf([&] {
                    client->apply({changeOfDays()});
                }).startsWith("La base de datos está bloqueada"));
    server.execute("ROLLBACK");
    EXPECT_EQ(refusalOf(*client, {changeOfDays()}), "");
}

TEST_P(Apply, AReadOnlyDatabaseSaysSoAndStillServesQueries) {
    server.makeReadOnly();
    client = server.logIn();
    EXPECT_EQ(errorOf([&] { client->apply({newVacation(1)}); }),
              "La base de datos es de solo lectura: no se pueden guardar cambios.");
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
}

ON_BOTH_ENGINES(Apply);

TEST(Postgres, AConnectionThatWasDroppedIsOpenedAgain) {
    const TestServer server({Engine::PostgreSQL});
    const auto client = server.logIn();
    // Ends every other connection to this database and waits up to ten seconds for each to be
    // gone, so the client's next change meets a dead one.
    server.execute(
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    EXPECT_EQ(refusalOf(*client, {newVacation(1)}), "");
}

}  // namespace
}  // namespace pelvar::test

// The real window while its server, its database or its own process fails.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "data/audit_trail.h"
#include "faults/stall.h"
#include "support/test_module.h"
#include "support/test_session.h"
#include "vacation/rules/data_module.h"

namespace pelvar::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

struct Outage : ::testing::TestWithParam<Backend> {
    TestServer server{GetParam()};
    User user;
    const HostValues ingrid{.filter = ofEmployee(demo::kIngrid)};

    static void save(const LoadedModule& module, const QString& authorisation) {
        fill(module.screen, "DBEaut_mint", authorisation);
        saveAgain(module);
    }

    // Types nothing, so a later success proves that the screen still held the value whose save had
    // failed.
    static void saveAgain(const LoadedModule& module) { click(module.screen, "VxNvgdrFrmPost"); }

    // For a forked process, which lacks the threads that Qt paints with.
    void saveWithNoWindow(const QString& authorisation) const {
        TestSession session(server);
        TDtmNmZelvo vacations(session);
        HxClientDataSet& rows = vacations.QryNmZelvo;
        // The trail must be attached before the row is changed: Stall holds a save at its audit
        // entry, and a save without one would run through.
        TVxDatasetLog trail;
        trail.user = session.gStUsuario;
        trail.SetDataSet(&rows);
        rows.openStatement("SELECT * FROM NM_ZELVO WHERE COD_EMPL = 52100004");
        rows.edit();
        rows["aut_mint"].set(authorisation);
        rows.post();
    }

    // Her authorisation, and the number of audit entries.
    QString stored() const {
        return server.scalar(
            "SELECT AUT_MINT, (SELECT COUNT(*) FROM GN_LOGBO) FROM NM_ZELVO"
            " WHERE COD_EMPL = 52100004");
    }

    std::vector<std::string> boxes() {
        std::vector<std::string> texts;
        for (const QString& text : user.takeTexts())
            texts.push_back(text.toStdString());
        return texts;
    }

    // Goes to rows whose names were never fetched, and paints them in both views.
    static void browse(const LoadedModule& module) {
        for (const char* button :
             {"VxNvgdrFrmLast", "SpeedButton1", "VxNvgdrFrmPrior", "SpeedButton1"}) {
            click(module.screen, button);
            // Paints at once, so the names that the cells need are asked for here and not at some
            // later turn of the event loop.
            module.screen->grab();
        }
    }
};

using ServerOutage = Outage;
using ClientOutage = Outage;
using DatabaseOutage = Outage;
using SqliteOutage = Outage;
using PostgresOutage = Outage;

// The aliases give one fixture several suites, each with its own back ends. Killing the server
// needs one in a process of its own, hence HTTP here; the client's suite leaves the transport at
// its default.
INSTANTIATE_TEST_SUITE_P(, ServerOutage,
                         ::testing::Values(Backend{Engine::SQLite, Transport::Http},
                                           Backend{Engine::PostgreSQL, Transport::Http}),
                         backendName);
INSTANTIATE_TEST_SUITE_P(, ClientOutage,
                         ::testing::Values(Backend{Engine::SQLite}, Backend{Engine::PostgreSQL}),
                         backendName);
INSTANTIATE_TEST_SUITE_P(, DatabaseOutage, ::testing::ValuesIn(kBothEngines), backendName);
INSTANTIATE_TEST_SUITE_P(, SqliteOutage, ::testing::Values(Backend{}), backendName);
INSTANTIATE_TEST_SUITE_P(, PostgresOutage,
                         ::testing::Values(Backend{Engine::PostgreSQL, Transport::Http}),
                         backendName);

TEST_P(ServerOutage, AKillDuringASaveKeepsTheEarlierOneAndWhatWasTyped) {
    const LoadedModule module(server, ingrid);
    save(module, "UNO");
    {
        const Stall stall;
        // The save blocks this thread, so the kill has to come from another. Declared after the
        // stall, the thread is joined before the stall's destructor drops the trigger that the
        // killer watches.
        const std::jthread killer([&, id = server.processId()] { stall.killWhenReached(id); });
        save(module, "DOS");
    }
    EXPECT_THAT(boxes(), ElementsAre(HasSubstr("se interrumpió la conexión. No se sabe si")));
    EXPECT_EQ(stored(), "UNO|1");

    saveAgain(module);
    EXPECT_THAT(boxes(), ElementsAre(EndsWith("no acepta conexiones.")));

    // DOS was not typed again. The count of 2 shows that the killed save left no audit entry
    // behind.
    server.restart();
    saveAgain(module);
    EXPECT_THAT(boxes(), ElementsAre());
    EXPECT_EQ(stored(), "DOS|2");
}

TEST_P(ServerOutage, BrowsingGoesOnInSilenceAndTheNamesComeBack) {
    const LoadedModule module(server);
    module.query(user);
    server.kill();
    browse(module);
    EXPECT_THAT(boxes(), ElementsAre());
    EXPECT_NE(module.text("DBEcod_empl"), "");
    EXPECT_EQ(module.text("DBEDtfApeEmple"), "");

    server.restart();
    module.query(user);
    browse(module);
    EXPECT_NE(module.text("DBEDtfApeEmple"), "");
}

TEST_P(ClientOutage, AKillDuringASaveKeepsTheEarlierOneAndLeavesNoLock) {
    {
        const LoadedModule module(server, ingrid);
        save(module, "UNO");
    }
    {
        const Stall stall;
        const pid_t client = fork();
        if (client == 0) {
            guarded([this] { saveWithNoWindow("DOS"); });
            // Reached only if the save ends before the kill. It leaves without running the
            // destructors of the objects copied from the parent, such as the server and the stall.
            _exit(1);
        }
        stall.killWhenReached(client);
        // Reaps the child, so that it is gone before the stall is taken down and the row is read.
        waitpid(client, nullptr, 0);
    }
    EXPECT_EQ(stored(), "UNO|1");

    save(LoadedModule(server, ingrid), "TRES");
    EXPECT_THAT(boxes(), ElementsAre());
    EXPECT_EQ(stored(), "TRES|2");
}

TEST_P(DatabaseOutage, ALockRefusesTheWholeSaveWhichCanBeRepeated) {
    const LoadedModule module(server, ingrid);
    const QString before = stored();
    // On PostgreSQL only the audit table is locked, so the change of the vacation itself is not
    // blocked and has to be undone with the refused entry. On SQLite the open transaction holds
    // the one write lock of the whole database.
    server.execute(GetParam().engine == Engine::SQLite ? "BEGIN IMMEDIATE"
                                                       : "BEGIN; LOCK GN_LOGBO");
    save(module, "UNO");
    server.execute("ROLLBACK");
    EXPECT_THAT(boxes(), ElementsAre(HasSubstr("La base de datos está bloqueada")));
    EXPECT_EQ(stored(), before);

    saveAgain(module);
    EXPECT_EQ(stored(), "UNO|1");
}

TEST_P(DatabaseOutage, AReadOnlyOneCanBeConsultedAndLeftButKeepsItsRows) {
    const QString before = stored();
    server.makeReadOnly();
    const LoadedModule module(server, ingrid);
    const auto readOnly = EndsWith("es de solo lectura: no se pueden guardar cambios.");
    save(module, "UNO");
    EXPECT_THAT(boxes(), ElementsAre(readOnly));

    // Drops the refused change; otherwise closing the screen at the end would ask about an
    // unapplied row.
    click(module.screen, "VxNvgdrFrmCancel");
    click(module.screen, "VxNvgdrFrmDelete");
    EXPECT_THAT(boxes(), ElementsAre("Eliminar Registro ?", readOnly));
    EXPECT_EQ(module.rowCount(), 1);
    EXPECT_EQ(stored(), before);

    module.screen->close();
    EXPECT_THAT(boxes(), ElementsAre());
}

// Every read then waits for the lock before it fails. One wait per cell would take many minutes.
TEST_P(SqliteOutage, ALockAgainstReadersIsNotWaitedForCellByCell) {
    const LoadedModule module(server);
    module.query(user);
    server.execute("BEGIN EXCLUSIVE");
    browse(module);
    server.execute("ROLLBACK");
    EXPECT_THAT(boxes(), ElementsAre());
}

// While it lives, a transaction that wrote an audit entry waits at its commit, where the server's
// connection can be cut.
class CommitStall {
public:
    CommitStall() {
        // With lock_timeout at 0 the wait has no limit, whatever the session that fires the
        // trigger has set.
        database_->run(
            "CREATE FUNCTION stall_commit() RETURNS trigger LANGUAGE plpgsql SET lock_timeout = 0"
            " AS 'BEGIN PERFORM pg_advisory_xact_lock(8, 8); RETURN NULL; END'");
        // Being deferred, the trigger fires at COMMIT and not at the insert: the statements of the
        // save have succeeded by then, and the commit alone is outstanding.
        database_->run(
            "CREATE CONSTRAINT TRIGGER stall_commit AFTER INSERT ON GN_LOGBO DEFERRABLE INITIALLY"
            " DEFERRED FOR EACH ROW EXECUTE FUNCTION stall_commit()");
        // The lock belongs to this connection's session and outlasts the statement. Other sessions
        // wait for it until the destructor releases it or the connection ends.
        database_->run("SELECT pg_advisory_lock(8, 8)");
    }
    ~CommitStall() {
        database_->run("SELECT pg_advisory_unlock(8, 8)");
        database_->run("DROP TRIGGER stall_commit ON GN_LOGBO");
    }

    // Once a commit waits.
    void cutWhenReached() const {
        const QString waiting =
            "SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
            " AND wait_event = 'advisory' AND query = 'COMMIT'";
        while (database_->scalar(waiting).isNull())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The second argument makes the call wait up to 10 seconds for the backend to be gone, so
        // the cut has normally happened when this returns.
        database_->run("SELECT pg_terminate_backend(pid, 10000) FROM (" + waiting + ") c");
    }

private:
    std::unique_ptr<server::Database> database_ =
        server::openDatabase(server::configuredDatabase());
};

TEST_P(PostgresOutage, AConnectionLostAtTheCommitLeavesTheOutcomeUnknownAndTheSaveCanBeRepeated) {
    const LoadedModule module(server, ingrid);
    save(module, "UNO");
    {
        const CommitStall stall;
        const std::jthread cutter([&] { stall.cutWhenReached(); });
        save(module, "DOS");
    }
    // The client cannot tell a commit that was lost from one whose answer was lost, so the message
    // leaves it open. Here the transaction was rolled back, as the count of 1 shows.
    EXPECT_THAT(boxes(),
                ElementsAre(EndsWith("al guardar. No se sabe si la operación se realizó: consulte "
                                     "de nuevo antes de repetirla.")));
    EXPECT_EQ(stored(), "UNO|1");

    saveAgain(module);
    EXPECT_THAT(boxes(), ElementsAre());
    EXPECT_EQ(stored(), "DOS|2");
}

}  // namespace
}  // namespace pelvar::test

// Stops a save half way, so that a test can kill a process at that very point.
#pragma once

#include <csignal>
#include <thread>

#include "support/test_server.h"

namespace pelvar::test {

// While it lives, a transaction that has changed a vacation never gets past its audit entry.
class Stall {
public:
    Stall() {
        if (isSqlite()) {
            database_->run(
                "CREATE TRIGGER stall BEFORE INSERT ON GN_LOGBO BEGIN SELECT COUNT(*) FROM"
                " (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x FROM c) SELECT x FROM c);"
                " END");
            return;
        }
        database_->run(
            "CREATE FUNCTION stall() RETURNS trigger LANGUAGE plpgsql SET lock_timeout = 0"
            " AS 'BEGIN PERFORM pg_advisory_xact_lock(7, 7); RETURN NEW; END'");
        database_->run("CREATE TRIGGER stall BEFORE INSERT ON GN_LOGBO EXECUTE FUNCTION stall()");
        database_->run("SELECT 1 FROM pg_advisory_lock(7, 7)");
    }

    // Dropping the trigger also waits for what the killed process left to be undone.
    ~Stall() {
        if (!isSqlite())
            database_->run("SELECT pg_advisory_unlock(7, 7)");
        database_->run(isSqlite() ? "DROP TRIGGER stall" : "DROP TRIGGER stall ON GN_LOGBO");
    }

    void killWhenReached(pid_t process) const {
        while (!isReached())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (isSqlite())  // the lock is taken at the start of the save; let it reach the trigger
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(process, SIGKILL);
    }

private:
    bool isSqlite() const { return database_->engine() == server::Engine::SQLite; }

    // On SQLite, once the save holds the write lock; its trigger keeps it to the end.
    bool isReached() const {
        if (isSqlite()) {
            database_->run("PRAGMA busy_timeout = 0");
            try {
                database_->run("BEGIN IMMEDIATE");
            } catch (const Error&) {
                return true;
            }
            database_->run("ROLLBACK");
            return false;
        }
        return !database_
                    ->scalar(
                        "SELECT 1 FROM pg_stat_activity"
                        " WHERE datname = current_database() AND wait_event = 'advisory'")
                    .isNull();
    }

    QString address_ = server::configuredDatabase();
    std::unique_ptr<server::Database> database_ = server::openDatabase(address_);
};

}  // namespace pelvar::test

// Stops a save half way, so that a test can kill a process at that very point.
#pragma once

#include <QFileInfo>
#include <csignal>
#include <thread>

#include "support/test_server.h"

namespace pelvar::test {

// While it lives, a transaction that has changed a vacation never gets past its audit entry.
class Stall {
public:
    Stall() {
        if (isSqlite()) {
            // The trigger first writes more than the save's page cache holds, which SQLite spills
            // into the write-ahead log, where the test sees it; then it never ends.
            database_->run("CREATE TABLE stall_pages (pages BLOB)");
            database_->run(
                QString("CREATE TRIGGER stall BEFORE INSERT ON GN_LOGBO BEGIN INSERT INTO"
                        " stall_pages VALUES (randomblob(%1)); SELECT COUNT(*) FROM"
                        " (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x FROM c)"
                        " SELECT x FROM c); END")
                    .arg(2 * kSpilledBytes));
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
        if (isSqlite())
            database_->run("DROP TABLE stall_pages");
    }

    void killWhenReached(pid_t process) const {
        while (!isReached())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(process, SIGKILL);
    }

private:
    bool isSqlite() const { return database_->engine() == server::Engine::SQLite; }

    // On SQLite, once the trigger's pages reach the log: the save's own few pages, and a log
    // that earlier saves left, stay far below them.
    bool isReached() const {
        if (isSqlite())
            return QFileInfo(address_ + "-wal").size() > kSpilledBytes;
        return !database_
                    ->scalar(
                        "SELECT 1 FROM pg_stat_activity"
                        " WHERE datname = current_database() AND wait_event = 'advisory'")
                    .isNull();
    }

    static constexpr qint64 kSpilledBytes = 16 * 1024 * 1024;

    QString address_ = server::configuredDatabase();
    std::unique_ptr<server::Database> database_ = server::openDatabase(address_);
};

}  // namespace pelvar::test

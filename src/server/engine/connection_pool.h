// The connections to the database that the sessions of one server share. A request borrows one
// for its length and gives it back, so that idle or vanished clients hold none, and the number
// open never passes the pool's size.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/error.h"
#include "server/engine/database.h"

namespace pelvar::server {

class ConnectionPool {
public:
    // A request that finds every connection busy for this long is refused.
    static constexpr std::chrono::seconds kLongestWait{30};

    // The setting DatabaseConnections, by default a few for each core.
    static int configuredSize();

    ConnectionPool(QString address, int size);
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    ~ConnectionPool();

    struct GiveBack {
        ConnectionPool* pool;
        void operator()(Database* database) const { pool->giveBack(database); }
    };
    using Lease = std::unique_ptr<Database, GiveBack>;

    // Opens a connection when none is free and there is room for one. Throws when the database
    // cannot be opened, or none comes free in time.
    Lease borrow();

    Engine engine() const { return engine_; }
    int size() const { return size_; }

    // Told of each failure to reach the database, and with null of each connection given back
    // after its use, which shows that the database was there.
    using Watcher = std::function<void(const Error* unreachable)>;
    void watch(Watcher watcher) { watcher_ = std::move(watcher); }

private:
    void giveBack(Database* database);

    const QString address_;
    const int size_;
    const Engine engine_;
    const std::shared_ptr<WriteQueue> writes_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Database>> idle_;
    int open_ = 0;
    Watcher watcher_;
};

// A database for one session: it borrows a connection at its first statement of a request, and
// gives it back when the request ends.
class PooledDatabase : public Database {
public:
    explicit PooledDatabase(std::shared_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {}

    Engine engine() const override { return pool_->engine(); }
    QString name() const override { return connection().name(); }
    QString host() const override { return connection().host(); }
    // While `reading` is set, statements go to read(), with the sink.
    RowSet run(const QString& statement, const ValueList& values) override {
        return reading ? connection().read(statement, values, sink)
                       : connection().run(statement, values);
    }
    void configure(const QString& statement, const ValueList& values) override {
        connection().configure(statement, values);
    }
    void load(const QString& table, const RowSet& rows) override { connection().load(table, rows); }
    void limitStatements(std::chrono::milliseconds limit) override {
        connection().limitStatements(limit);
    }
    void confine(const Reach* reach) override { connection().confine(reach); }
    qint64 rowsWritten() const override { return connection().rowsWritten(); }
    bool isIdle() const override { return !lease_ || lease_->isIdle(); }

    // At the end of each request.
    void giveBack() {
        lease_.reset();
        reading = false;
        sink = {};
    }

    bool reading = false;  // for a fetch
    RowSink sink;

private:
    Database& connection() const;

    std::shared_ptr<ConnectionPool> pool_;
    mutable ConnectionPool::Lease lease_{nullptr, {nullptr}};
};

}  // namespace pelvar::server

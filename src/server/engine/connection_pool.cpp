/*
 * Lends database connections to requests and takes them back when a lease is destroyed. The mutex
 * guards the idle connections and the count of open ones, which covers those idle, lent or being
 * opened. Opening a connection and telling the watcher happen outside the lock.
 */
#include "server/engine/connection_pool.h"

#include <QThread>

#include "platform/core/error.h"
#include "server/engine/engines.h"
#include "server/engine/number_setting.h"
#include "server/engine/write_queue.h"

namespace pelvar::server {
namespace {

constexpr int kConnectionsPerCore = 3;

}  // namespace

int ConnectionPool::configuredSize() {
    return int(numberSetting("DatabaseConnections",
                             kConnectionsPerCore * std::max(1, QThread::idealThreadCount())));
}

ConnectionPool::ConnectionPool(QString address, int size)
    : address_(std::move(address)),
      size_(std::max(1, size)),
      engine_(engineOf(address_)),
      writes_(std::make_shared<WriteQueue>()) {}

ConnectionPool::~ConnectionPool() = default;

ConnectionPool::Lease ConnectionPool::borrow() {
    std::unique_lock lock(mutex_);
    if (!freed_.wait_for(lock, kLongestWait, [this] { return !idle_.empty() || open_ < size_; }))
        raise(Failure::Busy, {});
    if (!idle_.empty()) {
        Lease lease(idle_.back().release(), {this});
        idle_.pop_back();
        return lease;
    }
    // Takes the place before unlocking, so that others cannot pass the size while this one opens.
    ++open_;
    lock.unlock();
    // Returns the place and wakes a waiter, who may now open one.
    const auto cannotOpen = [&] {
        lock.lock();
        --open_;
        freed_.notify_one();
    };
    try {
        std::unique_ptr<Database> opened = openDatabase(address_);
        opened->queueWrites(writes_);
        return {opened.release(), {this}};
    } catch (const EngineFailure& failure) {
        if (failure.failure == Failure::Unreachable && watcher_)
            watcher_(&failure);
        cannotOpen();
        throw;
    } catch (...) {
        cannotOpen();
        throw;
    }
}

// One that was left inside a transaction, as only a fault could leave it, is closed rather than
// handed to someone else.
void ConnectionPool::giveBack(Database* database) {
    std::unique_ptr<Database> returned(database);
    // Asked before the move below empties the pointer. A connection not kept is closed on leaving
    // the function, after the lock is released.
    const bool idle = returned->isIdle();
    {
        const std::lock_guard lock(mutex_);
        if (idle)
            idle_.push_back(std::move(returned));
        else
            --open_;
        freed_.notify_one();
    }
    if (idle && watcher_)
        watcher_(nullptr);
}

Database& PooledDatabase::connection() const {
    // Borrowed once; later statements use the same connection until the lease is reset.
    if (!lease_)
        lease_ = pool_->borrow();
    return *lease_;
}

}  // namespace pelvar::server

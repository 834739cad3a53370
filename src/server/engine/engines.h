// The two engines, and the Spanish texts that both give for what goes wrong.
#pragma once

#include "platform/core/error.h"
#include "server/engine/database.h"

namespace pelvar::server {

std::unique_ptr<Database> openSqlite(const QString& path, OpenMode mode);
std::unique_ptr<Database> openPostgres(const QString& address);

enum class Failure {
    Locked,
    ReadOnly,
    DiskFull,
    TimedOut,
    Unreachable,
    DuplicateKey,
    MissingValue,
    TextTooLong,
    ResultTooLarge,  // the detail is the limit in MiB
    Busy,            // every connection of the pool is in use
    OutOfReach,      // of the user whose statement it is
    Other,
};

// What stopped a statement that the engine did not refuse for its own sake: a lock, a full disk,
// a lost connection. The server tells the administrator of some of them.
class EngineFailure : public Error {
public:
    EngineFailure(Failure failure, const QString& message) : Error(message), failure(failure) {}

    Failure failure;
};

// A result past the setting ResultLimit.
class ResultTooLarge : public DatabaseError {
public:
    explicit ResultTooLarge(const QString& message) : DatabaseError(message) {}
};

// The detail is the engine's own text.
[[noreturn]] void raise(Failure failure, const QString& detail);

}  // namespace pelvar::server

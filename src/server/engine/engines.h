// The two engines, and the Spanish texts that both give for what goes wrong.
#pragma once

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
    OutOfReach,      // of the user whose statement it is
    Other,
};

// The detail is the engine's own text.
[[noreturn]] void raise(Failure failure, const QString& detail);

}  // namespace pelvar::server

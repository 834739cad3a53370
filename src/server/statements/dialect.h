// Turns the suite's SQL into the engine's, so that a statement gives the same rows on both.
#pragma once

#include "server/engine/database.h"
#include "server/statements/client_statement.h"
#include "server/statements/reach.h"

namespace pelvar::server {

struct Dialect {
    Engine engine;
    QString dateFormat;  // of dates that arrive as text

    // The value as a column of that type is compared with it or stores it.
    Value fitted(const Value& value, Type type) const;
};

struct NativeStatement {
    QString text;
    ValueList values;
};

// With a reach, the statement sees only the rows and columns that it lets the user read, and an
// UPDATE or DELETE changes only those that he may write.
NativeStatement translate(const ClientStatement& statement, const NamedValues& parameters,
                          const Dialect& dialect, const Reach* reach = nullptr);

}  // namespace pelvar::server

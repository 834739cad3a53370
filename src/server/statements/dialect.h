// Turns the suite's SQL into the engine's, so that a statement gives the same rows on both.
#pragma once

#include "server/engine/database.h"
#include "server/statements/client_statement.h"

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

NativeStatement translate(const ClientStatement& statement, const NamedValues& parameters,
                          const Dialect& dialect);

}  // namespace pelvar::server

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

// A statement in the engine's SQL before its values are known: its text, and the parameter that
// gives each of its placeholders in turn, with the type that the value takes there. It depends on
// nothing but the client's statement, the dialect and the reach, so that it serves again for the
// same statement with other values.
struct TranslatedStatement {
    struct Operand {
        QString name;  // in capitals
        std::optional<Type> type;
        QString written;  // as the client wrote it
    };

    QString text;
    std::vector<Operand> operands;

    // Throws DatabaseError for a parameter that was given no value, or one that its place cannot
    // take.
    ValueList values(const NamedValues& parameters, const Dialect& dialect) const;
};

// With a reach, the statement sees only the rows and columns that it lets the user read, and an
// UPDATE or DELETE changes only those that he may write.
TranslatedStatement translate(const ClientStatement& statement, const Dialect& dialect,
                              const Reach* reach = nullptr);
NativeStatement translate(const ClientStatement& statement, const NamedValues& parameters,
                          const Dialect& dialect, const Reach* reach = nullptr);

}  // namespace pelvar::server

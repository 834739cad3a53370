// What a client's change says of the rows that it writes, read from its tokens before it runs:
// whether it pins one row by its key, and whether the values that it gives keep within the reach.
#pragma once

#include "server/statements/client_statement.h"
#include "server/statements/reach.h"

namespace pelvar::server {

// Whether the WHERE of an UPDATE or DELETE compares every column of the key, or of a unique index,
// with a value, so that it touches one row at most.
bool pinsOneRow(const ClientStatement& statement);

// Throws DatabaseError for a change that names a company out of reach, or gives a row to one, or
// writes a note in someone else's name.
void requireWithinReach(const ClientStatement& statement, const NamedValues& parameters,
                        const Reach& reach);

}  // namespace pelvar::server

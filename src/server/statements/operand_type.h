// What type a literal or parameter should have, going by the column that it meets.
#pragma once

#include "server/statements/client_statement.h"

namespace pelvar::server {

// For the token at that place; nothing when the statement does not tell.
std::optional<Type> operandType(const ClientStatement& statement, int index);

}  // namespace pelvar::server

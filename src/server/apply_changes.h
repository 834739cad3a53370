// Writing a client's changes: all of them in one transaction, or none.
#pragma once

#include "server/user_session.h"

namespace pelvar::server {

// A number that the server gives to an inserted row also goes to the rows inserted after it that
// leave the column of that name at 0, so a header and its details can be saved together.
ApplyResult applyChanges(const UserSession& session, const std::vector<Change>& changes);

}  // namespace pelvar::server

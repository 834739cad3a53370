// Writing a client's changes: all of them in one transaction, or none.
#pragma once

#include "platform/core/error.h"
#include "server/user_session.h"

namespace pelvar::server {

// Changes that the database may or may not have stored: its connection was lost at the commit.
class OutcomeUnknown : public Error {
public:
    OutcomeUnknown();
};

// Creates the table where the identities of stored changes are kept, unless it is there, and
// forgets those old enough that no client still waits to send them again.
void keepApplyIdentities(Database& database);

// A number that the server gives to an inserted row also goes to the rows inserted after it that
// leave the column of that name at 0, so a header and its details can be saved together.
// The identity that a client gave its changes, if any; `again` when it sends them once more, not
// knowing whether they were stored.
struct ChangesIdentity {
    QString text;
    bool again = false;
};

// Changes that come with an identity are stored at most once: sent again, they get the answer
// that they got the first time.
ApplyResult applyChanges(const UserSession& session, const std::vector<Change>& changes,
                         const ChangesIdentity& identity = {});

}  // namespace pelvar::server

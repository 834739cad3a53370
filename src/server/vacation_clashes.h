// What two users who program the same contract at once cannot see of each other, since each one's
// rules ran before the other saved.
#pragma once

#include "server/user_session.h"

namespace pelvar::server {

// Throws DatabaseError when the contract's stored vacations have taken the sequence number or the
// days of this row of NM_ZELVO. The answer holds until the transaction ends.
void requireNoClash(const UserSession& session, UpdateKind kind, const NamedValues& before,
                    const NamedValues& changed);

}  // namespace pelvar::server

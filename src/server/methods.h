// The methods that a logged-in client calls by name.
#pragma once

#include "server/user_session.h"

namespace pelvar::server {

// Returns the outputs. A failure is thrown.
using Method = ValueList(const UserSession& session, const ValueList& in);

struct NamedMethod {
    QStringView name;
    size_t leastArguments;
    Method* run;
};

// In any letter case. Throws when there is none.
const NamedMethod& methodNamed(const QString& name);

}  // namespace pelvar::server

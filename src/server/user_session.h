// A logged-in user at work on the database.
#pragma once

#include "server/accounts.h"
#include "server/statements/dialect.h"

namespace pelvar::server {

struct UserSession {
    Database& database;
    Account account;
    Dialect dialect;
    QString address;  // of the client's computer, for the audit trail

    // What the user may read and write of each table.
    Reach reach() const;

    RowSet query(const QString& statement, const NamedValues& parameters) const;
    // An INSERT, UPDATE or DELETE, with the values of its distinct parameters in order. It must be
    // one that the user's type and rights allow, on rows within his reach.
    void execute(const QString& statement, const ValueList& values) const;
    // Throws DatabaseError for a company that is not one of the user's.
    void requireCompany(int company) const;
};

}  // namespace pelvar::server

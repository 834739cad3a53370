// A logged-in user at work on the database.
#pragma once

#include <mutex>

#include "server/accounts.h"
#include "server/statements/dialect.h"

namespace pelvar::server {

// The queries that a session ran lately, checked and translated, by their text. A client sends
// the same few again and again, and checking and translating one took longer than reading the
// first of its rows; the session's reach and dialect never change, so its translation holds.
class TranslatedQueries {
public:
    static constexpr size_t kKept = 8;
    static constexpr qsizetype kLongestKept = 4'096;  // characters, so that a session holds little

    // Null when it is none of those kept.
    std::shared_ptr<const TranslatedStatement> find(const QString& query);
    void keep(const QString& query, std::shared_ptr<const TranslatedStatement> translated);

private:
    std::mutex mutex_;
    // The one used last at the end.
    std::vector<std::pair<QString, std::shared_ptr<const TranslatedStatement>>> kept_;
};

struct UserSession {
    Database& database;
    Account account;
    Dialect dialect;
    QString address;  // of the client's computer, for the audit trail
    std::shared_ptr<TranslatedQueries> queries = std::make_shared<TranslatedQueries>();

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

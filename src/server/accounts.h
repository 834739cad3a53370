// Users: their passwords, companies and rights, and what those let them write.
#pragma once

#include <optional>

#include "platform/remote/app_server.h"
#include "server/engine/database.h"

namespace pelvar::server {

struct Account {
    static constexpr int kAllCompanies = 0;

    QString code;
    QString name;
    QChar type = 'C';  // C has the rights given, D all basic ones, A only reads
    QString rights = "NNNNNNNNN";
    bool blocked = false;
    QList<int> companies;
    QString passwordHash;
    Value employee;  // the user's own code as an employee, if any

    bool hasPassword(const QString& password) const;
    // Hashed at less than the cost of new hashes, or not as argon2id: such a hash is made again
    // when the user next logs in. A cheaper hash would also refuse a wrong password sooner than
    // an unknown user is refused, which would tell that the user exists.
    bool hasOldHash() const;
    bool hasCompany(int company) const;
    bool may(const Table& table, UpdateKind kind) const;
    bool isAuditor() const { return type == 'A'; }
    // Throws DatabaseError when the user may not do that to the table.
    void requireAccess(const Table& table, UpdateKind kind) const;
    // The same for an UPDATE or DELETE of a whole selection, which needs the group right too.
    void requireGroupAccess(const Table& table, UpdateKind kind) const;
    // Whether he has the group right for an UPDATE or DELETE of that kind.
    bool mayInGroup(UpdateKind kind) const;
};

// A report or Word-merge definition, which an auditor too keeps for himself.
bool isUserDefinition(const Table& table);

// The code in any letter case.
std::optional<Account> findAccount(Database& database, const QString& code);
void storeAccount(Database& database, const Account& account);
void storePassword(Database& database, const QString& code, const QString& password);

// A new argon2id hash in the encoded form "$argon2id$v=19$m=65536,t=3,p=8$SALT$TAG", with a random
// salt.
QString hashPassword(const QString& password);

}  // namespace pelvar::server

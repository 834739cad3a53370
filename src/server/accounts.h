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
    // Hashed at another cost than new hashes are, as passwords were before: in one lane, or in
    // eight. Such a hash refuses a wrong password sooner or later than an unknown user is
    // refused, which would tell that the user exists: it is made again when the user next logs
    // in.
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

enum class HashCost { Interactive, Minimal };
QString hashPassword(const QString& password, HashCost cost = HashCost::Interactive);

}  // namespace pelvar::server

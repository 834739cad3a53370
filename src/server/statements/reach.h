// What of the suite's tables one user may reach: the rows of his companies, the notes that are his
// or everyone's, and no one else's mailbox password. The statement layer writes these conditions
// into every statement that a client sends, so no provider has to.
#pragma once

#include <QList>
#include <QString>

#include "server/schema/schema.h"

namespace pelvar::server {

enum class Engine;

struct Reach {
    QString user;  // the account's code, as stored
    QList<int> companies;
    bool everyCompany = false;
    bool ownNotesOnly = false;  // an auditor writes no note but his own
    // The server's time of a change, which every row that it writes carries with the user in its
    // audit columns; none for a query.
    std::optional<DateTime> writtenAt;

    // The condition that a row of the table, named `row` in the statement, meets for the user to
    // read it, or to write it; empty when he may reach every row.
    // A note's files and employees are reached as their note is; `notes` names the table of notes.
    QString readable(const Table& table, const QString& row,
                     const QString& notes = "GN_NOTAS") const;
    QString writable(const Table& table, const QString& row,
                     const QString& notes = "GN_NOTAS") const;
    // What a client's statement names the notes by: SQLite reads them only through their view.
    static QString notesFor(Engine engine);
    // The table as the user sees it, in place of its own name: a query of the rows and columns that
    // he may read. Empty when he sees all of it.
    QString view(const Table& table, Engine engine) const;

    bool hasCompany(int company) const;
    // Throws DatabaseError for a company that is none of the user's.
    void requireCompany(const Value& company) const;

private:
    QString companyCondition(const Table& table, const QString& row) const;
    // Whether the note is one that the user may read, or write.
    QString noteCondition(const QString& note, bool writing) const;
};

}  // namespace pelvar::server

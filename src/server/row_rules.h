// What the server holds of a row that a client writes, beyond the user's right on its table: the
// privacy of notes, the narrow change that prescription makes, and the audit trail's own stamp.
#pragma once

#include "server/user_session.h"

namespace pelvar::server {

struct RowToWrite {
    const Table& table;
    UpdateKind kind;
    const NamedValues& before;   // as the client read it, which the write checks against the stored
    const NamedValues& changed;  // the columns that it changes, or fills on insert
};

// Throws DatabaseError when a note, its files or its employees belong to a note that the user may
// not write, before or after the change; when a change gives a note another author or number; and
// when files or employees go with a note that is not the user's own.
void requireNoteWritable(const UserSession& session, const RowToWrite& row);

// Throws DatabaseError when an auditor changes or deletes a definition that he did not write last.
void requireOwnDefinition(const UserSession& session, const RowToWrite& row);

// Throws DatabaseError unless the change only prescribes a row that could still lapse.
void requirePrescriptionOnly(const UserSession& session, const RowToWrite& row);

// The user and time of a row's last write are the session's, whatever the client gave.
bool isWritersStamp(const QString& column);
void stampWriter(const UserSession& session, const Table& table, NamedValues& changed);

// The user, time and address of an audit row are the session's, whatever the client gave.
NamedValues stampedAudit(const UserSession& session);

}  // namespace pelvar::server

// What a set of notes hangs on, and which of them a user sees: his own and the generic ones.
#pragma once

#include "data/hx_connection.h"

namespace pelvar {

struct NoteBinding {
    QString user;
    QString screen;
    QString field;  // empty for the screen as a whole
    QString value;
    bool ownNotesOnly = false;  // an auditor writes no note but his own
};

struct NoteFilter {
    QString condition;  // over GN_NOTAS
    NamedValues parameters;
};

NoteFilter visibleNotes(const NoteBinding& binding);
// One note of the screen, whoever wrote it.
NoteFilter noteNumbered(const QString& screen, int number);
// One note of the screen, if that user wrote it.
NoteFilter ownNoteNumbered(const NoteBinding& binding, int number);

bool PExistenNotas(HxDCOMConnection& connection, const NoteBinding& binding);

}  // namespace pelvar

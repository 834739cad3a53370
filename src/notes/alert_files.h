// Which files of a note its alert mail carries. The paths are read from this machine's disk, so
// one that another user wrote down may name a file of this user's that he never meant to send.
#pragma once

#include <QSet>
#include <QWidget>

#include "notes/note_set.h"

namespace pelvar {

using AttachedFiles = QSet<QString>;

// Those that the user added on this machine, and the others only when he agrees to send them.
AttachedFiles filesToAttach(const NoteSet& note, QWidget* form, const QString& screenTitle);

}  // namespace pelvar

// The e-mail that a saved alert sends from its user's mailbox to that of its alternate user.
#pragma once

#include <QWidget>

#include "notes/note_set.h"

namespace pelvar {

// Of the current note. Throws when the default company has no mail server; any other failure is
// shown in a box over the form.
void sendAlertMail(const NoteSet& note, QWidget* form, const QString& screenTitle);

}  // namespace pelvar

// The start-up of a master form, from the host's values to the first query.
#pragma once

#include <QString>

namespace pelvar {

class TfrmFormaMaestro;
struct Session;

// Starts the log-in that the start-up of that program will make, on another thread, so that the
// password's check overlaps the making of the screen.
void logInAhead(Session& session, const QString& program);

// True when the screen is ready. However else it ends, the user is left with no right at all.
bool startUp(TfrmFormaMaestro& form);

}  // namespace pelvar

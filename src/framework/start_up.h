// The start-up of a master form, from the host's values to the first query.
#pragma once

namespace pelvar {

class TfrmFormaMaestro;

// True when the screen is ready. However else it ends, the user is left with no right at all.
bool startUp(TfrmFormaMaestro& form);

}  // namespace pelvar

// What the screen shows when it opens: nothing, or the rows that the host's filter selects.
#pragma once

namespace pelvar {

class TfrmFormaMaestro;

// When the filter selects no row, a new one is started with its values.
void runFirstQuery(TfrmFormaMaestro& form);

}  // namespace pelvar

// Making a list of fields editable or read-only, on a form or in a grid, with matching colours.
// Names are matched exactly, letter case included.
#pragma once

#include "platform/widgets/db_grid.h"

namespace pelvar {

// True when the component is bound to one of the fields.
bool HabilitarControlCampo(QObject* component, bool enabled, const QStringList& fieldNames);

// Both stop after as many matches as the list has names.
void HabilitarCamposForma(bool enabled, const QStringList& fieldNames, QWidget* form);
void HabilitarCamposGrilla(bool enabled, const QStringList& fieldNames, DbGrid* grid);

}  // namespace pelvar

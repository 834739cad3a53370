// The columns of the vacation grid.
#pragma once

#include "platform/widgets/grid_model.h"

namespace pelvar {

std::vector<GridColumn> vacationGridColumns();

}  // namespace pelvar

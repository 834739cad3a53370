// The program's help page and the calculator.
#pragma once

#include "data/session.h"

namespace pelvar {

void openHelp(Session& session);
void openCalculator();

}  // namespace pelvar

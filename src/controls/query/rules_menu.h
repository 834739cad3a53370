// The list of a program's rules in the tools menu.
#pragma once

#include "data/session.h"

class QMenu;

namespace pelvar {

// Refills the menu. Rules are kept by another program, so here its entries are disabled.
void CargarMenuReglas(QMenu& menu, Session& session);

}  // namespace pelvar

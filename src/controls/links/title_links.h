// Turns column titles of a grid into links: a right click opens another program of the suite, or
// one of its web pages, on the current row's value in that column.
#pragma once

#include "data/session.h"
#include "platform/widgets/db_grid.h"

namespace pelvar {

// Links the column of each field to the path of the same index, for the life of the grid. Lists of
// different lengths link nothing.
void CrearVinculos(DbGrid& grid, const Session& session, const QStringList& fields,
                   const QStringList& paths);

}  // namespace pelvar

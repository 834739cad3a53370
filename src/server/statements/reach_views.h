// On PostgreSQL, the rows that the request's user may reach, as views that the engine itself keeps
// to. The planner may test a statement's conditions in any order, so a condition of a client's
// that fails on purpose could tell, by its error, of a row beyond his reach; it tests those of a
// security-barrier view first, before any such condition.
#pragma once

#include "server/statements/reach.h"

namespace pelvar::server {

class Database;

// The view of the table in the schema of the views, or empty for a table that has none.
QString reachViewOf(const Table& table);

// Creates the views, or replaces those of another version of the tables. Nothing else in the
// database changes, and it costs one look at the catalogue when they are current.
void createReachViews(Database& database);

// Tells the connection whose reach its next statements serve. It holds until set again.
void setRequestReach(Database& database, const Reach& reach);

}  // namespace pelvar::server

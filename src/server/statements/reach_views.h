// The rows that the request's user may reach, as views that each engine itself keeps to, so that a
// client's statement reaches nothing else whatever it names or however it spells it.
//
// On PostgreSQL the tables keep to the reach by row-level security, forced on their owner too, for
// the role that every client statement runs as; that role reads no secret column, and cannot
// change the settings that tell the request's reach. The views of the schema `reach` add a
// security barrier: the planner may test a statement's conditions in any order, so a condition of
// a client's that fails on purpose could tell, by its error, of a row beyond his reach; it tests
// those of a security-barrier view first.
//
// On SQLite each connection has temporary views of the same rows, with triggers that write
// through them, reading the reach from functions of the connection; its authorizer lets a client's
// statement read a table whose rows are confined, or a secret column, only through them.
//
// On both, every row that a client's statement writes carries the request's user and time in its
// audit columns, which the engine's own triggers write whatever the statement says.
#pragma once

#include "server/statements/reach.h"

namespace pelvar::server {

class Database;

// Whether a client's statement reaches the table's rows only through its view: those of the
// companies, and the notes with their files and employees.
bool confinesRows(const Table& table);
// A column that a client's statement reads only as its view shows it: another user's mailbox
// password is never shown.
bool isSecretColumn(const Table& table, QStringView column);

// The view of the table, as the engine's SQL names it; empty for a table that has none.
QString reachViewOf(const Table& table, Engine engine);
// Of every note, its number and nothing else, which one needs to number one's own.
QString noteNumbersView(Engine engine);

// PostgreSQL: creates the views, the clients' role, its rights and the tables' row security, or
// replaces those of another version of the tables. Nothing else in the database changes, and it
// costs one look at the catalogue when they are current.
void createReachViews(Database& database);
// PostgreSQL: the role that the statements of clients run as.
inline constexpr char kClientRole[] = "pelvar_client";

// SQLite: the statements that give a connection its temporary views, with the triggers that stamp
// each row that a client's statement writes with the request's user and time, and the start of
// their names, which is new in every process and known to no client. The triggers that write
// through a view it makes only when a client's statement first writes through it, as SQLite names
// the view: they take more memory than all the views.
QStringList sqliteReachObjects();
QStringList sqliteReachTriggers(QStringView view);
const QString& sqliteReachPrefix();

// Tells the connection whose reach its next statements serve. It holds until set again.
void setRequestReach(Database& database, const Reach& reach);

}  // namespace pelvar::server

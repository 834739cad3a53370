// The functions of libpq that the PostgreSQL engine calls, each passed on to the library, which is
// read when the first of them is called. An SQLite database never reads it.
#include <libpq-fe.h>

#include "platform/system/on_demand.h"
#include "server/engine/libpq_on_demand.h"

// Each forward keeps libpq's own name and signature, so the engine calls it as libpq-fe.h declares
// it, with no loading code of its own.
#define LIBPQ(function, ...) PELVAR_ON_DEMAND(pelvar::server::kLibpq, function, __VA_ARGS__)

extern "C" {

// The keywords count in order, and expand as 1 unpacks the address given as dbname: a
// connect_timeout=3 in the address replaces the 10 that connect() puts before it, while the UTF8
// after it holds.
PGconn* PQconnectdbParams(const char* const* keywords, const char* const* values, int expand) {
    return LIBPQ(PQconnectdbParams, keywords, values, expand);
}
void PQfinish(PGconn* connection) {
    LIBPQ(PQfinish, connection);
}
// The PGconn stays but its session is new, without the old settings and prepared statements, hence
// startSession() right after it in reconnectIfLost().
void PQreset(PGconn* connection) {
    LIBPQ(PQreset, connection);
}
ConnStatusType PQstatus(const PGconn* connection) {
    return LIBPQ(PQstatus, connection);
}
PGTransactionStatusType PQtransactionStatus(const PGconn* connection) {
    return LIBPQ(PQtransactionStatus, connection);
}
char* PQerrorMessage(const PGconn* connection) {
    return LIBPQ(PQerrorMessage, connection);
}
char* PQdb(const PGconn* connection) {
    return LIBPQ(PQdb, connection);
}
char* PQhost(const PGconn* connection) {
    return LIBPQ(PQhost, connection);
}
PQnoticeProcessor PQsetNoticeProcessor(PGconn* connection, PQnoticeProcessor processor,
                                       void* argument) {
    return LIBPQ(PQsetNoticeProcessor, connection, processor, argument);
}
PQconninfoOption* PQconninfoParse(const char* text, char** error) {
    return LIBPQ(PQconninfoParse, text, error);
}
void PQconninfoFree(PQconninfoOption* options) {
    LIBPQ(PQconninfoFree, options);
}

// Of several commands in one text only the last result comes back, its values as text:
// startSession() puts its SELECT last and can read an oid with toUInt().
PGresult* PQexec(PGconn* connection, const char* query) {
    return LIBPQ(PQexec, connection, query);
}
int PQsendQueryParams(PGconn* connection, const char* command, int count, const Oid* types,
                      const char* const* values, const int* lengths, const int* formats,
                      int resultFormat) {
    return LIBPQ(PQsendQueryParams, connection, command, count, types, values, lengths, formats,
                 resultFormat);
}
int PQsendPrepare(PGconn* connection, const char* name, const char* query, int count,
                  const Oid* types) {
    return LIBPQ(PQsendPrepare, connection, name, query, count, types);
}
int PQsendQueryPrepared(PGconn* connection, const char* name, int count, const char* const* values,
                        const int* lengths, const int* formats, int resultFormat) {
    return LIBPQ(PQsendQueryPrepared, connection, name, count, values, lengths, formats,
                 resultFormat);
}
int PQenterPipelineMode(PGconn* connection) {
    return LIBPQ(PQenterPipelineMode, connection);
}
int PQexitPipelineMode(PGconn* connection) {
    return LIBPQ(PQexitPipelineMode, connection);
}
// The sync has an answer of its own, with no null after it, so end() reads just once. After a
// failure the server skips the statements up to here.
int PQpipelineSync(PGconn* connection) {
    return LIBPQ(PQpipelineSync, connection);
}
// Holds only for the statement whose answer comes next, and only before its first result is read,
// so readOnce() first skips the answers ahead of it.
int PQsetSingleRowMode(PGconn* connection) {
    return LIBPQ(PQsetSingleRowMode, connection);
}
int PQconsumeInput(PGconn* connection) {
    return LIBPQ(PQconsumeInput, connection);
}
// In single-row mode 3 rows come as 3 results, then one without rows that still describes the
// columns, then null. From that one collect() has the columns even when no row was found.
PGresult* PQgetResult(PGconn* connection) {
    return LIBPQ(PQgetResult, connection);
}
int PQputCopyData(PGconn* connection, const char* buffer, int bytes) {
    return LIBPQ(PQputCopyData, connection, buffer, bytes);
}
int PQputCopyEnd(PGconn* connection, const char* error) {
    return LIBPQ(PQputCopyEnd, connection, error);
}
PGcancel* PQgetCancel(PGconn* connection) {
    return LIBPQ(PQgetCancel, connection);
}
int PQcancel(PGcancel* cancel, char* error, int errorBytes) {
    return LIBPQ(PQcancel, cancel, error, errorBytes);
}
void PQfreeCancel(PGcancel* cancel) {
    LIBPQ(PQfreeCancel, cancel);
}

ExecStatusType PQresultStatus(const PGresult* result) {
    return LIBPQ(PQresultStatus, result);
}
// Null for a null result too, which is how check(nullptr) comes to raise Unreachable with the
// connection's message.
char* PQresultErrorField(const PGresult* result, int field) {
    return LIBPQ(PQresultErrorField, result, field);
}
void PQclear(PGresult* result) {
    LIBPQ(PQclear, result);
}
int PQntuples(const PGresult* result) {
    return LIBPQ(PQntuples, result);
}
// Text: "3" after an UPDATE of three rows, empty after a SET, which toLongLong() turns into 0. So
// run() copies lastWritten_ before it resets the role.
char* PQcmdTuples(PGresult* result) {
    return LIBPQ(PQcmdTuples, result);
}
int PQnfields(const PGresult* result) {
    return LIBPQ(PQnfields, result);
}
char* PQfname(const PGresult* result, int field) {
    return LIBPQ(PQfname, result, field);
}
Oid PQftable(const PGresult* result, int field) {
    return LIBPQ(PQftable, result, field);
}
// Counted from 1, with 0 for a computed column; in describe() that 0 less 1 becomes the largest
// size_t and fails the range test.
int PQftablecol(const PGresult* result, int field) {
    return LIBPQ(PQftablecol, result, field);
}
Oid PQftype(const PGresult* result, int field) {
    return LIBPQ(PQftype, result, field);
}
int PQfmod(const PGresult* result, int field) {
    return LIBPQ(PQfmod, result, field);
}
char* PQgetvalue(const PGresult* result, int row, int field) {
    return LIBPQ(PQgetvalue, result, row, field);
}
int PQgetlength(const PGresult* result, int row, int field) {
    return LIBPQ(PQgetlength, result, row, field);
}
// A null and an empty text both have length 0, so collect() must ask this first.
int PQgetisnull(const PGresult* result, int row, int field) {
    return LIBPQ(PQgetisnull, result, row, field);
}

}  // extern "C"

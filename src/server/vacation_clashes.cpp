/*
 * Makes those who save vacations of one employee take turns, then looks among the stored rows for
 * the same sequence number and for crossing days. It must run inside the transaction that saves
 * the row, since on PostgreSQL the turn lasts as long as that transaction.
 */
#include "server/vacation_clashes.h"

#include "platform/core/error.h"
#include "server/providers.h"

namespace pelvar::server {
namespace {

constexpr char kSameSequence[] =
    "SELECT SEC_EMPL FROM NM_ZELVO WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL"
    " AND NRO_CONT = :PNROCONT AND SEC_EMPL = :PSECEMPL";

// SQLite has one writer at a time anyway.
void waitForTurn(Database& database, const Value& company, const Value& employee) {
    // Company 3 and employee 1020 lock on "3 1020"; the space keeps 1 and 23 apart from 12 and 3.
    // Two keys with the same hash merely wait for each other.
    if (database.engine() == Engine::PostgreSQL)
        database.run("SELECT 1 FROM pg_advisory_xact_lock(hashtext($1))",
                     {company.toString() + ' ' + employee.toString()});
}

}  // namespace

void requireNoClash(const UserSession& session, UpdateKind kind, const NamedValues& before,
                    const NamedValues& changed) {
    const bool inserting = kind == UpdateKind::Insert;
    // A change that gives neither date cannot make the days cross.
    if (!inserting && !findValue(changed, u"FEC_DIS1") && !findValue(changed, u"FEC_DIS2"))
        return;
    const auto firstOf = [](const NamedValues& one, const NamedValues& other, QStringView column) {
        for (const NamedValues* values : {&one, &other})
            if (const Value* value = findValue(*values, column))
                return *value;
        return Value();
    };
    // The new value wins, even a null one; a column that did not change comes from the stored row.
    const auto saved = [&](QStringView column) { return firstOf(changed, before, column); };
    const NamedValues row{
        {"PCODEMPR", saved(u"COD_EMPR")},
        {"PCODEMPL", saved(u"COD_EMPL")},
        {"PNROCONT", saved(u"NRO_CONT")},
        {"PSECEMPL", inserting ? saved(u"SEC_EMPL") : firstOf(before, changed, u"SEC_EMPL")},
        {"PFECDIS1", saved(u"FEC_DIS1")},
        {"PFECDIS2", saved(u"FEC_DIS2")}};

    // Comes before both queries: a look taken before the wait would miss the row that the other
    // user saved meanwhile.
    waitForTurn(session.database, saved(u"COD_EMPR"), saved(u"COD_EMPL"));
    // The row's period and balance were worked out without the one that took its number.
    if (inserting && session.query(kSameSequence, row).rowCount() > 0)
        throw DatabaseError(
            "Se acaba de guardar otra programación de este contrato. Descarte este registro e "
            "ingréselo de nuevo para calcular sus días.");
    if (session.query(providerNamed("DtsPZelvoVal").statement, row).rowCount() > 0)
        throw DatabaseError(
            "Existen periodos de Disfrute, que se cruzan con el registro modificado..");
}

}  // namespace pelvar::server

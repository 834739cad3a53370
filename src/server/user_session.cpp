#include "server/user_session.h"

#include "platform/core/error.h"
#include "server/statements/reach_views.h"
#include "server/statements/written_rows.h"

namespace pelvar::server {
namespace {

// Every statement of a client's runs here, on the connection that the request holds, which is
// first told whose reach it serves.
RowSet runConfined(const UserSession& session, const ClientStatement& statement,
                   const NamedValues& parameters) {
    const Reach reach = session.reach();
    const NativeStatement native = translate(statement, parameters, session.dialect, &reach);
    setRequestReach(session.database, reach);
    return session.database.run(native.text, native.values);
}

}  // namespace

Reach UserSession::reach() const {
    return {.user = account.code,
            .companies = account.companies,
            .everyCompany = account.companies.contains(Account::kAllCompanies),
            .ownNotesOnly = account.type == 'A'};
}

RowSet UserSession::query(const QString& statement, const NamedValues& parameters) const {
    const ClientStatement checked(statement);
    if (checked.change())
        throw DatabaseError("Un conjunto de datos solo se abre con una instrucción SELECT.");
    return runConfined(*this, checked, parameters);
}

void UserSession::execute(const QString& statement, const ValueList& values) const {
    const ClientStatement checked(statement);
    const NamedValues parameters = checked.named(values);
    const Reach limits = reach();
    if (const std::optional<UpdateKind> kind = checked.change()) {
        const Table& table = *checked.mainTable();
        account.requireAccess(table, *kind);
        if (table.options.access == Access::Stamped)
            throw DatabaseError("Las pistas de auditoría solo se guardan registro a registro.");
        // A note's details go with it, by statements that the privacy of notes governs.
        if (*kind != UpdateKind::Insert && table.options.access != Access::Notes &&
            !pinsOneRow(checked))
            account.requireGroupAccess(table, *kind);
        requireWithinReach(checked, parameters, limits);
    }
    runConfined(*this, checked, parameters);
}

void UserSession::requireCompany(int company) const {
    if (!account.hasCompany(company))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para la empresa %2.")
                                .arg(account.code)
                                .arg(company));
}

}  // namespace pelvar::server

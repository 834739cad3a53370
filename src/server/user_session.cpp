#include "server/user_session.h"

#include "platform/core/error.h"
#include "server/statements/written_rows.h"

namespace pelvar::server {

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
    const Reach limits = reach();
    const NativeStatement native = translate(checked, parameters, dialect, &limits);
    return database.run(native.text, native.values);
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
    const NativeStatement native = translate(checked, parameters, dialect, &limits);
    database.run(native.text, native.values);
}

void UserSession::requireCompany(int company) const {
    if (!account.hasCompany(company))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para la empresa %2.")
                                .arg(account.code)
                                .arg(company));
}

}  // namespace pelvar::server

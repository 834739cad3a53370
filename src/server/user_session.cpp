#include "server/user_session.h"

#include "platform/core/error.h"

namespace pelvar::server {

RowSet UserSession::query(const QString& statement, const NamedValues& parameters) const {
    const ClientStatement checked(statement);
    if (checked.change())
        throw DatabaseError("Un conjunto de datos solo se abre con una instrucción SELECT.");
    const NativeStatement native = translate(checked, parameters, dialect);
    return database.run(native.text, native.values);
}

void UserSession::execute(const QString& statement, const ValueList& values) const {
    const ClientStatement checked(statement);
    if (checked.change())
        account.requireAccess(*checked.mainTable(), *checked.change());
    const NativeStatement native = translate(checked, checked.named(values), dialect);
    database.run(native.text, native.values);
}

void UserSession::requireCompany(int company) const {
    if (!account.hasCompany(company))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para la empresa %2.")
                                .arg(account.code)
                                .arg(company));
}

}  // namespace pelvar::server

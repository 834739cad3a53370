#include "server/accounts.h"

#include <QHash>

#include <sodium.h>

#include "platform/core/error.h"
#include "server/argon2id.h"

namespace pelvar::server {
namespace {

// The places of the nine rights that the server checks.
enum Right { Edit, Insert, Delete, GroupUpdate = 6, GroupDelete = 8 };

Right rightFor(UpdateKind kind) {
    return kind == UpdateKind::Insert ? Insert : kind == UpdateKind::Modify ? Edit : Delete;
}

void startSodium() {
    if (sodium_init() < 0)
        throw Error("No fue posible iniciar la biblioteca de cifrado.");
}

// New hashes are argon2id over 64 MiB, three passes in 32 lanes, which are shared out among as many
// threads as there are cores. A guess costs an attacker all of the memory and passes, one and a
// half times what a hash of libsodium's interactive level (two passes, one lane) costs, however
// many lanes it has, while the user waits for a core's share of it. The lanes are many more than
// cores, so that the shares come out nearly even for any number of them: eight lanes on twelve
// cores would leave four idle.
constexpr argon2id::Cost kInteractive{.passes = 3, .kibibytes = 64 * 1024, .lanes = 32};
constexpr argon2id::Cost kMinimal{.passes = 1, .kibibytes = 32, .lanes = 4};  // for tests

}  // namespace

bool Account::hasPassword(const QString& password) const {
    const QByteArray bytes = password.toUtf8();
    const QByteArray hash = passwordHash.toLatin1();
    // A hash of one lane, as stored before, is libsodium's to check, which computes one lane
    // fastest.
    if (argon2id::costOf(hash).lanes > 1)
        return argon2id::verify(hash, bytes);
    startSodium();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}

bool Account::hasOldHash() const {
    const argon2id::Cost cost = argon2id::costOf(passwordHash.toLatin1());
    return cost != kInteractive && cost != kMinimal;
}

bool Account::hasCompany(int company) const {
    return companies.contains(company) || companies.contains(kAllCompanies);
}

// What the table's rows are, as a refusal names them.
QString rowsOf(const Table& table) {
    static const QHash<QString, QString> kNames{
        {"NM_ZELVO", "programaciones de vacaciones"},
        {"NM_VACAC", "vacaciones del historial"},
        {"NM_SOLTR", "solicitudes de vacaciones"},
        {"NM_APLVA", "aplazamientos de vacaciones"},
        {"NM_DIAFA", "días de familia"},
        {"NM_DIASN", "días no trabajados"},
        {"NM_AUSEN", "ausencias"},
        {"NM_NOVED", "novedades de nómina"},
        {"NM_ENCAR", "encargos"},
        {"BI_EMPLE", "empleados"},
        {"NM_CONTR", "contratos"},
        {"GN_EMPRE", "empresas"},
        {"GN_USUAR", "usuarios"},
        {"GN_ACCES", "claves y permisos de usuarios"},
        {"GN_UEMPR", "empresas de los usuarios"},
        {"GN_LOGBO", "pistas de auditoría"},
        {"GN_NOTAS", "notas"},
        {"GN_NFILE", "archivos de notas"},
        {"GN_CONOT", "empleados de notas"},
        {"GN_RADJU", "adjuntos"},
        {"GN_ADJUN", "adjuntos"},
        {"GN_AFILE", "archivos adjuntos"},
        {"GN_DREPO", "reportes dinámicos"},
        {"GN_CWORD", "combinaciones con Word"},
        {"GN_DGRAF", "gráficas"},
        {"GN_CALEN", "calendarios"},
    };
    return kNames.value(table.name, "datos de configuración de la nómina");
}

bool isUserDefinition(const Table& table) {
    return table.name == "GN_DREPO" || table.name == "GN_CWORD";
}

bool Account::may(const Table& table, UpdateKind kind) const {
    const auto has = [this](Right right) {
        return type == 'D' || (type == 'C' && rights.mid(right, 1) == "S");
    };
    if (companies.isEmpty())
        return false;
    // An auditor browses and prints, and keeps notes and definitions of his own.
    if (type == 'A')
        return table.options.access == Access::Notes || isUserDefinition(table);
    switch (table.options.access) {
    case Access::Administrator: return type == 'D';
    case Access::ByRight: return has(rightFor(kind));
    case Access::AnyRight: return has(Edit) || has(Insert) || has(Delete);
    case Access::Notes: return true;
    case Access::Stamped: return kind == UpdateKind::Insert;
    case Access::ServerOnly:
    case Access::Private: break;
    }
    return false;
}

void Account::requireAccess(const Table& table, UpdateKind kind) const {
    constexpr const char* kVerbs[] = {"modificar", "insertar", "borrar"};
    if (!may(table, kind))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para %2 %3.")
                                .arg(code, kVerbs[rightFor(kind)], rowsOf(table)));
}

bool Account::mayInGroup(UpdateKind kind) const {
    const Right right = kind == UpdateKind::Delete ? GroupDelete : GroupUpdate;
    return (type == 'C' || type == 'D') && rights.mid(right, 1) == "S";
}

void Account::requireGroupAccess(const Table& table, UpdateKind kind) const {
    requireAccess(table, kind);
    if (!mayInGroup(kind))
        throw DatabaseError(
            QString("El usuario %1 no tiene permiso para %2 en grupo %3.")
                .arg(code, kind == UpdateKind::Delete ? "borrar" : "actualizar", rowsOf(table)));
}

std::optional<Account> findAccount(Database& database, const QString& code) {
    const RowSet found = database.run(
        "SELECT U.COD_USUA, NOM_USUA, TIP_USUA, PER_USUA, IND_BLOQ, CLA_HASH, COD_EMPL"
        " FROM GN_USUAR U"
        " LEFT JOIN GN_ACCES A ON A.COD_USUA = U.COD_USUA WHERE UPPER(U.COD_USUA) = $1",
        {code.trimmed().toUpper()});
    if (found.rowCount() == 0)
        return {};

    const ValueList row = found.row(0);
    Account account{.code = row[0].toString(),
                    .name = row[1].toString(),
                    .type = row[2].toString().leftJustified(1, 'C').front(),
                    .rights = row[3].toString().leftJustified(9, 'N'),
                    .blocked = row[4] == "S",
                    .passwordHash = row[5].toString(),
                    .employee = row[6]};
    const RowSet companies = database.run(
        "SELECT COD_EMPR FROM GN_UEMPR WHERE COD_USUA = $1 ORDER BY COD_EMPR", {account.code});
    for (int i = 0; i < companies.rowCount(); ++i)
        account.companies << int(companies.columns[0].integer(i));
    return account;
}

void storeAccount(Database& database, const Account& account) {
    database.run(
        "INSERT INTO GN_USUAR (COD_USUA, NOM_USUA, COD_EMPL) VALUES ($1, $2, $3)"
        " ON CONFLICT (COD_USUA) DO UPDATE"
        " SET NOM_USUA = excluded.NOM_USUA, COD_EMPL = excluded.COD_EMPL",
        {account.code, account.name, account.employee});
    database.run("DELETE FROM GN_ACCES WHERE COD_USUA = $1", {account.code});
    database.run(
        "INSERT INTO GN_ACCES (COD_USUA, CLA_HASH, TIP_USUA, PER_USUA, IND_BLOQ)"
        " VALUES ($1, $2, $3, $4, $5)",
        {account.code, account.passwordHash, QString(account.type), account.rights,
         account.blocked ? "S" : "N"});
    database.run("DELETE FROM GN_UEMPR WHERE COD_USUA = $1", {account.code});
    for (const int company : account.companies)
        database.run("INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES ($1, $2)",
                     {account.code, company});
}

void storePassword(Database& database, const QString& code, const QString& password) {
    database.run("UPDATE GN_ACCES SET CLA_HASH = $1 WHERE COD_USUA = $2",
                 {hashPassword(password), code});
}

QString hashPassword(const QString& password, HashCost cost) {
    return argon2id::encode(password.toUtf8(), cost == HashCost::Minimal ? kMinimal : kInteractive);
}

}  // namespace pelvar::server

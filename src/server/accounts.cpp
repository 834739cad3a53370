#include "server/accounts.h"

#include <argon2.h>

#include <array>
#include <optional>

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/core/error.h"

namespace pelvar::server {
namespace {

// The places of the nine rights that the server checks.
enum Right { Edit, Insert, Delete, GroupUpdate = 6, GroupDelete = 8 };

Right rightFor(UpdateKind kind) {
    return kind == UpdateKind::Insert ? Insert : kind == UpdateKind::Modify ? Edit : Delete;
}

// New hashes are argon2id over 64 MiB in three passes, the cost that an attacker pays for every
// guess, however many lanes it has. The lanes are computed on as many threads: on 15 cores one
// lane takes some 115 ms, 8 lanes 27, 12 lanes 24, 16 lanes 25 and 32 lanes 31, since each lane
// costs a thread for every quarter of a pass. Eight is nearly the quickest here and still each its
// own core on a machine of eight.
constexpr uint32_t kPasses = 3;
constexpr uint32_t kKibibytes = 64 * 1024;
constexpr uint32_t kLanes = 8;
constexpr int kSaltBytes = 16;
constexpr int kTagBytes = 32;

struct Cost {
    uint32_t passes = 0;
    uint32_t kibibytes = 0;
};

// The cost that an encoded argon2id hash of version 1.3 states; none when it is not one.
std::optional<Cost> argon2idCost(const QString& encoded) {
    static const QRegularExpression form(
        R"(^\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=\d{1,8}\$)");
    const QRegularExpressionMatch match = form.match(encoded);
    if (!match.hasMatch())
        return {};
    return Cost{.passes = match.captured(2).toUInt(), .kibibytes = match.captured(1).toUInt()};
}

}  // namespace

// Any argon2 hash of the encoded form holds, of whichever lanes, libsodium's of one lane included,
// and argon2i, which it made by default once.
bool Account::hasPassword(const QString& password) const {
    const QByteArray bytes = password.toUtf8();
    const QByteArray hash = passwordHash.toLatin1();
    const argon2_type type = hash.startsWith("$argon2i$") ? Argon2_i : Argon2_id;
    return argon2_verify(hash.constData(), bytes.constData(), bytes.size(), type) == ARGON2_OK;
}

bool Account::hasOldHash() const {
    const std::optional<Cost> cost = argon2idCost(passwordHash);
    return !cost || cost->passes < kPasses || cost->kibibytes < kKibibytes;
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

QString hashPassword(const QString& password) {
    const QByteArray bytes = password.toUtf8();
    std::array<quint32, kSaltBytes / sizeof(quint32)> salt;
    QRandomGenerator::system()->fillRange(salt.data(), salt.size());
    QByteArray encoded(
        int(argon2_encodedlen(kPasses, kKibibytes, kLanes, kSaltBytes, kTagBytes, Argon2_id)),
        '\0');
    const int result =
        argon2id_hash_encoded(kPasses, kKibibytes, kLanes, bytes.constData(), bytes.size(),
                              salt.data(), kSaltBytes, kTagBytes, encoded.data(), encoded.size());
    if (result != ARGON2_OK)
        throw Error(
            QString("No fue posible cifrar la clave: %1").arg(argon2_error_message(result)));
    return QString::fromLatin1(encoded.constData());  // up to its terminating zero
}

}  // namespace pelvar::server

#include "server/application_server.h"

#include <QScopeGuard>
#include <QUuid>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/settings.h"
#include "server/apply_changes.h"
#include "server/login_throttle.h"
#include "server/methods.h"
#include "server/providers.h"
#include "server/statements/reach_views.h"

namespace pelvar::server {
namespace {

constexpr int kNeedsHandOff = 2;
constexpr char kDefaultDateFormat[] = "dd/MM/yyyy";

enum LoginArgument { User = 1, Password = 2, Company = 4, Address = 6, LoginArgumentCount = 8 };

// The client looks for the type letter where its host had it, so the company keeps that width.
QString rightsText(const Account& account, int hostCompany) {
    const QString asked = QString::number(hostCompany);
    QString company =
        account.hasCompany(hostCompany) ? asked : QString::number(account.companies.value(0));
    if (company.size() > asked.size())
        company.clear();
    return company.rightJustified(asked.size(), '0') + account.type + account.rights;
}

ValueList loginAnswer(const UserSession& session, int hostCompany) {
    Database& database = session.database;
    const Account& account = session.account;
    QStringList codes, names;
    const RowSet companies = database.run("SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE ORDER BY 1");
    for (int i = 0; i < companies.rowCount(); ++i) {
        if (const ValueList row = companies.row(i); account.hasCompany(row[0].toInt())) {
            codes << row[0].toString();
            names << row[1].toString();
        }
    }
    if (account.companies.contains(Account::kAllCompanies) && !codes.contains("0")) {
        codes << "0";
        names << "TODAS LAS EMPRESAS";
    }

    const QString& dateFormat = session.dialect.dateFormat;
    return {database.engine() == Engine::SQLite ? "SQLITE" : "PG",
            database.name(),
            database.host(),
            account.blocked ? "El usuario " + account.code + " tiene bloqueado el acceso." : "",
            account.blocked,
            false,
            !codes.isEmpty(),
            joinCommaText(codes),
            joinCommaText(names),
            SERVER_VERSION,
            formats::date(DateTime::today(), dateFormat),
            rightsText(account, hostCompany),
            0,
            dateFormat,
            1,       // threads
            false};  // trace
}

MethodResult failure(const Error& error) {
    return {.status = MethodResult::kFailed, .error = error.message()};
}

void requireArguments(const QString& method, const ValueList& in, size_t count) {
    if (in.size() < count)
        throw Error("Faltan argumentos en la llamada a " + method);
}

// Whether the password is the account's. For a user who does not exist the check costs as much as
// for one whose password was set by `pelvar-server user`, so the time of a refusal does not tell
// which users exist.
bool passwordMatches(const std::optional<Account>& account, const QString& password) {
    if (account)
        return account->hasPassword(password);
    static const Account standIn{.passwordHash = hashPassword(QUuid::createUuid().toString())};
    standIn.hasPassword(password);
    return false;
}

// A database that cannot be written now, read only or locked, keeps the old hash till a later
// log-in: the user is let in all the same.
void renewHash(Database& database, const Account& account, const QString& password) {
    try {
        storePassword(database, account.code, password);
    } catch (const Error&) {
    }
}

}  // namespace

RowSet ApplicationServer::fetch(const Query& query, const Database::RowSink& sink) {
    const auto giveBack = qScopeGuard([this] { database_.giveBack(); });
    const UserSession& user = session();
    const Provider& provider = providerNamed(query.provider);
    const bool own = query.commandText.trimmed().isEmpty();
    database_.reading = true;
    database_.sink = sink;
    return user.query(own ? QString(provider.statement) : query.commandText, query.parameters);
}

ApplyResult ApplicationServer::apply(const std::vector<Change>& changes,
                                     const ChangesIdentity& identity) {
    const auto giveBack = qScopeGuard([this] { database_.giveBack(); });
    return applyChanges(session(), changes, identity);
}

MethodResult ApplicationServer::call(const QString& method, const ValueList& in) {
    if (sameName(method, u"Set_Appserver"))  // the database is a setting, never the client's choice
        return {};
    const auto giveBack = qScopeGuard([this] { database_.giveBack(); });
    const bool login = sameName(method, u"ProgramLogin");
    const UserSession* user = login ? nullptr : &session();
    const NamedMethod* named = login ? nullptr : &methodNamed(method);
    try {
        requireArguments(method, in, login ? size_t(LoginArgumentCount) : named->leastArguments);
        return login ? ProgramLogin(in) : MethodResult{.out = named->run(*user, in)};
    } catch (const Error& error) {
        return failure(error);
    }
}

MethodResult ApplicationServer::ProgramLogin(const ValueList& in) {
    session_.reset();
    createReachViews(database_);  // one look at the catalogue, unless the database predates them

    // With no user at all the client has a message of its own, which a refusal would hide.
    std::optional<Account> account = Account{.blocked = true};
    if (const QString user = in[User].toString(); !user.isEmpty()) {
        if (!peer_.isEmpty())
            loginThrottle().requireTurn(user, peer_);
        account = findAccount(database_, user);
        if (!passwordMatches(account, in[Password].toString())) {
            if (!peer_.isEmpty())
                loginThrottle().failed(user, peer_);
            throw Error("Usuario o clave incorrectos.");
        }
        if (!peer_.isEmpty())
            loginThrottle().succeeded(user, peer_);
        if (account->hasOldHash())
            renewHash(database_, *account, in[Password].toString());
    }

    const QString format = database_.scalar("SELECT FOR_FECH FROM GN_PSEGU").toString();
    const UserSession session{database_,
                              *account,
                              {database_.engine(), format.isEmpty() ? kDefaultDateFormat : format},
                              peer_.isEmpty() ? in[Address].toString() : peer_};
    MethodResult result{.status = setting("ExigirMenu") == "S" ? kNeedsHandOff : 0,
                        .out = loginAnswer(session, in[Company].toInt())};
    if (!account->blocked)
        session_.emplace(session);
    return result;
}

const UserSession& ApplicationServer::session() const {
    if (!session_)
        throw Error(kNotLoggedIn);
    return *session_;
}

}  // namespace pelvar::server

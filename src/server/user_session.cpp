/*
 * Takes a session's statements from their text to the engine: each is checked, translated for the
 * user's reach and run by runConfined on the session's connection. A query reuses the translations
 * that TranslatedQueries keeps. A change is first tested against the account's rights and the
 * reach, and where the user may not change rows in groups it runs under a savepoint, so that it
 * can be undone once its rows are counted.
 */
#include "server/user_session.h"

#include <QScopeGuard>

#include "platform/core/error.h"
#include "server/engine/engines.h"
#include "server/engine/number_setting.h"
#include "server/statements/reach_views.h"
#include "server/statements/written_rows.h"

namespace pelvar::server {
namespace {

constexpr int kClientStatementSeconds = 30;

// The setting ClientStatementSeconds, never past the server's own limit.
std::chrono::milliseconds clientStatementLimit() {
    // Read once in the life of the process, so a new setting counts from the next start.
    static const std::chrono::milliseconds limit = std::min<std::chrono::milliseconds>(
        std::chrono::seconds(numberSetting("ClientStatementSeconds", kClientStatementSeconds)),
        Database::kStatementLimit);
    return limit;
}

// Every statement of a client's runs here, translated for the reach, on the connection that the
// request holds, which is first told whose reach it serves, and within the client's time.
RowSet runConfined(const UserSession& session, const TranslatedStatement& statement,
                   const NamedValues& parameters, const Reach& reach) {
    ValueList values = statement.values(parameters, session.dialect);
    // The connection keeps the last reach it was told, perhaps that of another request, so this
    // must come before each statement.
    setRequestReach(session.database, reach);
    const std::chrono::milliseconds limit = clientStatementLimit();
    session.database.limitStatements(limit);
    // Restores the limit on a throw too, or the server's later statements on this connection would
    // keep the client's shorter one. Locals go in reverse order, so the confinement below ends
    // before this runs.
    const auto back =
        qScopeGuard([&] { session.database.limitStatements(Database::kStatementLimit); });
    const Confined confined(session.database, reach);
    try {
        return session.database.run(statement.text, values);
    } catch (const EngineFailure& failure) {
        // Other failures pass unchanged; a timeout is reworded with the limit in whole seconds, so
        // 30,000 ms reads as 30.
        if (failure.failure != Failure::TimedOut)
            throw;
        throw EngineFailure(
            Failure::TimedOut,
            QString("La instrucción superó su tiempo máximo de %1 s y fue "
                    "cancelada. Añada condiciones que la reduzcan.")
                .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
    }
}

}  // namespace

std::shared_ptr<const TranslatedStatement> TranslatedQueries::find(const QString& query) {
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(kept_, query, &decltype(kept_)::value_type::first);
    if (found == kept_.end())
        return nullptr;
    // Moves the one found to the end: with A, B and C kept, finding A leaves B, C, A. The shared
    // pointer lets the caller go on using a translation that is dropped meanwhile.
    std::rotate(found, found + 1, kept_.end());
    return kept_.back().second;
}

void TranslatedQueries::keep(const QString& query,
                             std::shared_ptr<const TranslatedStatement> translated) {
    // A longer query still runs, but is checked and translated each time.
    if (query.size() > kLongestKept)
        return;
    const std::lock_guard lock(mutex_);
    // The front is the one unused for longest, as find moves what it finds to the back.
    if (kept_.size() >= kKept)
        kept_.erase(kept_.begin());
    kept_.emplace_back(query, std::move(translated));
}

// The time of writing is left unset, since only execute needs it.
Reach UserSession::reach() const {
    return {.user = account.code,
            .companies = account.companies,
            .everyCompany = account.companies.contains(Account::kAllCompanies),
            .ownNotesOnly = account.type == 'A'};
}

RowSet UserSession::query(const QString& statement, const NamedValues& parameters) const {
    const Reach limits = reach();
    std::shared_ptr<const TranslatedStatement> translated = queries->find(statement);
    // A query found needs no new check, as only those that passed it are kept. The parameters play
    // no part in the translation, so it serves any values.
    if (!translated) {
        const ClientStatement checked(statement);
        if (checked.change())
            throw DatabaseError("Un conjunto de datos solo se abre con una instrucción SELECT.");
        translated =
            std::make_shared<const TranslatedStatement>(translate(checked, dialect, &limits));
        queries->keep(statement, translated);
    }
    return runConfined(*this, *translated, parameters, limits);
}

void UserSession::execute(const QString& statement, const ValueList& values) const {
    const ClientStatement checked(statement);
    const NamedValues parameters = checked.named(values);
    Reach limits = reach();
    limits.writtenAt = DateTime::now();  // which the engine writes into each row, as the user
    const std::optional<UpdateKind> kind = checked.change();
    // A note's details go with it, by statements that the privacy of notes governs.
    const bool byGroup =
        kind && *kind != UpdateKind::Insert && checked.mainTable()->options.access != Access::Notes;
    if (kind) {
        const Table& table = *checked.mainTable();
        account.requireAccess(table, *kind);
        // An auditor's definitions are his own, which only their rows tell.
        if (account.isAuditor() && isUserDefinition(table))
            throw DatabaseError(
                "Un auditor solo guarda sus definiciones de reportes y combinaciones con Word"
                " registro a registro.");
        if (table.options.access == Access::Stamped)
            throw DatabaseError("Las pistas de auditoría solo se guardan registro a registro.");
        // A text that does not pin one row needs the right to change groups before anything runs;
        // the count of rows further down tests those that seem to.
        if (byGroup && !pinsOneRow(checked))
            account.requireGroupAccess(table, *kind);
        requireWithinReach(checked, parameters, limits);
    }
    const TranslatedStatement translated = translate(checked, dialect, &limits);
    // byGroup is true only when there is a kind, so the kind is not read without one.
    if (!byGroup || account.mayInGroup(*kind)) {
        runConfined(*this, translated, parameters, limits);
        return;
    }
    // Whatever its text pins, what it did tells whether it changed more than one row: if it did,
    // the change is undone before it is refused.
    std::optional<Transaction> own;
    // PostgreSQL takes a savepoint only inside a transaction, so one is opened if none is. Within
    // a transaction already open, the savepoint undoes this change alone and leaves the earlier
    // ones.
    if (database.isIdle())
        own.emplace(database);
    database.run("SAVEPOINT client_change");
    runConfined(*this, translated, parameters, limits);
    if (database.rowsWritten() > 1) {
        database.run("ROLLBACK TO SAVEPOINT client_change");
        // Rolling back to a savepoint leaves it in place, so it is released as well.
        database.run("RELEASE SAVEPOINT client_change");
        // This has to throw: the savepoint is gone, and going on would release it a second time.
        account.requireGroupAccess(*checked.mainTable(), *kind);
    }
    database.run("RELEASE SAVEPOINT client_change");
    if (own)
        own->commit();
}

void UserSession::requireCompany(int company) const {
    if (!account.hasCompany(company))
        throw DatabaseError(QString("El usuario %1 no tiene permiso para la empresa %2.")
                                .arg(account.code)
                                .arg(company));
}

}  // namespace pelvar::server

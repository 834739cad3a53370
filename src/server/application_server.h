// The application server as one client sees it: the database and, after the log-in, a user. Each
// call borrows a connection for its length only.
#pragma once

#include "server/apply_changes.h"
#include "server/engine/connection_pool.h"
#include "server/user_session.h"

namespace pelvar::server {

class ApplicationServer : public AppServer {
public:
    static constexpr char kNotLoggedIn[] =
        "No se ha iniciado sesión en el servidor de aplicaciones.";

    // In a client's own process, with a connection of its own. The database is opened by the
    // log-in, which reports what is wrong with it.
    explicit ApplicationServer(const QString& databaseAddress)
        : ApplicationServer(std::make_shared<ConnectionPool>(databaseAddress, 1)) {}
    // One of the sessions that share the connections of a server.
    explicit ApplicationServer(std::shared_ptr<ConnectionPool> pool) : database_(std::move(pool)) {}

    RowSet fetch(const Query& query) override { return fetch(query, {}); }
    // Rows may go to the sink as the database reads them; what it returns is the rest.
    RowSet fetch(const Query& query, const Database::RowSink& sink);
    ApplyResult apply(const std::vector<Change>& changes) override { return apply(changes, {}); }
    // Changes with an identity are stored at most once.
    ApplyResult apply(const std::vector<Change>& changes, const ChangesIdentity& identity);
    MethodResult call(const QString& method, const ValueList& in) override;

    bool isLoggedIn() const { return session_.has_value(); }
    // Empty before the log-in.
    QString userCode() const { return session_ ? session_->account.code : QString(); }
    // Where a remote client connects from. Its log-ins are throttled, and its audit rows say so.
    void setPeerAddress(QString address) { peer_ = std::move(address); }

private:
    MethodResult ProgramLogin(const ValueList& in);
    const UserSession& session() const;

    PooledDatabase database_;
    QString peer_;
    std::optional<UserSession> session_;
};

}  // namespace pelvar::server

// The application server as one client sees it: a connection to the database and, after the
// log-in, a user.
#pragma once

#include "server/user_session.h"

namespace pelvar::server {

class ApplicationServer : public AppServer {
public:
    static constexpr char kNotLoggedIn[] =
        "No se ha iniciado sesión en el servidor de aplicaciones.";

    // The database is opened by the log-in, which reports what is wrong with it.
    explicit ApplicationServer(QString databaseAddress) : address_(std::move(databaseAddress)) {}

    RowSet fetch(const Query& query) override;
    ApplyResult apply(const std::vector<Change>& changes) override;
    MethodResult call(const QString& method, const ValueList& in) override;

    bool isLoggedIn() const { return session_.has_value(); }
    // Where a remote client connects from. Its log-ins are throttled, and its audit rows say so.
    void setPeerAddress(QString address) { peer_ = std::move(address); }

private:
    MethodResult ProgramLogin(const ValueList& in);
    const UserSession& session() const;

    QString address_;
    QString peer_;
    std::unique_ptr<Database> database_;
    std::optional<UserSession> session_;
};

}  // namespace pelvar::server

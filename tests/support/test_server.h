// A real application server on a database of the test's own. server/demo/demo.h tells what the demo
// holds and names the employees that tests can rely on; server/schema/ has the tables.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/remote/app_server.h"
#include "server/demo/demo.h"
#include "support/testing.h"

namespace pelvar::test {

namespace demo = pelvar::server::demo;

enum class Engine { SQLite, PostgreSQL };
enum class Transport { InProcess, Http };

struct Backend {
    Engine engine = Engine::SQLite;
    Transport transport = Transport::InProcess;
};

// For INSTANTIATE_TEST_SUITE_P(, Suite, testing::ValuesIn(...), backendName).
inline constexpr Backend kBothEngines[] = {{Engine::SQLite, Transport::InProcess},
                                           {Engine::PostgreSQL, Transport::Http}};
inline constexpr Backend kAllBackends[] = {{Engine::SQLite, Transport::InProcess},
                                           {Engine::SQLite, Transport::Http},
                                           {Engine::PostgreSQL, Transport::InProcess},
                                           {Engine::PostgreSQL, Transport::Http}};
std::string backendName(const ::testing::TestParamInfo<Backend>& info);

// An argon2id hash in the encoded form, made by the reference library at a cost of the test's
// choice: the least there is unless told. The server makes a hash below its own cost again at the
// next log-in.
QString argon2idHash(const QString& password, uint32_t passes = 1, uint32_t kibibytes = 8,
                     uint32_t lanes = 1);

class TestServer {
public:
    static constexpr char kPassword[] = "clave-de-prueba";

    // Creates the demo company, whose users all have kPassword, and points PELVAR_DATABASE at it.
    explicit TestServer(Backend backend = {}, demo::Options size = {});
    ~TestServer();

    // What a host passes as connection kind and server computer.
    QString protocol() const;
    QString address() const;

    std::unique_ptr<AppServer> connect() const;
    std::unique_ptr<AppServer> logIn(const QString& user = "ADMIN", int company = 1) const;

    // Straight on the database, in SQL that both engines know; dates are 'YYYY-MM-DD HH:MM:SS'.
    // Several statements may be separated by ";".
    void execute(const QString& statements) const;
    // One text per row, its columns joined by "|". Null is empty, and a whole real has no decimals.
    QStringList rows(const QString& statement) const;
    QString scalar(const QString& statement) const { return rows(statement).value(0); }

    // Over HTTP: kills the server process, and starts it again at the same address.
    void kill();
    void restart();
    int processId() const;

    // A user with kPassword, of that type, rights and companies.
    void addUser(const QString& code, QChar type = 'C', const QString& rights = "SSSSSSSSS",
                 const QList<int>& companies = {1, 2}) const;

    // From now on the database can only be read.
    void makeReadOnly() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pelvar::test

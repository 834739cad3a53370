#include <QElapsedTimer>
#include <QFile>
#include <thread>

#include "server/accounts.h"

#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

class Login : public ServerFixture {
protected:
    QString errorOfQuery() {
        return errorOf([&] { client->fetch({"DtsPGnUsuar"}); });
    }
    void giveClerk(const QString& rights) {
        server.execute("UPDATE GN_ACCES SET PER_USUA = '" + rights + "' WHERE COD_USUA = 'NOMINA'");
        logIn(*client, "NOMINA");
    }
};

constexpr char kNotLoggedIn[] = "No se ha iniciado sesión en el servidor de aplicaciones.";
constexpr Backend kOverHttp[] = {{Engine::SQLite, Transport::Http},
                                 {Engine::PostgreSQL, Transport::Http}};

TEST_P(Login, AnswersWithWhatIsStoredWhateverTheHostClaims) {
    const MethodResult result = logIn(*client, "nomina", TestServer::kPassword, 2);
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.out.size(), 16u);
    EXPECT_EQ(result.out[0], GetParam().engine == Engine::SQLite ? "SQLITE" : "PG");
    EXPECT_EQ(result.out[4], false);
    EXPECT_EQ(result.out[6], true);
    EXPECT_EQ(result.out[7], "1,2");
    EXPECT_EQ(result.out[8],
              "\"CAFÉS DEL ALTO MAYORAL S.A.S.\",\"COMERCIAL MAYORAL DEL PACÍFICO S.A.\"");
    EXPECT_EQ(result.out[11], "2CSSSSSSNSN");
    EXPECT_EQ(result.out[13], "dd/MM/yyyy");
    // The letter stays where the host's text had it.
    EXPECT_EQ(logIn(*client, "AUDITOR", TestServer::kPassword, 345).out.at(11), "001ANNNSSNNNN");

    server.execute("DELETE FROM GN_UEMPR WHERE COD_USUA = 'AUDITOR'");
    EXPECT_EQ(logIn(*client, "AUDITOR").out.at(6), false);
    server.execute("INSERT INTO GN_UEMPR VALUES ('AUDITOR', 0)");
    EXPECT_EQ(logIn(*client, "AUDITOR").out.at(7), "1,2,0");
}

TEST_P(Login, NothingIsServedWithoutOne) {
    for (const auto& [user, password] :
         {std::pair{"ADMIN", "otra"}, {"ADMIN", ""}, {"NADIE", TestServer::kPassword}}) {
        const MethodResult result = logIn(*client, user, password);
        EXPECT_TRUE(result.failed());
        EXPECT_EQ(result.error, "Usuario o clave incorrectos.");
        EXPECT_EQ(errorOfQuery(), kNotLoggedIn);
    }
    EXPECT_EQ(errorOf([&] { client->apply({newVacation(1)}); }), kNotLoggedIn);
    EXPECT_EQ(errorOf([&] { client->call("EjecutarSQL", {"DELETE NM_ZELVO"}); }), kNotLoggedIn);
    EXPECT_TRUE(client->call("ProgramLogin", {"", "ADMIN"}).failed());

    server.execute("UPDATE GN_ACCES SET IND_BLOQ = 'S'");
    for (const char* user : {"ADMIN", ""}) {
        EXPECT_EQ(logIn(*client, user).out.at(4), true);
        EXPECT_EQ(errorOfQuery(), kNotLoggedIn);
    }
}

TEST_P(Login, EachWriteNeedsItsRight) {
    RowChange deletion = changeOfDays(10, {}), lapse = changeOfDays(10, 10);
    deletion.kind = UpdateKind::Delete;
    lapse.provider = "DtsQryNmZelvoAnt";

    giveClerk("NSNSSNNNN");
    EXPECT_EQ(refusalOf(*client, {changeOfDays()}),
              "El usuario NOMINA no tiene permiso para modificar programaciones de vacaciones.");
    EXPECT_EQ(refusalOf(*client, {deletion}),
              "El usuario NOMINA no tiene permiso para borrar programaciones de vacaciones.");
    EXPECT_TRUE(client->call("EjecutarSQL", {"DELETE NM_ZELVO"}).failed());
    EXPECT_EQ(refusalOf(*client, {newVacation(1), lapse}), "");

    giveClerk("SNSSSNNNN");
    EXPECT_NE(refusalOf(*client, {newVacation(2)}), "");
    EXPECT_TRUE(client->call("EjecutarSQL", {"UPDATE GN_PSEGU SET PER_MOUS = 'N'"}).failed());
    EXPECT_EQ(refusalOf(*client, {deletion}), "");

    logIn(*client, "AUDITOR");
    EXPECT_NE(refusalOf(*client, {newVacation(2)}), "");
    EXPECT_NE(refusalOf(*client, {insertion("DtsPGnRadju", {{"COD_EMPR", 1}})}), "");
    EXPECT_EQ(refusalOf(*client,
                        {insertion("DtsPGnNotas",
                                   {{"FOR_NOTA", "F"}, {"RMT_NOTA", 1}, {"USU_NOTA", "AUDITOR"}})}),
              "");
}

TEST_P(Login, NotEvenTheAdministratorRewritesTheTrailTheUsersOrAnotherCompany) {
    for (const char* statement : {"DELETE GN_LOGBO", "INSERT INTO GN_UEMPR VALUES ('ADMIN', 0)"})
        EXPECT_TRUE(client->call("EjecutarSQL", {statement}).error.contains("no tiene permiso"));
    RowChange account = insertion(kGenericProvider, {{"COD_USUA", "INTRUSO"}});
    account.table = "GN_ACCES";
    EXPECT_TRUE(refusalOf(*client, {account}).contains("no tiene permiso"));

    const QString foreign = "El usuario ADMIN no tiene permiso para la empresa 3";
    EXPECT_EQ(refusalOf(*client, {newVacation(1, 3)}), foreign + '.');
    EXPECT_EQ(client->call("AsignaEmpresa", {3}).error, foreign + '.');
    EXPECT_FALSE(client->call("AsignaEmpresa", {0}).failed());
}

ON_BOTH_ENGINES(Login);

// Guesses over the network: after five failures the next attempt waits, twice as long after each
// further failure; a success, or the wait, lifts it. The waits are scaled down to half a second.
class Guesses : public ::testing::TestWithParam<Backend> {
protected:
    QString attempt(const QString& user, const QString& password = TestServer::kPassword) {
        const MethodResult result = logIn(*client, user, password);
        return result.failed() ? result.error : "dentro";
    }
    static void wait(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    const bool scaled_ = qputenv("PELVAR_ESPERAINGRESO", "0.5");  // before the server starts
    TestServer server{GetParam()};
    std::unique_ptr<AppServer> client = server.connect();
};

constexpr char kWrong[] = "Usuario o clave incorrectos.";

TEST_P(Guesses, AreThrottledPerUserAndPerAddress) {
    const auto throttled = [](const QString& answer) {
        return answer.startsWith("Demasiados intentos fallidos de ingreso: espere");
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(attempt("ADMIN", "mala"), kWrong);
    EXPECT_TRUE(throttled(attempt("ADMIN")));  // not even the right password is tried
    wait(600);
    EXPECT_EQ(attempt("ADMIN", "mala"), kWrong);
    EXPECT_TRUE(throttled(attempt("ADMIN")));
    wait(600);  // the sixth failure doubled the wait
    EXPECT_TRUE(throttled(attempt("ADMIN")));
    wait(600);
    EXPECT_EQ(attempt("ADMIN"), "dentro");
    EXPECT_EQ(attempt("ADMIN", "mala"), kWrong);

    // Made-up users from one address hold back the others there.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(attempt(QString("NADIE%1").arg(i)), kWrong);
    EXPECT_TRUE(throttled(attempt("NOMINA")));
    wait(600);
    EXPECT_EQ(attempt("NOMINA"), "dentro");
}

INSTANTIATE_TEST_SUITE_P(, Guesses, ::testing::ValuesIn(kOverHttp), backendName);

// Without the time of a refusal to go by, a guesser cannot tell which users exist. The known user's
// password is hashed as `pelvar-server user` hashes it. In process, where nothing is throttled.
using UnknownUser = ServerFixture;

TEST_P(UnknownUser, CostsAsMuchAsAKnownOne) {
    server.execute("UPDATE GN_ACCES SET CLA_HASH = '" + server::hashPassword("otra") +
                   "' WHERE COD_USUA = 'ADMIN'");
    const auto timeOf = [&](const char* user) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(logIn(*client, user, "mala").error, kWrong);
        return timer.nsecsElapsed();
    };
    timeOf("NADIE");  // the first pays for what is made once
    std::vector<qint64> known, unknown;
    for (int i = 0; i < 5; ++i) {
        known.push_back(timeOf("ADMIN"));
        unknown.push_back(timeOf(i % 2 ? "NADIE" : "OTRO"));
    }
    std::ranges::sort(known);
    std::ranges::sort(unknown);
    const double ratio = double(unknown[2]) / double(known[2]);
    EXPECT_GT(ratio, 0.5);
    EXPECT_LT(ratio, 2.0);
}

// Hashes below the server's cost, the least there is in one lane and two passes in eight lanes,
// would refuse sooner than the stand-in: each is made again at the next log-in, and the new one
// holds.
TEST_P(UnknownUser, AnOldHashIsMadeAgainAtTheNextLogIn) {
    const auto stored = [&] {
        return server.scalar("SELECT CLA_HASH FROM GN_ACCES WHERE COD_USUA = 'ADMIN'");
    };
    for (const QString& old : {argon2idHash("otra"), argon2idHash("otra", 2, 64 * 1024, 8)}) {
        SCOPED_TRACE(old.toStdString());
        server.execute(
            QString("UPDATE GN_ACCES SET CLA_HASH = '%1' WHERE COD_USUA = 'ADMIN'").arg(old));
        EXPECT_EQ(logIn(*client, "ADMIN", "mala").error, kWrong);
        EXPECT_EQ(stored(), old);
        EXPECT_FALSE(logIn(*client, "ADMIN", "otra").failed());
        const QString renewed = stored();
        EXPECT_TRUE(renewed.startsWith("$argon2id$v=19$m=65536,t=3,p=8$")) << renewed.toStdString();
        EXPECT_FALSE(logIn(*client, "ADMIN", "otra").failed());
        EXPECT_EQ(stored(), renewed);  // a hash at the cost is kept
        EXPECT_EQ(logIn(*client, "ADMIN", "mala").error, kWrong);
    }
}

constexpr Backend kInProcess[] = {{Engine::SQLite, Transport::InProcess},
                                  {Engine::PostgreSQL, Transport::InProcess}};
INSTANTIATE_TEST_SUITE_P(, UnknownUser, ::testing::ValuesIn(kInProcess), backendName);

TEST(LoginSettings, TheHandOffIsDemandedOnlyByItsSetting) {
    const TestServer server;
    qputenv("PELVAR_EXIGIRMENU", "S");
    EXPECT_EQ(logIn(*server.connect(), "ADMIN").status, 2);
}

TEST(LoginSettings, ADatabaseOutOfReachIsNamedButNeverItsPassword) {
    const auto errorWith = [](const QString& address) {
        qputenv("PELVAR_DATABASE", address.toUtf8());
        return logIn(*loadLocalServer("VxNmZelvoBD.dll"), "ADMIN").error;
    };
    EXPECT_TRUE(errorWith(scratchPath("no.db")).startsWith("No existe la base de datos"));
    EXPECT_FALSE(QFile::exists(scratchPath("no.db")));
    for (const char* address :
         {"postgresql://u:secreta@127.0.0.1:1/x", "postgresql://u:secreta@[x"}) {
        EXPECT_TRUE(errorWith(address).startsWith("No fue posible usar la base de datos"));
        EXPECT_FALSE(errorWith(address).contains("secreta"));
    }
}

}  // namespace
}  // namespace pelvar::test

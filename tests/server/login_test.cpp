#include <QFile>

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
              "El usuario NOMINA no tiene permiso para modificar registros de NM_ZELVO.");
    EXPECT_EQ(refusalOf(*client, {deletion}),
              "El usuario NOMINA no tiene permiso para borrar registros de NM_ZELVO.");
    EXPECT_TRUE(client->call("EjecutarSQL", {"DELETE NM_ZELVO"}).failed());
    EXPECT_EQ(refusalOf(*client, {newVacation(1), lapse}), "");

    giveClerk("SNSSSNNNN");
    EXPECT_NE(refusalOf(*client, {newVacation(2)}), "");
    EXPECT_TRUE(client->call("EjecutarSQL", {"UPDATE GN_PSEGU SET PER_MOUS = 'N'"}).failed());
    EXPECT_EQ(refusalOf(*client, {deletion}), "");

    logIn(*client, "AUDITOR");
    EXPECT_NE(refusalOf(*client, {newVacation(2)}), "");
    EXPECT_NE(refusalOf(*client, {insertion("DtsPGnRadju", {{"COD_EMPR", 1}})}), "");
    EXPECT_EQ(refusalOf(*client, {insertion("DtsPGnNotas", {{"FOR_NOTA", "F"}, {"RMT_NOTA", 1}})}),
              "");
}

TEST_P(Login, NotEvenTheAdministratorRewritesTheTrailTheUsersOrAnotherCompany) {
    for (const char* statement : {"DELETE GN_LOGBO", "INSERT INTO GN_UEMPR VALUES ('ADMIN', 0)"})
        EXPECT_TRUE(client->call("EjecutarSQL", {statement}).error.contains("no tiene permiso"));
    RowChange account = insertion(kGenericProvider, {{"COD_USUA", "INTRUSO"}});
    account.table = "GN_ACCES";
    EXPECT_TRUE(refusalOf(*client, {account}).contains("no tiene permiso"));

    const QString foreign = "El usuario ADMIN no tiene permiso para la empresa 3.";
    EXPECT_EQ(refusalOf(*client, {newVacation(1, 3)}), foreign);
    EXPECT_EQ(client->call("AsignaEmpresa", {3}).error, foreign);
    EXPECT_FALSE(client->call("AsignaEmpresa", {0}).failed());
}

ON_BOTH_ENGINES(Login);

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

#include "platform/net/http.h"

#include "platform/remote/wire.h"
#include "server/program.h"
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

class Http : public ::testing::Test {
protected:
    TestServer server{{Engine::SQLite, Transport::Http}};
};

TEST_F(Http, AClientCarriesOnAfterTheServerWasKilled) {
    const auto reader = server.logIn(), writer = server.logIn(), outdated = server.logIn("NOMINA");
    server.kill();
    const QString down = "Falló la comunicación con 127.0.0.1: no acepta conexiones.";
    EXPECT_EQ(errorOf([&] { reader->fetch({"DtsPGnUsuar"}); }), down);
    EXPECT_EQ(errorOf([&] { writer->apply({newVacation(1)}); }), down);

    server.execute("UPDATE GN_ACCES SET CLA_HASH = '' WHERE COD_USUA = 'NOMINA'");
    server.restart();
    EXPECT_EQ(reader->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    const RowChange large =
        insertion("DtsPDRepo", {{"FOR_DREP", "X"},
                                {"RMT_DREP", 1},
                                {"REP_PLAN", Value::fromBytes(QByteArray(3'000'000, 'x'))}});
    EXPECT_EQ(refusalOf(*writer, {newVacation(1), large}), "");
    EXPECT_EQ(errorOf([&] { outdated->fetch({"DtsPGnUsuar"}); }),
              "No fue posible reanudar la sesión: Usuario o clave incorrectos.");
}

TEST_F(Http, AWriteWhoseAnswerIsLostIsNeverRepeated) {
    qputenv("PELVAR_SERVERTIMEOUT", "2");
    for (int writes = 1;
         const auto& [mode, reason] :
         {std::pair{"drop", "se interrumpió la conexión"}, {"hang", "no respondió a tiempo"}}) {
        const Listener proxy(kPython,
                             {sourcePath("server/lossy_proxy.py"), server.address(), mode});
        const auto client = connectRemoteServer(proxy.address);
        logIn(*client, "ADMIN");
        EXPECT_EQ(errorOf([&] {
                      client->apply({insertion("DtsPGnRadju", {{"COD_EMPR", 1}})});
                  }),
                  QString("Falló la comunicación con 127.0.0.1: %1. No se sabe si la operación se "
                          "realizó: consulte de nuevo antes de repetirla.")
                      .arg(reason));
        EXPECT_EQ(client->fetch({"DtsPGnRadju"}).rowCount(), writes++);
    }
}

TEST_F(Http, AMalformedRequestGetsAnErrorAndTheServerLivesOn) {
    HttpClient http;
    QString token = "inventado";
    const auto statusOf = [&](const QString& path, const std::string& body,
                              const QString& type = wire::kContentType) {
        return http
            .post({"http://" + server.address() + path,
                   {"Pelvar-Session: " + token, "Content-Type: " + type},
                   QByteArray::fromStdString(body)})
            .status;
    };
    const std::string query = wire::encode(Query{"DtsPGnUsuar"});
    EXPECT_EQ(statusOf("/fetch", query), 401);
    EXPECT_EQ(statusOf("/call", "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"), 400);
    EXPECT_EQ(statusOf("/../etc/passwd", ""), 404);

    statusOf("/call",
             wire::encode(wire::MethodCall{
                 "ProgramLogin", {"", "ADMIN", TestServer::kPassword, "D", 1, "", "", ""}}));
    token = http.header("Pelvar-Session");
    EXPECT_EQ(statusOf("/apply", query), 400);
    EXPECT_EQ(statusOf("/otra", query), 400);
    EXPECT_EQ(statusOf("/fetch", query, "multipart/form-data; boundary=x"), 400);
    EXPECT_EQ(statusOf("/fetch", query), 200);

    statusOf("/logout", "");
    EXPECT_EQ(statusOf("/fetch", query), 401);
}

TEST_F(Http, BeyondLoopbackItNeedsTlsWhichTheClientVerifies) {
    EXPECT_EQ(pelvarServer("serve --listen 0.0.0.0:0").output,
              "Para atender en 0.0.0.0 se necesita TLS: indique --certificate y --key.");
    EXPECT_TRUE(pelvarServer("serve --listen " + server.address()).output.contains("está ocupado"));

    const QString certificate = scratchPath("certificado.pem"), key = makeCertificate(certificate);
    const Listener secure(serverProgram(), {"serve", "--listen", "0.0.0.0:0", "--certificate",
                                            certificate, "--key", key});
    const QString port = ':' + secure.address.section(':', 1);
    const auto errorAt = [&](const QString& host) {
        return errorOf([&] { connectRemoteServer(host + port); });
    };
    EXPECT_TRUE(errorAt("127.0.0.1").endsWith("su certificado no es de confianza."));

    qputenv("PELVAR_SERVERCERTIFICATE", certificate.toUtf8());
    EXPECT_TRUE(errorAt("127.0.0.2").endsWith("su certificado no es de confianza."));
    const auto client = connectRemoteServer("127.0.0.1" + port);
    logIn(*client, "ADMIN");
    EXPECT_EQ(refusalOf(*client, {newVacation(1)}), "");

    // The plain server does listen there, but by that name it is not known to be this machine.
    EXPECT_NE(errorOf([&] { connectRemoteServer("0.0.0.0:" + server.address().section(':', 1)); }),
              "");
}

}  // namespace
}  // namespace pelvar::test

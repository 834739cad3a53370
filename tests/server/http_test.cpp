/*
 * Exercises the HTTP transport between client and server: restarts, lost answers, malformed
 * requests, TLS and changes sent more than once. Some tests use the real client, which logs in
 * again by itself and words its errors for the user; others post raw requests to see the status
 * codes and headers underneath. Where an answer could mislead, rows are counted in the database to
 * see what was really stored.
 */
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
    // All three log in before the server is killed, so each holds a session that the restarted
    // server has to resume.
    const auto reader = server.logIn(), writer = server.logIn(), outdated = server.logIn("NOMINA");
    server.kill();
    const QString down = "Falló la comunicación con 127.0.0.1: no acepta conexiones.";
    EXPECT_EQ(errorOf([&] { reader->fetch({"DtsPGnUsuar"}); }), down);
    EXPECT_EQ(errorOf([&] { writer->apply({newVacation(1)}); }), down);

    // Changed while the server is down: the credentials with which this client logged in no longer
    // fit when it tries to resume.
    server.execute("UPDATE GN_ACCES SET CLA_HASH = '' WHERE COD_USUA = 'NOMINA'");
    server.restart();
    EXPECT_EQ(reader->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    const RowChange large =
        insertion("DtsPDRepo", {{"FOR_DREP", "X"},
                                {"RMT_DREP", 1},
                                {"REP_PLAN", Value::fromBytes(QByteArray(3'000'000, 'x'))}});
    // The writer's first request after the restart carries some 3 MB, so resuming the session must
    // not lose a large body.
    EXPECT_EQ(refusalOf(*writer, {newVacation(1), large}), "");
    // The refusal of the new login has to reach the user, instead of a plain lost session.
    EXPECT_EQ(errorOf([&] { outdated->fetch({"DtsPGnUsuar"}); }),
              "No fue posible reanudar la sesión: Usuario o clave incorrectos.");
}

TEST_F(Http, AWriteWhoseAnswerIsLostIsNeverRepeated) {
    // Keeps the "hang" case short, since the client has to wait there until its time runs out.
    qputenv("PELVAR_SERVERTIMEOUT", "2");
    // Both modes write to the same database, so the count goes on from one to the next: 1 row
    // after "drop", 2 after "hang". A write repeated behind the user's back would make it higher.
    for (int writes = 1;
         const auto& [mode, reason] :
         {std::pair{"drop", "se interrumpió la conexión"}, {"hang", "no respondió a tiempo"}}) {
        // Stands between client and server; the client is given the proxy's address and never the
        // server's own.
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
        // The fetch goes through the same client, which must still work after the failure.
        EXPECT_EQ(client->fetch({"DtsPGnRadju"}).rowCount(), writes++);
    }
}

TEST_F(Http, AMalformedRequestGetsAnErrorAndTheServerLivesOn) {
    HttpClient http;
    QString token = "inventado";
    // Takes the token by reference, so assigning it below changes the session of later requests.
    const auto statusOf = [&](const QString& path, const std::string& body,
                              const QString& type = wire::kContentType) {
        return http
            .post({"http://" + server.address() + path,
                   {"Pelvar-Session: " + token, "Content-Type: " + type},
                   QByteArray::fromStdString(body)})
            .status;
    };
    const std::string query = wire::encode(Query{"DtsPGnUsuar"});
    // The body is well formed; only the session is unknown.
    EXPECT_EQ(statusOf("/fetch", query), 401);
    // Logging in goes through /call, so it is reached without a session, and bytes that cannot be
    // decoded get 400 here, not 401.
    EXPECT_EQ(statusOf("/call", "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"), 400);
    EXPECT_EQ(statusOf("/../etc/passwd", ""), 404);

    statusOf("/call",
             wire::encode(wire::MethodCall{
                 "ProgramLogin", {"", "ADMIN", TestServer::kPassword, "D", 1, "", "", ""}}));
    // The answer to the login carries the session in this header. With it the session is no longer
    // what fails below, but in turn the kind of body, the path and the content type.
    token = http.header("Pelvar-Session");
    EXPECT_EQ(statusOf("/apply", query), 400);
    EXPECT_EQ(statusOf("/otra", query), 400);
    EXPECT_EQ(statusOf("/fetch", query, "multipart/form-data; boundary=x"), 400);
    // The very request that got 401 above now succeeds, after all the malformed ones.
    EXPECT_EQ(statusOf("/fetch", query), 200);

    statusOf("/logout", "");
    // The token is unchanged, so 401 shows that logging out ended the session on the server.
    EXPECT_EQ(statusOf("/fetch", query), 401);
}

TEST_F(Http, BeyondLoopbackItNeedsTlsWhichTheClientVerifies) {
    EXPECT_EQ(pelvarServer("serve --listen 0.0.0.0:0").output,
              "Para atender en 0.0.0.0 se necesita TLS: indique --certificate y --key.");
    EXPECT_TRUE(pelvarServer("serve --listen " + server.address()).output.contains("está ocupado"));

    const QString certificate = scratchPath("certificado.pem"), key = makeCertificate(certificate);
    // Port 0 lets the system choose a free one, which is then read back from the listener's
    // address.
    const Listener secure(serverProgram(), {"serve", "--listen", "0.0.0.0:0", "--certificate",
                                            certificate, "--key", key});
    const QString port = ':' + secure.address.section(':', 1);
    const auto errorAt = [&](const QString& host) {
        return errorOf([&] { connectRemoteServer(host + port); });
    };
    // The certificate has not been named to the client yet, so even the right host is turned down.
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

// Changes sent again with their identity, as a client does when it never learnt whether they were
// stored, are stored once and get the first answer; a client that gives none has each stored.
class ApplyIdentity : public ::testing::TestWithParam<Backend> {
protected:
    QString url(const char* path) const { return "http://" + server.address() + path; }

    // Once more: as a client sends changes whose outcome it does not know.
    HttpResponse apply(const std::vector<Change>& changes, const QString& identity,
                       bool again = false) {
        QStringList headers{QString("Content-Type: ") + wire::kContentType,
                            QString(wire::kSessionHeader) + ": " + token};
        // Null and not merely empty: QString() leaves the header out altogether, as a client
        // without identities does.
        if (!identity.isNull())
            headers << QString(wire::kApplyHeader) + ": " + identity;
        if (again)
            headers << QString(wire::kApplyAgainHeader) + ": 1";
        return http.post(
            {url(wire::kApplyPath), headers, QByteArray::fromStdString(wire::encode(changes))});
    }

    // The number that the server gave the vacation.
    static Value assigned(const HttpResponse& response) {
        const auto result =
            wire::decode<ApplyResult>({response.body.constData(), size_t(response.body.size())});
        // A refusal comes back as its message, so a failed comparison prints the reason.
        return result.refusal ? Value(result.refusal->message)
                              : *findValue(result.assigned.at(0), u"RMT_VACA");
    }

    int vacations() const {
        return server
            .scalar("SELECT COUNT(*) FROM NM_ZELVO WHERE COD_EMPL = " +
                    QString::number(demo::kMunoz))
            .toInt();
    }

    // Has to stay above the token, which is obtained from this server: members are initialized in
    // the order of their declaration.
    TestServer server{GetParam()};
    HttpClient http;
    QString token = sessionToken(server);
};

// Only HTTP, since the identity travels in a header; both engines, since each stores it in its own
// database.
INSTANTIATE_TEST_SUITE_P(, ApplyIdentity,
                         ::testing::Values(Backend{Engine::SQLite, Transport::Http},
                                           Backend{Engine::PostgreSQL, Transport::Http}),
                         backendName);

TEST_P(ApplyIdentity, ChangesSentAgainAreStoredOnceAndGetTheFirstAnswer) {
    const int before = vacations();
    const HttpResponse first = apply({newVacation(1)}, "a1b2c3d4");
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const Value number = assigned(first);
    ASSERT_TRUE(number.toInt() > 0);
    // Twice, so that a repeat is seen to leave the first answer in place for the next one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(assigned(apply({newVacation(1)}, "a1b2c3d4", true)), number);
    EXPECT_EQ(vacations(), before + 1);

    // Sent again without saying so, changes that nothing refuses the second time are undone.
    const RowChange adjustment = insertion("DtsPGnRadju", {{"COD_EMPR", 1}});
    const HttpResponse stored = apply({adjustment}, "b0b0");
    // The whole body is compared, so the second answer has to be the stored one, byte for byte;
    // the count below shows that no second row stayed.
    EXPECT_EQ(apply({adjustment}, "b0b0").body, stored.body);
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM GN_RADJU"), "1");

    // Others' identities, and none at all, store anew.
    EXPECT_NE(assigned(apply({newVacation(2)}, "e5f6")), number);
    EXPECT_EQ(apply({newVacation(3)}, QString()).status, 200);
    EXPECT_EQ(apply({newVacation(4)}, QString()).status, 200);
    // One each from the calls with 1, 2, 3 and 4; the two repeats of the first add nothing.
    EXPECT_EQ(vacations(), before + 4);

    // A refused apply stores nothing, and may be sent again once the refusal is mended.
    const auto refused = [&](const Value& days) {
        // Both calls use the same identity, so a refused apply must not use it up. Having read 9
        // days is wrong, as the row holds 10; having read 10 is right, and the row goes to 11.
        const HttpResponse response = apply({changeOfDays(days)}, "f00d");
        return wire::decode<ApplyResult>({response.body.constData(), size_t(response.body.size())})
            .refusal.has_value();
    };
    EXPECT_TRUE(refused(9));
    EXPECT_FALSE(refused(10));
    EXPECT_EQ(server.scalar("SELECT DIA_TOMT FROM NM_ZELVO WHERE COD_EMPL = " +
                            QString::number(demo::kIngrid)),
              "11");

    // A space, a semicolon and too great a length: each is rejected before anything is stored, as
    // the unchanged count shows.
    for (const char* identity :
         {"a b", "x;DROP",
          "0123456789012345678901234567890123456789012345678901234567890123456789"})
        EXPECT_EQ(apply({newVacation(5)}, identity).status, wire::kMalformed) << identity;
    EXPECT_EQ(vacations(), before + 4);
}

TEST_P(ApplyIdentity, TheirTableIsOutOfTheClientsReach) {
    const auto client = server.logIn();
    // Puts one row in the table, so that the count at the end can tell a refused DELETE from an
    // empty table.
    apply({newVacation(1)}, "a1b2");
    // Lower case, quotes and a subquery that merely asks whether a row exists: the name has to be
    // caught however it is written and wherever it stands.
    for (const char* statement :
         {"SELECT * FROM GN_APLIC", "SELECT * FROM gn_aplic", "SELECT * FROM \"GN_APLIC\"",
          "SELECT * FROM NM_ZELVO WHERE EXISTS (SELECT 1 FROM GN_APLIC)"}) {
        Query query{kGenericProvider};
        query.commandText = statement;
        EXPECT_NE(errorOf([&] { client->fetch(query); }), "") << statement;
    }
    EXPECT_NE(refusalOf(*client, {Command{"DELETE FROM GN_APLIC", {}}}), "");
    // Read through the test server and not the client, which cannot see this table.
    EXPECT_EQ(server.scalar("SELECT COUNT(*) FROM GN_APLIC"), "1");
}

}  // namespace
}  // namespace pelvar::test

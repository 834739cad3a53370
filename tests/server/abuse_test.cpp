// Clients that would stop the server for everyone: silent, slow, too large or never logged out.
#include <thread>

#include "platform/net/http.h"
#include "platform/remote/wire.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"

namespace pelvar::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::string tokenFor(const TestServer& server) {
    return sessionToken(server).toStdString();
}

constexpr char kNotLoggedIn[] = "No se ha iniciado sesión en el servidor de aplicaciones.";

std::string hello() {
    return "POST /hello HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
}

class Abuse : public ::testing::Test {
protected:
    // The settings go to the server, which starts with them.
    explicit Abuse(std::initializer_list<std::pair<const char*, const char*>> settings = {}) {
        for (const auto& [name, value] : settings)
            qputenv(name, value);
        server = std::make_unique<TestServer>(Backend{Engine::SQLite, Transport::Http});
        qputenv("PELVAR_SERVERTIMEOUT", "10");
    }

    std::unique_ptr<TestServer> server;
};

class SlowClients : public Abuse {
protected:
    SlowClients() : Abuse({{"PELVAR_SERVERHEADERSECONDS", "2"}}) {}
};

TEST_F(SlowClients, HoldNoWorkerAndAreCutOffAtTheHeaderLimit) {
    std::vector<std::unique_ptr<RawConnection>> silent, dripping;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        for (int i = 0; i < 100; ++i)
            silent.push_back(std::make_unique<RawConnection>(server->address(), from));
    for (const char* from : {"127.0.0.5", "127.0.0.6"})
        for (int i = 0; i < 100; ++i) {
            dripping.push_back(std::make_unique<RawConnection>(server->address(), from));
            dripping.back()->send("P");
        }

    // More than any number of threads that the server would keep for them.
    const auto client = server->logIn();
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);

    // One byte every half second keeps none of them past the limit.
    const auto end = std::chrono::steady_clock::now() + seconds(5);
    const std::string header = postHeader("/hello", "");
    size_t sent = 1;
    bool allClosed = false;
    while (!allClosed && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(500));
        allClosed = true;
        for (const auto& connection : dripping)
            allClosed = !connection->send(header.substr(sent % header.size(), 1)) && allClosed;
        ++sent;
    }
    EXPECT_TRUE(allClosed);
    for (const auto& connection : silent)
        EXPECT_TRUE(connection->closesWithin(milliseconds(100)));
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
}

class OneWorker : public Abuse {
protected:
    OneWorker() : Abuse({{"PELVAR_DATABASECONNECTIONS", "1"}}) {}
};

// An answer far larger than the sockets between them hold, to a client that does not read it yet:
// the only worker serves the next request meanwhile, and the rest follows once the client reads.
TEST_F(OneWorker, AClientThatReadsAWholeAnswerSlowlyHoldsNoWorker) {
    Query query{kGenericProvider};
    query.commandText =  // some 20,000 days of calendars, each 8 times: some 13 MB
        "SELECT a.*, b.NOM_EMPR, c.NOM_EMPR, d.NOM_EMPR FROM GN_CALEN a, GN_EMPRE b, GN_EMPRE c, "
        "GN_EMPRE d";
    const std::string body = wire::encode(query);
    RawConnection slow(server->address());
    slow.send(postHeader(wire::kFetchPath, tokenFor(*server), std::to_string(body.size())) + body);
    ASSERT_TRUE(slow.hasDataWithin(seconds(10)));

    EXPECT_EQ(server->logIn()->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    const std::string answer = slow.receive(seconds(10));
    EXPECT_EQ(statusOf(answer), "200");
    EXPECT_EQ(wire::decode<RowSet>(bodyOf(answer)).rowCount(),
              server->scalar("SELECT COUNT(*) FROM GN_CALEN").toInt() * 8);
}

// Tries again for a while: the server notices connections that come and go in its own time.
bool isGreeted(const QString& address, const char* from) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        RawConnection connection(address, from);
        connection.send(hello());
        if (bodyOf(connection.receive(seconds(5))) == wire::kGreeting)
            return true;
        std::this_thread::sleep_for(milliseconds(100));
    }
    return false;
}

class Crowd : public Abuse {
protected:
    Crowd() : Abuse({{"PELVAR_SERVERCONNECTIONSPERADDRESS", "8"}}) {}
};

TEST_F(Crowd, OneAddressHoldsNoMoreConnectionsThanItsCapButAnIdleOneGivesWay) {
    // Seven in the middle of a request, and one that idles between requests.
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 7; ++i) {
        held.push_back(std::make_unique<RawConnection>(server->address(), "127.0.0.2"));
        held.back()->send("P");
    }
    RawConnection idle(server->address(), "127.0.0.2");
    std::this_thread::sleep_for(milliseconds(200));

    EXPECT_TRUE(isGreeted(server->address(), "127.0.0.2"));
    EXPECT_TRUE(idle.closesWithin(seconds(5)));

    // The eighth, once the server has let the others go: a refused one is closed at once.
    for (int attempt = 0; attempt < 50 && std::ssize(held) < 8; ++attempt) {
        auto connection = std::make_unique<RawConnection>(server->address(), "127.0.0.2");
        if (connection->send("P") && !connection->closesWithin(milliseconds(300)))
            held.push_back(std::move(connection));
    }
    ASSERT_EQ(held.size(), 8u);
    RawConnection refused(server->address(), "127.0.0.2");
    refused.send(hello());
    EXPECT_EQ(refused.receive(seconds(5)), "");
    EXPECT_TRUE(refused.closesWithin(milliseconds(0)));

    // Other addresses are served all the while, and a place that comes free is taken again.
    EXPECT_EQ(server->logIn()->fetch({"DtsPGnUsuar"}).rowCount(), 3);
    held.pop_back();
    EXPECT_TRUE(isGreeted(server->address(), "127.0.0.2"));
}

class LargeBodies : public Abuse {
protected:
    LargeBodies() : Abuse({{"PELVAR_SERVERBODYLIMIT", "1"}}) {}
};

TEST_F(LargeBodies, AreRefusedBeforeTheyAreSent) {
    const std::string token = tokenFor(*server);
    const std::string gibibyte = "1073741824";
    const std::string tooLarge = "Los datos enviados superan el máximo de 1 MB.";
    const std::string chunk = std::string("100000\r\n") + std::string(0x100000, 'x') + "\r\n";
    const std::string chunked = "POST /apply HTTP/1.1\r\nHost: x\r\nPelvar-Session: " + token +
                                "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + chunk;
    struct Case {
        std::string request;
        std::string status;
        std::string body;
    } cases[] = {
        {postHeader("/apply", token, gibibyte), "413", tooLarge},
        {chunked, "413", tooLarge},
        {postHeader("/call", "", gibibyte), "401", kNotLoggedIn},
        {postHeader("/call", "", "70000"), "401", kNotLoggedIn},
    };
    for (const Case& sent : cases) {
        RawConnection connection(server->address());
        connection.send(sent.request);
        const std::string answer = connection.receive(seconds(10));
        EXPECT_EQ(statusOf(answer), sent.status);
        EXPECT_EQ(bodyOf(answer), sent.body);
    }

    // The real client shows the text.
    const RowChange large =
        insertion("DtsPDRepo", {{"FOR_DREP", "X"},
                                {"RMT_DREP", 1},
                                {"REP_PLAN", Value::fromBytes(QByteArray(1 << 21, 'x'))}});
    EXPECT_EQ(errorOf([&] { server->logIn()->apply({large}); }).toStdString(), tooLarge);
}

class ShortSessions : public Abuse {
protected:
    ShortSessions() : Abuse({{"PELVAR_SERVERSESSIONSECONDS", "2"}}) {}
};

TEST_F(ShortSessions, EndOnTheirTimerAndALiveClientLogsInAgain) {
    const auto client = server->logIn();
    const std::string token = tokenFor(*server);
    const auto statusAfter = [&](milliseconds idle) {
        std::this_thread::sleep_for(idle);
        RawConnection connection(server->address());
        connection.send(postHeader("/fetch", token, "0"));
        return statusOf(connection.receive(seconds(5)));
    };
    // Malformed, since it has no body: but the session was known.
    EXPECT_EQ(statusAfter(milliseconds(0)), "400");
    EXPECT_EQ(statusAfter(milliseconds(4500)), "401");
    EXPECT_EQ(client->fetch({"DtsPGnUsuar"}).rowCount(), 3);
}

}  // namespace
}  // namespace pelvar::test

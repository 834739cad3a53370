// A client logged in as ADMIN, and the changes that the server's tests send.
#pragma once

#include <gmock/gmock.h>

#include "platform/net/http.h"
#include "platform/remote/wire.h"
#include "support/test_server.h"

namespace pelvar::test {

using ::testing::ElementsAre;

class ServerFixture : public ::testing::TestWithParam<Backend> {
protected:
    TestServer server{GetParam()};
    std::unique_ptr<AppServer> client = server.logIn();
};

#define ON_BOTH_ENGINES(Suite) \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::ValuesIn(kBothEngines), backendName)

inline MethodResult logIn(AppServer& client, const QString& user,
                          const QString& password = TestServer::kPassword, int company = 1) {
    return client.call("ProgramLogin", {"", user, password, "D", company, "VxNmZelvo", "", ""});
}

// Logs in over plain HTTP, as a client that speaks the wire form itself, and returns the session's
// token.
inline QString sessionToken(const TestServer& server, const QString& user = "ADMIN") {
    HttpClient http;
    http.post({"http://" + server.address() + wire::kCallPath,
               {QString("Content-Type: ") + wire::kContentType},
               QByteArray::fromStdString(wire::encode(wire::MethodCall{
                   wire::kLoginMethod, {"", user, TestServer::kPassword, "D", 1, "", "", ""}}))});
    return http.header(wire::kSessionHeader);
}

inline RowChange insertion(const QString& provider, const NamedValues& values) {
    RowChange change{UpdateKind::Insert, provider};
    for (const auto& [name, value] : values)
        change.columns.push_back({name, {}, value});
    return change;
}

inline RowChange newVacation(int sequence, int company = 1) {
    return insertion("DtsPNmZelvo", {{"cod_empr", company},
                                     {"rmt_vaca", 0},
                                     {"cod_empl", demo::kMunoz},
                                     {"nro_cont", "1"},
                                     {"sec_empl", sequence}});
}

// Of the one row of kIngrid, which takes 10 days in the demo.
inline RowChange changeOfDays(const Value& before = 10, const Value& after = 11) {
    return {UpdateKind::Modify,
            "DtsPNmZelvo",
            {},
            {},
            {{"COD_EMPR", 1, 1},
             {"COD_EMPL", demo::kIngrid, demo::kIngrid},
             {"NRO_CONT", "1", "1"},
             {"SEC_EMPL", 1, 1},
             {"DIA_TOMT", before, after}}};
}

// Empty when the changes were applied.
inline QString refusalOf(AppServer& client, const std::vector<Change>& changes) {
    return client.apply(changes).refusal.value_or(Refusal()).message;
}

}  // namespace pelvar::test

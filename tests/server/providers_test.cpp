#include "server/providers.h"

#include "platform/sql/clauses.h"
#include "support/test_server.h"

namespace pelvar::test {
namespace {

class Providers : public ::testing::TestWithParam<Backend> {
protected:
    TestServer server{GetParam()};
    std::unique_ptr<AppServer> client = server.logIn();
};

TEST_P(Providers, EveryStatementRuns) {
    for (const server::Provider& provider : server::allProviders()) {
        if (!*provider.statement)
            continue;
        NamedValues parameters;
        for (const QString& name : sql::parameterNames(provider.statement))
            parameters.push_back({name, name.contains("FEC") ? Value("15/03/2024") : Value(1)});
        EXPECT_EQ(errorOf([&] {
                      client->fetch({provider.name, {}, parameters});
                  }),
                  "")
            << provider.name;
    }
}

INSTANTIATE_TEST_SUITE_P(, Providers, ::testing::ValuesIn(kAllBackends), backendName);

}  // namespace
}  // namespace pelvar::test

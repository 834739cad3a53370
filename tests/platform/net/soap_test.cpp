/*
 * Runs the SOAP proxy against a local Python service, so requests and answers cross a real HTTP
 * connection. The constants describe the service's records, members and operations, and the proxy
 * uses them to write a request and read its answer. Echo returns what it got, Describe lists the
 * elements it saw, and Say answers with the status and body the test dictates.
 */
#include "platform/net/soap.h"

#include <QDateTime>

#include "support/counterpart.h"

namespace pelvar::soap {
namespace {

// Z is declared before A on purpose: a map sorted by name would write them the other way round,
// which the order test would show.
constexpr Member kPairMembers[] = {{"Z", Kind::Integer}, {"A"}};
constexpr Record kPair{"Pair", "urn:data", kPairMembers};
constexpr Member kAll[] = {
    {"Number", Kind::Integer},
    {"Text"},
    {"Bytes", Kind::Bytes},
    {"Pair", Kind::Record, &kPair},
    {"Key", Kind::Record, &kPair, "urn:data"},
    {"List", Kind::AnyList},
};
constexpr Operation kOperations[] = {
    {"Echo", kAll, kAll}, {"Describe", kAll, kAll, "Bare"}, {"Say", kAll, kAll}};
constexpr Service kService{"urn:echo", "urn:echo/", "http://localhost:1/", kOperations};

struct Soap : ::testing::Test {
    // Must come before proxy, which takes its address from here instead of the one in kService.
    test::Counterpart server{"platform/net/echo_service.py"};
    Proxy proxy{kService, server.url};
};

TEST_F(Soap, EveryKindOfValueComesBack) {
    const QVariantList items = {
        7,   5'000'000'000LL,    1.5,        true,
        "ñ", QByteArray("\xff"), QVariant(), QDateTime({2024, 2, 29}, {8, 30})};
    // The text keeps its outer blanks and XML's special characters. The bytes need an explicit
    // length because they begin with a zero. An empty A must stay distinct from the absent Z, and
    // a null Key must return as null.
    const Values sent = {{"Number", -3},
                         {"Text", " <año> & \"día\" "},
                         {"Bytes", QByteArray("\0\xff\r\n", 4)},
                         {"Pair", Values{{"A", ""}}},
                         {"Key", QVariant()},
                         {"List", items}};
    EXPECT_EQ(proxy.call("Echo", sent), sent);
}

TEST_F(Soap, OnlyGivenMembersAreWrittenInTheirOrderAndNamespace) {
    const Values pair = {{"A", "a"}, {"Z", 1}};
    // The third argument is written ahead of the request, whose element is named Bare instead of
    // Describe. Pair precedes Key as declared, though given after it, and Key has a namespace of
    // its own. Members not given, such as Key's A, are left out.
    const Values answer =
        proxy.call("Describe", {{"Key", Values{{"Z", 1}}}, {"Pair", pair}}, {&kPair, pair});
    EXPECT_EQ(answer["Text"].toString(),
              "{urn:data}Z {urn:data}A {urn:echo}Bare {urn:echo}Pair {urn:data}Z {urn:data}A "
              "{urn:data}Key {urn:data}Z");
}

TEST_F(Soap, BadAnswersAreErrors) {
    const auto body = [](const QString& xml) {
        return "<Envelope><Body>" + xml + "</Body></Envelope>";
    };
    // A fault's own message wins over status 500, but a good body does not excuse a 503. A
    // document type is refused even when well formed, and so are a hundred nested elements.
    const std::tuple<int, QString, const char*> cases[] = {
        {500, body("<Fault><faultstring>Sin cupo</faultstring></Fault>"), "Sin cupo"},
        {404, "no such page", "estado HTTP 404"},
        {503, body("<R><Text>x</Text></R>"), "estado HTTP 503"},
        {200, "", "XML válido"},
        {200, body("<R><Text>x</Text></R>").chopped(4), "XML válido"},
        {200, "<!DOCTYPE Envelope [<!ENTITY e 'x'>]>" + body("<R><Text>&e;</Text></R>"),
         "XML válido"},
        {200, body(QString("<a>").repeated(100) + QString("</a>").repeated(100)), "XML válido"},
        {200, "<html/>", "no es un mensaje SOAP"},
        {200, body("<R><Number>x</Number></R>"), "no válido en Number"},
        {200, body("<R><Bytes>*</Bytes></R>"), "no válido en Bytes"},
        {200, body("<R/>"), "no trae el elemento Text"},
    };
    for (const auto& [status, text, expected] : cases) {
        const Values request = {{"Number", status}, {"Text", text}};
        // Number travels as the status and Text as the raw body to answer with. required() catches
        // the last case, a valid answer that lacks the element.
        const QString error = test::errorOf([&] { required(proxy.call("Say", request), "Text"); });
        EXPECT_TRUE(error.contains(expected)) << expected << ": " << error.toStdString();
    }
}

TEST_F(Soap, ASilentServiceTimesOut) {
    // The one-second limit keeps the test short, as the service gives no answer when Number is 0.
    const Proxy impatient(kService, server.url, std::chrono::seconds(1));
    EXPECT_EQ(test::errorOf([&] {
                  impatient.call("Say", {{"Number", 0}});
              }),
              "Falló la comunicación con 127.0.0.1: no respondió a tiempo.");
}

}  // namespace
}  // namespace pelvar::soap

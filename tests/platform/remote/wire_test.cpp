#include "platform/remote/wire.h"

#include <random>

#include "support/testing.h"

namespace pelvar {
namespace {

RowSet rowsOfEveryType() {
    RowSet rows;
    for (const Type type : {Type::Text, Type::Int32, Type::Float, Type::DateTime, Type::Blob})
        rows.columns.emplace_back(ColumnInfo{"AÑO", type, 12, true});
    rows.appendRow(
        {"Muñoz", -2'000'000'000, -0.1, DateTime(1850, 1, 1), Value::fromBytes({"\0\xff", 2})});
    rows.appendRow({"", 0, 0.0, DateTime(), Value::fromBytes({})});
    rows.appendRow(ValueList(5));
    return rows;
}

TEST(Wire, EmptyZeroAndNullStayApart) {
    const RowSet sent = rowsOfEveryType(), received = wire::decode<RowSet>(wire::encode(sent));
    ASSERT_EQ(received.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(received.row(row), sent.row(row));
        const wire::MethodCall call{"m", sent.row(row)};
        EXPECT_EQ(wire::decode<wire::MethodCall>(wire::encode(call)).in, call.in);
    }
}

template <class Message>
void expectDamageIsRefusedCleanly(const Message& message) {
    const std::string whole = wire::encode(message);
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(wire::decode<Message>(whole.substr(0, length)), wire::MalformedMessage);
    EXPECT_THROW(wire::decode<Message>(whole + 'x'), wire::MalformedMessage);

    std::mt19937 random;
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = whole;
        for (int i = 0; i < 3; ++i)
            damaged[random() % damaged.size()] = char(random());
        const QString error = test::errorOf([&] { wire::encode(wire::decode<Message>(damaged)); });
        ASSERT_TRUE(error.isEmpty() || error == wire::MalformedMessage().message()) << round;
    }
}

TEST(Wire, ADamagedMessageIsRefusedCleanly) {
    expectDamageIsRefusedCleanly(rowsOfEveryType());
    expectDamageIsRefusedCleanly(std::vector<Change>{
        RowChange{UpdateKind::Modify, "P", "SELECT", "T", {{"A", 1.5, DateTime(2024, 1, 1)}}},
        Command{"DELETE", rowsOfEveryType().row(0)}});
}

}  // namespace
}  // namespace pelvar

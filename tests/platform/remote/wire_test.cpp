/*
 * Sends row sets, method calls and changes through the wire format and back, and checks what
 * arrives when the bytes are cut, extended or damaged. A set of rows travels either whole, through
 * encode and decode, or as a columns frame, any number of rows frames and an end frame, which a
 * RowReceiver puts together. The end frame also carries the error of a fetch that failed midway.
 */
#include "platform/remote/wire.h"

#include <random>

#include "support/testing.h"

namespace pelvar {
namespace {

RowSet rowsOfEveryType() {
    RowSet rows;
    for (const Type type : {Type::Text, Type::Int32, Type::Float, Type::DateTime, Type::Blob})
        rows.columns.emplace_back(ColumnInfo{"AÑO", type, 12, true});
    // The blob is given its length because its first byte is zero, where a C string would end.
    rows.appendRow(
        {"Muñoz", -2'000'000'000, -0.1, DateTime(1850, 1, 1), Value::fromBytes({"\0\xff", 2})});
    // Empty text, zeros and empty bytes, to be told apart from the five nulls of the next row.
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

// So many that they travel in several blocks.
RowSet manyRows(int first, int end) {
    RowSet rows;
    rows.columns.emplace_back(ColumnInfo{"NUM", Type::Int32});
    rows.columns.emplace_back(ColumnInfo{"TEXTO", Type::Text, 10});
    for (int i = first; i < end; ++i)
        rows.appendRow({i, i % 3 == 0 ? Value() : Value("n" + QString::number(i))});
    return rows;
}

RowSet received(const std::string& bytes, size_t piece) {
    wire::RowReceiver receiver;
    // The last piece may be shorter, since substr stops at the end of the bytes. With no bytes at
    // all the loop does not run, and finish must judge an empty stream.
    for (size_t at = 0; at < bytes.size(); at += piece)
        receiver.receive(std::string_view(bytes).substr(at, piece));
    return receiver.finish();
}

// As the server sends them: the rows of each batch as the database gave it, then the end.
TEST(Wire, RowsSentInBatchesArriveAsOneSetInPiecesOfAnySize) {
    // The batches hold 1, 39,999 and 30,001 rows, 70,001 in all. The rows checked below lie at
    // both ends and on both sides of each seam: 39,999 is a multiple of three, so its text is
    // null, while 40,000 opens the last batch with "n40000".
    const RowSet batches[] = {manyRows(0, 1), manyRows(1, 40'000), manyRows(40'000, 70'001)};
    std::string sent = wire::columnsFrame(batches[0]);
    for (const RowSet& batch : batches)
        sent += wire::rowsFrame(batch);
    sent += wire::endFrame();
    for (const size_t piece : {size_t(1), size_t(7), size_t(16'384), sent.size()}) {
        const RowSet rows = received(sent, piece);
        ASSERT_EQ(rows.rowCount(), 70'001) << piece;
        EXPECT_EQ(rows.names(), QStringList({"NUM", "TEXTO"}));
        EXPECT_EQ(rows.columns[1].info().size, 10);
        for (const int row : {0, 1, 2, 39'999, 40'000, 70'000})
            EXPECT_EQ(rows.row(row),
                      (ValueList{row, row % 3 == 0 ? Value() : Value("n" + QString::number(row))}))
                << piece << ' ' << row;
    }
}

TEST(Wire, AFetchThatFailsAfterItsFirstRowsGivesItsErrorAndNoRows) {
    const RowSet rows = manyRows(0, 50'000);
    const std::string start = wire::columnsFrame(rows) + wire::rowsFrame(rows);
    // The prefix tells which type was caught, so that a refusal by the database cannot pass for
    // another failure. Handlers are tried in order, so the narrower one comes first.
    const auto failureOf = [&](const std::string& end) {
        try {
            received(start + end, 4096);
        } catch (const DatabaseError& error) {
            return "DatabaseError: " + error.message();
        } catch (const Error& error) {
            return "Error: " + error.message();
        }
        return QString();
    };
    EXPECT_EQ(failureOf(wire::endFrame(wire::kRefusedByDatabase, "Supera el máximo.")),
              "DatabaseError: Supera el máximo.");
    EXPECT_EQ(failureOf(wire::endFrame(wire::kFailed, "Falló.")), "Error: Falló.");
    // The rows arrived whole, but without an end frame nothing says that they were all.
    EXPECT_EQ(failureOf(""), "Error: " + wire::MalformedMessage().message());
    // Nothing may follow the end frame, not even a valid frame.
    EXPECT_EQ(failureOf(wire::endFrame() + wire::rowsFrame(rows)),
              "Error: " + wire::MalformedMessage().message());
}

template <class Message>
void expectDamageIsRefusedCleanly(const Message& message) {
    const std::string whole = wire::encode(message);
    // Covers each proper prefix, the empty one included; the whole message itself is left out.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(wire::decode<Message>(whole.substr(0, length)), wire::MalformedMessage);
    EXPECT_THROW(wire::decode<Message>(whole + 'x'), wire::MalformedMessage);

    // The default seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random;
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = whole;
        for (int i = 0; i < 3; ++i)
            damaged[random() % damaged.size()] = char(random());
        // Three random bytes may leave a message that is still valid, so success is accepted, but
        // the only error allowed is MalformedMessage. What was decoded is encoded again, so that a
        // value let in by the decoder must also be one the encoder can handle.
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

#include "platform/remote/row_set.h"

#include "support/testing.h"

namespace pelvar {
namespace {

// Enough rows that both the cells and the texts outgrow the heap and then their first mapping.
constexpr int kRows = 300'000;

QString textOf(int row) {
    return row % 5 == 0 ? QString() : "ñ" + QString::number(row);
}

RowSet numberedRows() {
    RowSet rows;
    rows.columns.emplace_back(ColumnInfo{"N", Type::Int32});
    rows.columns.emplace_back(ColumnInfo{"T", Type::Text});
    for (int row = 0; row < kRows; ++row) {
        rows.columns[0].appendInteger(qint64(row) * 1'000'003 - 7);
        rows.columns[1].appendBytes(textOf(row).toStdString());
    }
    return rows;
}

void expectNumbered(const RowSet& rows) {
    ASSERT_EQ(rows.rowCount(), kRows);
    for (int row = 0; row < kRows; ++row) {
        ASSERT_EQ(rows.columns[0].integer(row), qint64(row) * 1'000'003 - 7) << row;
        ASSERT_EQ(QString::fromStdString(std::string(rows.columns[1].bytes(row))), textOf(row));
    }
}

TEST(RowSet, CellsKeepTheirValuesAsTheyGrowAndCopiesStandApart) {
    RowSet rows = numberedRows();
    expectNumbered(rows);

    RowSet copy = rows;
    copy.setRow(4, {Value(), "otro"});
    copy.appendRow({1, "más"});
    expectNumbered(rows);
    EXPECT_EQ(copy.row(4), (ValueList{Value(), "otro"}));
    EXPECT_EQ(copy.row(kRows), (ValueList{1, "más"}));
    EXPECT_EQ(copy.row(kRows - 1), rows.row(kRows - 1));

    RowSet moved = std::move(copy);
    EXPECT_EQ(moved.rowCount(), kRows + 1);
    copy = rows;
    expectNumbered(copy);

    ColumnData reserved({"R", Type::Float});
    reserved.reserve(kRows);
    for (int row = 0; row < kRows; ++row)
        reserved.appendReal(row / 4.0);
    reserved.appendNull();
    EXPECT_EQ(reserved.real(kRows - 1), 74'999.75);
    EXPECT_TRUE(reserved.isNull(kRows));
}

// Each column starts at a byte a cell and widens as its values need: every value, null or not,
// reads back as it went in after each widening, and after one made by a change in place.
TEST(RowSet, ValuesReadBackAcrossEveryWidth) {
    const QString longText = "ñ" + QString(300, 'x');
    const struct {
        Type type;
        ValueList values;
    } cases[] = {
        {Type::Int32,
         {Value(), qint64(0), qint64(-1), qint64(127), qint64(-127), qint64(-128), Value(),
          qint64(32'767), qint64(-32'768), qint64(2'147'483'647), qint64(-2'147'483'648),
          qint64(1) << 40, Value()}},
        {Type::Float,
         {Value(), 0.0, 3.0, -200.0, 70'000.0, 2'147'483'646.0, Value(), 0.5, 1e300, -3.25, 5.0}},
        {Type::Float, {2.0, 3e9, Value(), -7.0}},
        {Type::DateTime,
         {Value(), DateTime(1899, 12, 30), DateTime(2025, 9, 1), DateTime(1800, 1, 1), Value(),
          DateTime(9999, 12, 31), DateTime(QDate(2025, 9, 1), QTime(10, 30)),
          DateTime(1970, 1, 2)}},
        {Type::Text, {"", Value(), "a", "a", longText, "b", longText, Value()}},
    };
    for (const auto& [type, values] : cases) {
        ColumnData column({"C", type});
        for (int count = 0; count < std::ssize(values); ++count) {
            column.append(values[count]);
            for (int row = 0; row <= count; ++row)
                ASSERT_EQ(column.value(row), values[row])
                    << int(type) << ' ' << count << ' ' << row;
        }
    }

    // A text's offset in its column outgrows one byte and then two.
    ColumnData texts({"T", Type::Text});
    for (int row = 0; row < 40'000; ++row)
        texts.appendBytes(textOf(row).toStdString());
    for (int row = 0; row < 40'000; ++row)
        ASSERT_EQ(texts.value(row), Value(textOf(row)).isNull() ? Value() : Value(textOf(row)));

    ColumnData small({"N", Type::Int32});
    for (const qint64 number : {1, 2, 3})
        small.appendInteger(number);
    small.set(1, qint64(1) << 40);
    small.set(2, Value());
    EXPECT_EQ(small.integer(0), 1);
    EXPECT_EQ(small.integer(1), qint64(1) << 40);
    EXPECT_TRUE(small.isNull(2));
}

// A column that doubles by copying holds its old cells beside the new ones: 64 MiB of cells and
// one more would peak at 128 MiB, where one that grows in place needs 64.
TEST(RowSet, AColumnGrowsWithoutHoldingTwoCopies) {
    constexpr qint64 kCells = (64 << 20) / 8 + 1;
    test::resetPeakMemory();
    const double before = test::peakMemory();
    {
        ColumnData column({"N", Type::Int32});
        for (qint64 cell = 0; cell < kCells; ++cell)
            column.appendInteger(cell);
        EXPECT_EQ(column.integer(int(kCells - 1)), kCells - 1);
    }
    EXPECT_LT(test::peakMemory() - before, 96);
}

}  // namespace
}  // namespace pelvar

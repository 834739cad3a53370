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

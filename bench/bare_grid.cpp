// The least that a query to a painted grid can do: read the rows straight from the database into
// typed columns (eight bytes a cell, texts in one heap, dates as seconds), and show them in a bare
// Qt grid. It prints the milliseconds from the statement to the painted grid, and the most memory
// that the whole process has held, in MiB. Its figures are the limits of ours.
//
//     bare-grid FILE|postgresql://… STATEMENT
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTableView>
#include <bit>
#include <fstream>

namespace {

// The kind says how the eight bytes of a cell are to be read, so it must be settled before a
// column stores its first value that is not null.
enum class Kind { Integer, Real, Date, Text };

// One result column, with one cell per row whatever its kind. An Integer cell is the number
// itself, a Real cell holds the bits of a double, a Date cell counts seconds, and a Text cell
// tells where its bytes lie in the heap.
struct Column {
    QString name;
    Kind kind = Kind::Text;
    bool decided = false;
    std::vector<qint64> cells;
    std::string heap;

    // A null takes this value instead of being left out, so that row numbers stay the same in all
    // the columns.
    static constexpr qint64 kNull = std::numeric_limits<qint64>::min();

    void appendText(std::string_view text) {
        // The offset goes in the upper 32 bits and the length in the lower 32. With 10 bytes in
        // the heap, a text of 3 is stored as 10 << 32 | 3, and the heap then grows to 13. The
        // offset must be taken before the text is added, and both numbers must fit in 32 bits.
        cells.push_back(qint64(heap.size() << 32 | text.size()));
        heap += text;
    }
    std::string_view text(int row) const {
        // The shift is unsigned so that an offset of 2 GiB or more does not come back negative.
        // The view points into the heap, so it holds only until the next text is appended.
        return {heap.data() + (quint64(cells[row]) >> 32), size_t(quint32(cells[row]))};
    }
};

// Seconds since 1 January 1970, from "YYYY-MM-DD HH:MM:SS".
std::optional<qint64> secondsOf(std::string_view text) {
    // A plain date of ten characters gives nothing, so a column that starts with one stays text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[13] != ':')
        return {};
    const auto number = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // Days from the civil date, counting years from March so that a leap day ends its year.
    const int month = number(5, 2);
    // January and February count in the year before: 15 January 2025 belongs to year 2024 here.
    const int year = number(0, 4) - (month <= 2);
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    // The fraction gives the days before the month, with March as month 0: 0 for March, 155 / 5 =
    // 31 for April, 308 / 5 = 61 for May.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + number(8, 2) - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era is 400 years, which always have 146,097 days. For 1 January 1970 the year is 1969,
    // the era 4, the year of the era 369 and the day of the year 306. That makes 584,388 + 135,080
    // - 719,468 = 0.
    const qint64 days = qint64(era) * 146'097 + dayOfEra - 719'468;
    return days * 86'400 + number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2);
}

// A text column whose first value reads as a date is a date column, as the schema declares.
void appendText(Column& column, std::string_view text) {
    // Nulls never come here, so a column that begins with nulls is decided by its first real
    // value.
    if (!column.decided) {
        column.decided = true;
        // What is tested is whether there is a value, not its size: midnight of 1 January 1970
        // gives 0 and still makes a date column.
        if (column.kind == Kind::Text && secondsOf(text))
            column.kind = Kind::Date;
    }
    // Once the column holds dates, a text that does not read as one is stored as null and shows as
    // an empty cell.
    if (column.kind == Kind::Date)
        column.cells.push_back(secondsOf(text).value_or(Column::kNull));
    else
        column.appendText(text);
}

std::vector<Column> readSqlite(const QByteArray& path, const QByteArray& statement) {
    sqlite3* database = nullptr;
    sqlite3_open_v2(path, &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, statement, -1, &prepared, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(database));
    std::vector<Column> columns(sqlite3_column_count(prepared));
    for (int i = 0; i < std::ssize(columns); ++i) {
        columns[i].name = sqlite3_column_name(prepared, i);
        // SQLite gives no declared type for an expression such as COUNT(*). The name is then empty
        // and the column starts as text.
        const QByteArray declared = QByteArray(sqlite3_column_decltype(prepared, i)).toUpper();
        // A part of the name is enough, so BIGINT and INTEGER are both integers. A type with
        // neither word starts as text, and its first value may still turn it into a date.
        columns[i].kind = declared.contains("INT")    ? Kind::Integer
                          : declared.contains("REAL") ? Kind::Real
                                                      : Kind::Text;
    }
    while (sqlite3_step(prepared) == SQLITE_ROW)
        for (int i = 0; i < std::ssize(columns); ++i) {
            Column& column = columns[i];
            sqlite3_value* value = sqlite3_column_value(prepared, i);
            // Null is asked for first, because SQLite would convert it to 0 in a numeric column.
            if (sqlite3_value_type(value) == SQLITE_NULL)
                column.cells.push_back(Column::kNull);
            else if (column.kind == Kind::Integer)
                column.cells.push_back(sqlite3_value_int64(value));
            else if (column.kind == Kind::Real)
                column.cells.push_back(std::bit_cast<qint64>(sqlite3_value_double(value)));
            else
                appendText(column, {static_cast<const char*>(sqlite3_value_blob(value)),
                                    size_t(sqlite3_value_bytes(value))});
        }
    // The statement goes before the connection, which sqlite3_close would refuse to close while a
    // statement is open.
    sqlite3_finalize(prepared);
    sqlite3_close(database);
    return columns;
}

Kind kindOf(Oid type) {
    switch (type) {
    case 20:
    case 21:
    case 23: return Kind::Integer;
    case 700:
    case 701:
    case 1700: return Kind::Real;
    case 1114: return Kind::Date;
    default: return Kind::Text;
    }
}

std::vector<Column> readPostgres(const QByteArray& address, const QByteArray& statement) {
    PGconn* connection = PQconnectdb(address);
    if (PQstatus(connection) != CONNECTION_OK)
        qFatal("%s", PQerrorMessage(connection));
    PQsendQuery(connection, statement);
    // This must come after the query is sent and before its first result is fetched. Each row then
    // arrives as a result of its own, and libpq does not hold the whole set beside our columns.
    PQsetSingleRowMode(connection);
    std::vector<Column> columns;
    while (PGresult* result = PQgetResult(connection)) {
        if (PQresultStatus(result) == PGRES_SINGLE_TUPLE) {
            // The columns are made from the first row, so a query without rows returns none at
            // all, whereas readSqlite returns its empty columns.
            if (columns.empty()) {
                columns.resize(PQnfields(result));
                for (int i = 0; i < std::ssize(columns); ++i) {
                    columns[i].name = PQfname(result, i);
                    columns[i].kind = kindOf(PQftype(result, i));
                    // The server has already told the type, so a text that happens to look like a
                    // date stays text.
                    columns[i].decided = true;
                }
            }
            for (int i = 0; i < std::ssize(columns); ++i) {
                Column& column = columns[i];
                const char* text = PQgetvalue(result, 0, i);
                // libpq returns an empty string for a null too, so only this call tells the two
                // apart.
                if (PQgetisnull(result, 0, i))
                    column.cells.push_back(Column::kNull);
                else if (column.kind == Kind::Integer)
                    column.cells.push_back(std::strtoll(text, nullptr, 10));
                else if (column.kind == Kind::Real)
                    column.cells.push_back(std::bit_cast<qint64>(std::strtod(text, nullptr)));
                else
                    appendText(column, {text, size_t(PQgetlength(result, 0, i))});
            }
        } else if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            qFatal("%s", PQresultErrorMessage(result));
        }
        // The value pointers belong to the result, so it is cleared only after the cells have been
        // converted or copied.
        PQclear(result);
    }
    PQfinish(connection);
    return columns;
}

constexpr qint64 kJulianDayOf1970 = 2'440'588;

// The model owns the columns and never changes them. A QString is made only when the view asks for
// a cell, so rows that are not painted cost no more than their stored bytes.
class Rows : public QAbstractTableModel {
public:
    explicit Rows(std::vector<Column> columns) : columns_(std::move(columns)) {}

    int rowCount(const QModelIndex& = {}) const override {
        // Both readers add one cell to each column for each row, so the first column can speak for
        // all.
        return columns_.empty() ? 0 : int(columns_[0].cells.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return int(columns_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        const Column& column = columns_[index.column()];
        const qint64 cell = column.cells[index.row()];
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter |
                       (column.kind == Kind::Integer || column.kind == Kind::Real ? Qt::AlignRight
                                                                                  : Qt::AlignLeft));
        if (role != Qt::DisplayRole || cell == Column::kNull)
            return {};
        switch (column.kind) {
        case Kind::Integer: return QString::number(cell);
        case Kind::Real: return QString::number(std::bit_cast<double>(cell), 'f', 2);
        case Kind::Date:
            // The division drops the time of day: 129,600 seconds, a day and a half, give day 1
            // and show as 02/01/1970.
            return QDate::fromJulianDay(kJulianDayOf1970 + cell / 86'400)
                .toString(QStringLiteral("dd/MM/yyyy"));
        case Kind::Text: break;
        }
        const std::string_view text = column.text(index.row());
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? QVariant(columns_[section].name) : QVariant();
    }

private:
    std::vector<Column> columns_;
};

double peakMiB() {
    double kilobytes = 0;
    std::ifstream status("/proc/self/status");
    // Lines that do not match leave the figure alone, so it stays 0 if the file cannot be read.
    // The kernel counts in units of 1,024 bytes.
    for (std::string line; std::getline(status, line);)
        std::sscanf(line.c_str(), "VmHWM: %lf", &kilobytes);
    return kilobytes / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt takes the options that it knows out of argc and argv, so the arguments are counted after
    // this.
    const QApplication application(argc, argv);
    if (argc != 3)
        qFatal("bare-grid FILE|postgresql://... STATEMENT");
    QTableView grid;
    grid.resize(1280, 720);
    grid.show();
    // The window is up and painted before any clock starts, so opening it is not part of the
    // figure.
    QApplication::processEvents();

    // The middle of three runs, each on memory that the one before has given back, as a program
    // that is already running would query. The memory is that of the first, which is the least.
    const QByteArray address = argv[1];
    std::vector<double> times;
    double memory = 0;
    std::unique_ptr<Rows> rows;
    while (times.size() < 3) {
        // The view keeps a plain pointer to its model, so it must let go before the rows are
        // freed. Freeing them before the next read also keeps two sets of rows from being held at
        // once.
        grid.setModel(nullptr);
        rows.reset();
        QElapsedTimer clock;
        clock.start();
        rows = std::make_unique<Rows>(address.startsWith("postgresql:")
                                          ? readPostgres(address, argv[2])
                                          : readSqlite(address, argv[2]));
        grid.setModel(rows.get());
        // repaint() paints before it returns, which puts the painting inside the measured time.
        grid.repaint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (memory == 0)
            memory = peakMiB();
    }
    std::ranges::sort(times);
    std::printf("%.1f %.1f\n", times[1], memory);
    return 0;
}

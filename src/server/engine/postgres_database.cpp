// The database on a PostgreSQL server.
#include <libpq-fe.h>

#include <QHash>
#include <QScopeGuard>

#include "platform/core/error.h"
#include "server/engine/engines.h"
#include "server/engine/postgres_values.h"
#include "server/engine/result_budget.h"

namespace pelvar::server {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// By the start of the SQLSTATE code; the first that matches holds.
constexpr std::pair<std::string_view, Failure> kFailures[] = {
    {"55P03", Failure::Locked},       {"40", Failure::Locked},
    {"25006", Failure::ReadOnly},     {"53100", Failure::DiskFull},
    {"57014", Failure::TimedOut},     {"57", Failure::Unreachable},
    {"08", Failure::Unreachable},     {"23505", Failure::DuplicateKey},
    {"23502", Failure::MissingValue}, {"22001", Failure::TextTooLong},
};

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const QString& address) {
        const QByteArray uri = address.toUtf8();
        // libpq's own complaint would quote the address, password and all.
        PQconninfoOption* parsed = PQconninfoParse(uri.constData(), nullptr);
        if (!parsed)
            raise(Failure::Unreachable, "su dirección no es válida.");
        PQconninfoFree(parsed);

        const char* keys[] = {"connect_timeout", "dbname", "client_encoding", nullptr};
        const char* values[] = {"10", uri.constData(), "UTF8", nullptr};
        connection_.reset(PQconnectdbParams(keys, values, 1));
        PQsetNoticeProcessor(
            handle(), [](void*, const char*) {}, nullptr);
        startSession();
    }

    Engine engine() const override { return Engine::PostgreSQL; }
    QString name() const override { return PQdb(handle()); }
    QString host() const override {
        const QString host = PQhost(handle());
        return host.startsWith('/') ? "localhost" : host;
    }

    RowSet run(const QString& statement, const ValueList& values) override {
        send(statement, values);
        // Row by row, so that reading overlaps the server's work and no second copy is held.
        PQsetSingleRowMode(handle());
        RowSet rows;
        ResultBudget budget(resultLimit_);
        collect(rows, budget);
        return rows;
    }

    // In a transaction that can neither write nor lock rows, and through a cursor, a batch at a
    // time: a result for each row, as above, would copy the columns' descriptions for each.
    RowSet read(const QString& statement, const ValueList& values, const RowSink& sink) override {
        run("BEGIN READ ONLY", {});
        const auto end = qScopeGuard([this] {
            try {
                if (!isIdle())
                    run("ROLLBACK", {});
            } catch (const Error&) {  // the connection is lost, and the transaction with it
            }
        });
        send("DECLARE pelvar_rows NO SCROLL CURSOR FOR " + statement, values);
        RowSet rows;
        ResultBudget budget(resultLimit_);
        collect(rows, budget);
        for (int fetched = kBatch; fetched == kBatch;) {
            send(QString("FETCH FORWARD %1 FROM pelvar_rows").arg(kBatch), {});
            fetched = collect(rows, budget, sink);
        }
        run("COMMIT", {});
        return rows;
    }

    bool isIdle() const override { return PQtransactionStatus(handle()) == PQTRANS_IDLE; }

    void load(const QString& table, const RowSet& rows) override {
        const QString copy = "COPY " + table + " (" + rows.names().join(", ") + ") FROM STDIN";
        check(Result(PQexec(handle(), copy.toUtf8().constData()), &PQclear).get());
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QByteArray line = postgres::copyLine(rows.row(row));
            PQputCopyData(handle(), line.constData(), int(line.size()));
        }
        PQputCopyEnd(handle(), nullptr);
        RowSet none;
        ResultBudget budget(0);
        collect(none, budget);
    }

private:
    static constexpr int kBatch = 1'000;
    static constexpr qsizetype kCellsToHandOn = 1 << 16;

    // With room for as many rows.
    static RowSet emptyLike(const RowSet& rows) {
        RowSet empty;
        for (const ColumnData& column : rows.columns)
            empty.columns.emplace_back(column.info()).reserve(rows.rowCount());
        return empty;
    }

    PGconn* handle() const { return connection_.get(); }

    void send(const QString& statement, const ValueList& values) {
        reconnectIfLost();
        const postgres::Parameters parameters(values);
        if (!PQsendQueryParams(handle(), statement.toUtf8().constData(), int(values.size()),
                               parameters.types.data(), parameters.pointers.data(),
                               parameters.lengths.data(), parameters.formats.data(), 1))
            check(nullptr);
    }

    void startSession() {
        const QString settings =
            QString(
                "SET standard_conforming_strings = on; SET lock_timeout = %1;"
                "SET statement_timeout = %2; SET jit = off;"
                "SELECT oid, relname FROM pg_class WHERE relkind IN ('r', 'v')")
                .arg(kLockWait.count())
                .arg(kStatementLimit.count());
        if (PQstatus(handle()) != CONNECTION_OK)
            check(nullptr);
        const Result tables(PQexec(handle(), settings.toUtf8().constData()), &PQclear);
        check(tables.get());
        for (int row = 0; row < PQntuples(tables.get()); ++row)
            tables_[QByteArray(PQgetvalue(tables.get(), row, 0)).toUInt()] =
                findTable(QString(PQgetvalue(tables.get(), row, 1)));
    }

    // Only between transactions: inside one, the loss must come out as an error.
    void reconnectIfLost() {
        if (PQtransactionStatus(handle()) == PQTRANS_IDLE && PQconsumeInput(handle()))
            PQconsumeInput(handle());  // the first read may only get the server's farewell
        if (PQstatus(handle()) == CONNECTION_OK)
            return;
        PQreset(handle());
        startSession();
    }

    // Appends the rows of every result that is pending. Returns how many there were. Every so many
    // cells, the rows go to the sink, when there is one.
    int collect(RowSet& rows, ResultBudget& budget, const RowSink& sink = {}) {
        // Whatever happens, the connection must be left with nothing unread. A result refused half
        // way is cancelled first, or the rest of it would still be read to the end.
        const auto drain = qScopeGuard([this, failures = std::uncaught_exceptions()] {
            if (std::uncaught_exceptions() > failures)
                cancel();
            while (PGresult* unread = PQgetResult(handle()))
                PQclear(unread);
        });
        int count = 0;
        while (const Result result{PQgetResult(handle()), &PQclear}) {
            check(result.get());
            for (int i = int(rows.columns.size()); i < PQnfields(result.get()); ++i)
                rows.columns.emplace_back(describe(result.get(), i));
            for (int row = 0; row < PQntuples(result.get()); ++row, ++count) {
                qint64 bytes = 0;
                for (int i = 0; ColumnData & column : rows.columns) {
                    if (PQgetisnull(result.get(), row, i))
                        column.appendNull();
                    else
                        postgres::append(column, PQftype(result.get(), i),
                                         {PQgetvalue(result.get(), row, i),
                                          size_t(PQgetlength(result.get(), row, i))});
                    bytes += PQgetlength(result.get(), row, i);
                    ++i;
                }
                budget.addRow(std::ssize(rows.columns), bytes);
                if (sink && rows.rowCount() * std::ssize(rows.columns) >= kCellsToHandOn)
                    sink(std::exchange(rows, emptyLike(rows)));
            }
        }
        return count;
    }

    void cancel() const {
        const std::unique_ptr<PGcancel, decltype(&PQfreeCancel)> request(PQgetCancel(handle()),
                                                                         &PQfreeCancel);
        char complaint[256];
        if (request)
            PQcancel(request.get(), complaint, sizeof complaint);
    }

    ColumnInfo describe(const PGresult* result, int index) const {
        ColumnInfo info = postgres::describe(QString(PQfname(result, index)).toUpper(),
                                             PQftype(result, index), PQfmod(result, index));
        const Table* table = tables_.value(PQftable(result, index));
        if (const size_t place = PQftablecol(result, index) - 1;
            table && place < table->columns.size()) {
            info.key = table->columns[place].key;
            if (table->columns[place].type == Type::Memo && isText(info.type))
                info.type = Type::Memo;
        }
        return info;
    }

    void check(const PGresult* result) const {
        if (result && PQresultStatus(result) != PGRES_FATAL_ERROR)
            return;
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        if (!state)
            raise(Failure::Unreachable, QString(PQerrorMessage(handle())).simplified());
        const auto* known = std::ranges::find_if(kFailures, [&](const auto& failure) {
            return std::string_view(state).starts_with(failure.first);
        });
        raise(known == std::end(kFailures) ? Failure::Other : known->second,
              PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> connection_{nullptr, &PQfinish};
    QHash<Oid, const Table*> tables_;
    const qint64 resultLimit_ = ResultBudget::configuredLimit();
};

}  // namespace

std::unique_ptr<Database> openPostgres(const QString& address) {
    return std::make_unique<PostgresDatabase>(address);
}

}  // namespace pelvar::server

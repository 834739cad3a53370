// The database on a PostgreSQL server.
#include <libpq-fe.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <QHash>
#include <QScopeGuard>

#include "platform/core/error.h"
#include "server/engine/engines.h"
#include "server/engine/postgres_values.h"
#include "server/engine/result_budget.h"
#include "server/statements/reach_views.h"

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
    {"42501", Failure::OutOfReach},   {"44000", Failure::OutOfReach},
};

// What PostgreSQL says of a prepared statement whose tables changed its result's columns.
constexpr char kChangedResult[] = "0A000";

class PostgresDatabase : public Database {
public:
    explicit PostgresDatabase(const QString& address) {
        const QByteArray uri = address.toUtf8();
        // libpq's own complaint would quote the address, password and all.
        PQconninfoOption* parsed = PQconninfoParse(uri.constData(), nullptr);
        if (!parsed)
            raise(Failure::Unreachable, "su dirección no es válida.");
        PQconninfoFree(parsed);

        address_ = uri;
        connect();
    }

    Engine engine() const override { return Engine::PostgreSQL; }
    QString name() const override { return PQdb(handle()); }
    QString host() const override {
        const QString host = PQhost(handle());
        return host.startsWith('/') ? "localhost" : host;
    }

    // A client's statement runs as the clients' role, which keeps to the request's reach, in a
    // transaction of its own when none is open, and under the client's shorter limit; the role
    // and the limit end with the statement.
    RowSet run(const QString& statement, const ValueList& values) override {
        if (!client_)
            return runOnce(statement, values);
        const bool limited = limit_ < kStatementLimit;
        settle();  // the role cannot make the settings
        const bool own = isIdle();
        inRole_ = true;
        const auto left = qScopeGuard([this] { inRole_ = false; });
        try {
            if (own)
                runOnce("BEGIN", {});
            if (limited)
                runOnce(timeoutSetting(limit_), {});
            runOnce(QString("SET LOCAL ROLE ") + kClientRole, {});
            RowSet rows = runOnce(statement, values);
            written_ = lastWritten_;
            runOnce("SET LOCAL ROLE NONE", {});
            if (limited && !own)
                runOnce(timeoutSetting(kStatementLimit), {});
            if (own)
                runOnce("COMMIT", {});
            return rows;
        } catch (const Error&) {
            if (own && !isIdle())
                runOnce("ROLLBACK", {});
            throw;
        }
    }

    void limitStatements(std::chrono::milliseconds limit) override { limit_ = limit; }
    void confine(const Reach* reach) override {
        client_ = reach != nullptr;
        if (client_)
            written_ = 0;
    }
    qint64 rowsWritten() const override { return written_; }

    RowSet runOnce(const QString& statement, const ValueList& values) {
        settle();
        send(statement, values);
        // Row by row, so that reading overlaps the server's work and no second copy is held.
        PQsetSingleRowMode(handle());
        RowSet rows;
        ResultBudget budget(resultLimit_);
        Shape unknown;
        collect(rows, budget, unknown);
        return rows;
    }

    // In a transaction that can neither write nor lock rows, with the connection's setting, the
    // statement and the end of the transaction sent at once: one round trip, where each would
    // cost one of its own. Rows are read one by one, so that a result past the limit is cancelled
    // before it is held, and the statement's plan is kept for the next time it comes. Every so
    // many cells, the rows go to the sink, when there is one.
    RowSet read(const QString& statement, const ValueList& values, const RowSink& sink) override {
        failedState_.clear();
        bool handedOn = false;
        const RowSink counted = sink ? RowSink([&](RowSet rows) {
            handedOn = true;
            sink(std::move(rows));
        })
                                     : RowSink();
        try {
            return readOnce(statement, values, counted);
        } catch (const Error&) {
            // A table or view changed under a kept statement; the failure forgot the statement,
            // and it is prepared again from its text. It fails before its first row.
            if (failedState_ != kChangedResult || handedOn)
                throw;
            return readOnce(statement, values, counted);
        }
    }

    bool isIdle() const override { return PQtransactionStatus(handle()) == PQTRANS_IDLE; }

    // Kept until the next statement, and sent only when the connection has another: a request's
    // reach is most often the one of the request before it.
    void configure(const QString& statement, const ValueList& values) override {
        wanted_ = Setting{statement, values};
    }

    void load(const QString& table, const RowSet& rows) override {
        settle();
        const QString copy = "COPY " + table + " (" + rows.names().join(", ") + ") FROM STDIN";
        check(Result(PQexec(handle(), copy.toUtf8().constData()), &PQclear).get());
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QByteArray line = postgres::copyLine(rows.row(row));
            PQputCopyData(handle(), line.constData(), int(line.size()));
        }
        PQputCopyEnd(handle(), nullptr);
        RowSet none;
        ResultBudget budget(0);
        Shape unknown;
        collect(none, budget, unknown);
    }

private:
    // A statement that sets up the connection, such as the reach of a request.
    struct Setting {
        QString statement;
        ValueList values;
        friend bool operator==(const Setting&, const Setting&) = default;
    };

    // The statements of one round trip, sent at once and answered in order. Whatever happens,
    // every answer is read and the connection leaves pipeline mode; after a failure no transaction
    // is left open, no prepared statement is left that the connection does not know of, and the
    // setting is sent again, since the failure may have rolled it back.
    class Pipeline {
    public:
        explicit Pipeline(PostgresDatabase& database) : database_(database) {
            if (!PQenterPipelineMode(handle()))
                database_.check(nullptr);
        }
        Pipeline(const Pipeline&) = delete;
        Pipeline& operator=(const Pipeline&) = delete;
        ~Pipeline() {
            if (!ended_)
                abandon();
        }

        void send(const QString& statement, const ValueList& values = {}) {
            database_.dispatch(statement, values);
            ++unread_;
        }
        void prepare(const QByteArray& name, const QString& statement,
                     const postgres::Parameters& parameters) {
            if (!PQsendPrepare(handle(), name.constData(), statement.toUtf8().constData(),
                               int(parameters.types.size()), parameters.types.data()))
                database_.check(nullptr);
            ++unread_;
        }
        void execute(const QByteArray& name, const postgres::Parameters& parameters) {
            if (!PQsendQueryPrepared(handle(), name.constData(), int(parameters.types.size()),
                                     parameters.pointers.data(), parameters.lengths.data(),
                                     parameters.formats.data(), 1))
                database_.check(nullptr);
            ++unread_;
        }
        void sync() {
            if (!PQpipelineSync(handle()))
                database_.check(nullptr);
            ++unread_;
        }

        // The answer of the next statement, read to its end by `read`.
        void next(const std::function<void()>& read) {
            const auto answered = qScopeGuard([this] { --unread_; });
            read();
        }
        // The answer of a statement that returns nothing wanted.
        void skip() {
            next([this] {
                Result failed{nullptr, &PQclear};
                while (Result result{PQgetResult(handle()), &PQclear})
                    if (!failed && PQresultStatus(result.get()) == PGRES_FATAL_ERROR)
                        failed = std::move(result);
                if (failed)
                    database_.check(failed.get());
            });
        }
        // After the last answer, the sync's.
        void end() {
            const Result synced(PQgetResult(handle()), &PQclear);
            if (!synced || PQresultStatus(synced.get()) != PGRES_PIPELINE_SYNC)
                return;  // the destructor finds out what went wrong
            --unread_;
            if (PQexitPipelineMode(handle()))
                ended_ = true;
        }

    private:
        PGconn* handle() const { return database_.handle(); }

        void abandon() {
            while (unread_ > 0) {
                PGresult* result = PQgetResult(handle());
                if (!result || PQresultStatus(result) == PGRES_PIPELINE_SYNC)
                    --unread_;
                PQclear(result);
            }
            database_.applied_.reset();
            database_.prepared_.clear();
            try {
                if (!PQexitPipelineMode(handle()))
                    raise(Failure::Unreachable, PQerrorMessage(handle()));
                if (!database_.isIdle())
                    database_.runOnce("ROLLBACK", {});
                database_.runOnce("DEALLOCATE ALL", {});
            } catch (const Error&) {
                // Out of step with the server, or cut off from it: the next statement finds a
                // new connection.
                database_.connection_.reset();
            }
        }

        PostgresDatabase& database_;
        int unread_ = 0;
        bool ended_ = false;
    };

    // How large a statement's result was the last time, as far as one hand-on: the next result
    // takes room for as much at once rather than growing into it copy by copy.
    struct Shape {
        int rows = 0;
        std::vector<size_t> textBytes;  // of each column
    };

    // The statements that a connection keeps parsed, and after a few runs planned once for any
    // parameters: the most recently read of them, each by its text and its parameters' types.
    class PreparedStatements {
    public:
        static constexpr qsizetype kKept = 16;

        struct Use {
            QByteArray name;
            bool parse = false;  // not yet prepared
            QByteArray dropped;  // to make room for it
            Shape shape;         // of its last result
        };

        Use use(const QString& statement, const std::vector<Oid>& types) {
            QByteArray key = statement.toUtf8();
            key.append('\0').append(reinterpret_cast<const char*>(types.data()),
                                    qsizetype(types.size() * sizeof(Oid)));
            ++clock_;
            if (const auto found = kept_.find(key); found != kept_.end()) {
                found->lastUse = clock_;
                return {.name = found->name, .shape = found->shape};
            }
            Use use{.name = "pelvar_" + QByteArray::number(++made_), .parse = true};
            if (kept_.size() >= kKept) {
                const auto oldest = std::ranges::min_element(
                    kept_, {}, [](const Kept& kept) { return kept.lastUse; });
                use.dropped = oldest->name;
                kept_.erase(oldest);
            }
            kept_.insert(key, {use.name, clock_});
            return use;
        }
        void remember(const QByteArray& name, Shape shape) {
            const auto kept = std::ranges::find(kept_, name, &Kept::name);
            if (kept != kept_.end())
                kept->shape = std::move(shape);
        }
        void clear() { kept_.clear(); }

    private:
        struct Kept {
            QByteArray name;
            quint64 lastUse = 0;
            Shape shape;
        };
        QHash<QByteArray, Kept> kept_;
        quint64 clock_ = 0;
        quint64 made_ = 0;
    };

    static constexpr qsizetype kCellsToHandOn = 1 << 16;
    // The most text that a column takes room for before its first row.
    static constexpr size_t kMostTextAhead = 1 << 20;

    // With room for as many rows and texts.
    static RowSet emptyLike(const RowSet& rows) {
        RowSet empty;
        for (const ColumnData& column : rows.columns)
            empty.columns.emplace_back(column.info())
                .reserve(rows.rowCount(), std::min(column.textBytes(), kMostTextAhead));
        return empty;
    }

    static Shape shapeOf(const RowSet& rows) {
        Shape shape{.rows = rows.rowCount()};
        for (const ColumnData& column : rows.columns)
            shape.textBytes.push_back(column.textBytes());
        return shape;
    }

    // Room for the rows and texts of a result like the one before, up to one hand-on's worth.
    static void makeRoom(RowSet& rows, const Shape& shape) {
        if (rows.columns.empty() || shape.textBytes.size() != rows.columns.size())
            return;
        const auto most = int(kCellsToHandOn / std::ssize(rows.columns) + 1);
        for (size_t i = 0; i < rows.columns.size(); ++i)
            rows.columns[i].reserve(std::min(shape.rows, most),
                                    std::min(shape.textBytes[i], kMostTextAhead));
    }

    PGconn* handle() const { return connection_.get(); }

    RowSet readOnce(const QString& statement, const ValueList& values, const RowSink& sink) {
        reconnectIfLost();
        const postgres::Parameters parameters(values);
        RowSet rows;
        Pipeline pipeline(*this);
        const std::optional<Setting> setting = unsettled();
        if (setting)
            pipeline.send(setting->statement, setting->values);
        pipeline.send("BEGIN READ ONLY");
        const bool limited = limit_ < kStatementLimit;
        if (limited)
            pipeline.send(timeoutSetting(limit_));
        if (client_)
            pipeline.send(QString("SET LOCAL ROLE ") + kClientRole);
        const PreparedStatements::Use use = prepared_.use(statement, parameters.types);
        if (!use.dropped.isEmpty())
            pipeline.send("DEALLOCATE " + use.dropped);
        if (use.parse)
            pipeline.prepare(use.name, statement, parameters);
        pipeline.execute(use.name, parameters);
        pipeline.send("COMMIT");
        pipeline.sync();

        if (setting)
            pipeline.skip();
        pipeline.skip();
        if (limited)
            pipeline.skip();
        if (client_)
            pipeline.skip();
        if (!use.dropped.isEmpty())
            pipeline.skip();
        if (use.parse)
            pipeline.skip();
        if (!PQsetSingleRowMode(handle()))
            check(nullptr);
        ResultBudget budget(resultLimit_);
        Shape shape = use.shape;
        pipeline.next([&] { collect(rows, budget, shape, sink); });
        pipeline.skip();
        pipeline.end();
        if (setting)
            applied_ = setting;
        prepared_.remember(use.name, std::move(shape));
        return rows;
    }

    // For the transaction that it is sent in.
    static QString timeoutSetting(std::chrono::milliseconds limit) {
        return QString("SET LOCAL statement_timeout = %1").arg(limit.count());
    }

    // The setting wanted, unless the connection has it already.
    std::optional<Setting> unsettled() const {
        if (!wanted_ || wanted_ == applied_)
            return std::nullopt;
        return wanted_;
    }

    // Not in a failed transaction, which takes nothing but its end.
    void settle() {
        const std::optional<Setting> setting = unsettled();
        if (!setting || inRole_ || PQtransactionStatus(handle()) == PQTRANS_INERROR)
            return;
        applied_.reset();
        send(setting->statement, setting->values);
        // Inside a transaction, a rollback would take the setting back.
        const bool lasting = isIdle();
        RowSet none;
        ResultBudget budget(resultLimit_);
        Shape unknown;
        collect(none, budget, unknown);
        if (lasting)
            applied_ = setting;
    }

    void send(const QString& statement, const ValueList& values) {
        reconnectIfLost();
        dispatch(statement, values);
    }

    void dispatch(const QString& statement, const ValueList& values) {
        const postgres::Parameters parameters(values);
        if (!PQsendQueryParams(handle(), statement.toUtf8().constData(), int(values.size()),
                               parameters.types.data(), parameters.pointers.data(),
                               parameters.lengths.data(), parameters.formats.data(), 1))
            check(nullptr);
    }

    void connect() {
        const char* keys[] = {"connect_timeout", "dbname", "client_encoding", nullptr};
        const char* values[] = {"10", address_.constData(), "UTF8", nullptr};
        connection_.reset(PQconnectdbParams(keys, values, 1));
        PQsetNoticeProcessor(
            handle(), [](void*, const char*) {}, nullptr);
        startSession();
    }

    void startSession() {
        applied_.reset();
        prepared_.clear();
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
        if (!connection_)
            return connect();
        if (PQtransactionStatus(handle()) == PQTRANS_IDLE && PQconsumeInput(handle()))
            PQconsumeInput(handle());  // the first read may only get the server's farewell
        if (PQstatus(handle()) == CONNECTION_OK)
            return;
        PQreset(handle());
        startSession();
    }

    // Appends the rows of every result that is pending, and hands them to the sink, when there is
    // one, every so many cells. `shape` is what the result is expected to be, and becomes what
    // it was.
    void collect(RowSet& rows, ResultBudget& budget, Shape& shape, const RowSink& sink = {}) {
        // Whatever happens, the statement's answer must be read to its end, and no further: in
        // pipeline mode the next read would take the next statement's. A result refused half way
        // is cancelled first, or the rest of it would still be read to the end.
        bool failed = false;  // the server says so, and has stopped
        const auto drain = qScopeGuard([&, failures = std::uncaught_exceptions()] {
            if (std::uncaught_exceptions() == failures)
                return;
            if (!failed)
                cancel();
            while (PGresult* unread = PQgetResult(handle()))
                PQclear(unread);
        });
        std::vector<Oid> types;
        std::vector<int> widths;  // of the types whose values all take as many bytes; else 0
        bool handedOn = false;
        lastWritten_ = 0;
        while (const Result result{PQgetResult(handle()), &PQclear}) {
            failed = PQresultStatus(result.get()) == PGRES_FATAL_ERROR;
            check(result.get());
            if (PQresultStatus(result.get()) == PGRES_COMMAND_OK)
                lastWritten_ = QByteArray(PQcmdTuples(result.get())).toLongLong();
            for (int i = int(types.size()); i < PQnfields(result.get()); ++i) {
                types.push_back(PQftype(result.get(), i));
                widths.push_back(postgres::fixedWidth(types.back()));
            }
            const bool first = rows.columns.empty();
            for (int i = int(rows.columns.size()); i < PQnfields(result.get()); ++i)
                rows.columns.emplace_back(describe(result.get(), i));
            if (first)
                makeRoom(rows, shape);
            for (int row = 0; row < PQntuples(result.get()); ++row) {
                qint64 bytes = 0;
                for (int i = 0; ColumnData & column : rows.columns) {
                    if (PQgetisnull(result.get(), row, i)) {
                        column.appendNull();
                    } else {
                        const int width = widths[i];  // a number's or a date's needs no asking
                        const int length = width ? width : PQgetlength(result.get(), row, i);
                        postgres::append(column, types[i],
                                         {PQgetvalue(result.get(), row, i), size_t(length)});
                        bytes += width ? 0 : length;
                    }
                    ++i;
                }
                budget.addRow(std::ssize(rows.columns), bytes);
                if (sink && rows.rowCount() * std::ssize(rows.columns) >= kCellsToHandOn) {
                    if (!std::exchange(handedOn, true))
                        shape = shapeOf(rows);
                    sink(std::exchange(rows, emptyLike(rows)));
                }
            }
        }
        if (!handedOn)
            shape = shapeOf(rows);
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
        failedState_ = state;
        if (!state)
            raise(Failure::Unreachable, QString(PQerrorMessage(handle())).simplified());
        const auto* known = std::ranges::find_if(kFailures, [&](const auto& failure) {
            return std::string_view(state).starts_with(failure.first);
        });
        raise(known == std::end(kFailures) ? Failure::Other : known->second,
              PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> connection_{nullptr, &PQfinish};
    QByteArray address_;
    mutable QByteArray failedState_;  // the SQLSTATE of the last failure
    bool client_ = false;             // while a client's statement runs
    bool inRole_ = false;             // while it runs as the clients' role
    qint64 lastWritten_ = 0;          // by the last statement
    qint64 written_ = 0;              // by the client's
    std::optional<Setting> wanted_;
    std::optional<Setting> applied_;  // known to be in effect on the connection
    PreparedStatements prepared_;
    QHash<Oid, const Table*> tables_;
    const qint64 resultLimit_ = ResultBudget::configuredLimit();
    std::chrono::milliseconds limit_ = kStatementLimit;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const QString& address) {
    return std::make_unique<PostgresDatabase>(address);
}

}  // namespace pelvar::server

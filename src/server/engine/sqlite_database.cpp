// The database as an SQLite file.
#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "server/engine/engines.h"
#include "server/engine/result_budget.h"
#include "server/engine/write_queue.h"
#include "server/statements/reach_views.h"

namespace pelvar::server {
namespace {

using Prepared = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

std::string_view bytesOf(sqlite3_value* value) {
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    return {bytes, size_t(sqlite3_value_bytes(value))};
}

// SQLite's own UPPER and LOWER know no ñ, and write a whole real as "12.0".
template <QString (QString::*change)() const&>
void changeCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    const int kind = sqlite3_value_type(arguments[0]);
    if (kind == SQLITE_NULL)
        return sqlite3_result_null(context);
    const QString text = kind == SQLITE_FLOAT
                             ? formats::plainNumber(sqlite3_value_double(arguments[0]))
                             : QString::fromUtf8(QByteArrayView(bytesOf(arguments[0])));
    const QByteArray result = (text.*change)().toUtf8();
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

bool startsWith(const char* text, const QString& prefix) {
    return text && QLatin1StringView(text).startsWith(prefix, Qt::CaseInsensitive);
}

bool isNamed(const char* text, const char* name) {
    return text && qstricmp(text, name) == 0;
}

// What a client's statement may do, as SQLite resolved it, before it runs. Whatever the view or
// trigger of the connection's own does is allowed; otherwise a client reads a table whose rows are
// confined, or a secret column, only through those, writes only a table that some user may write,
// and reaches no other schema, catalogue, pragma or function of the connection's.
int authorize(int action, const char* first, const char* second, const char* schema,
              const char* source) {
    const QString& ours = sqliteReachPrefix();
    if (startsWith(source, ours))
        return SQLITE_OK;
    if (schema && !isNamed(schema, "main") && !isNamed(schema, "temp"))
        return SQLITE_DENY;
    const auto table = [&]() -> const Table* {
        return first ? findTable(QString(first)) : nullptr;
    };
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_READ: {
        if (startsWith(first, ours))
            return SQLITE_OK;
        const Table* read = table();
        if (!read || confinesRows(*read) || isSecretColumn(*read, QString(second)))
            return SQLITE_DENY;
        return SQLITE_OK;
    }
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        if (startsWith(first, ours))
            return SQLITE_OK;
        const Table* written = table();
        if (!written || confinesRows(*written))
            return SQLITE_DENY;
        const Access access = written->options.access;
        return access == Access::Administrator || access == Access::ByRight ||
                       access == Access::AnyRight
                   ? SQLITE_OK
                   : SQLITE_DENY;
    }
    case SQLITE_FUNCTION:
        return startsWith(second, "pelvar_") || startsWith(second, "sqlite_") ||
                       isNamed(second, "load_extension") || isNamed(second, "fts3_tokenizer")
                   ? SQLITE_DENY
                   : SQLITE_OK;
    default: return SQLITE_DENY;  // pragmas, schemas, transactions and all the rest
    }
}

// Fills one column of a result. A column of a table has its declared type. An expression has no
// type in SQLite, so it takes the narrowest that holds all its values.
class ColumnReader {
public:
    ColumnReader(sqlite3_stmt* statement, int index) : data_(describe(statement, index)) {}

    // Returns the bytes of text that it took.
    qint64 read(sqlite3_value* value) {
        const int kind = sqlite3_value_type(value);
        if (kind == SQLITE_NULL) {
            data_.appendNull();
            return 0;
        }
        if (!declared_)
            widenFor(value, kind);
        switch (data_.info().type) {
        case Type::Int16:
        case Type::Int32: data_.appendInteger(sqlite3_value_int64(value)); return 0;
        case Type::Float: data_.appendReal(sqlite3_value_double(value)); return 0;
        case Type::DateTime: data_.appendDate(dateOf(value)); return 0;
        default: data_.appendBytes(bytesOf(value)); return sqlite3_value_bytes(value);
        }
    }

    ColumnData take() { return std::move(data_); }

private:
    ColumnInfo describe(sqlite3_stmt* statement, int index) {
        const QString name = QString(sqlite3_column_name(statement, index)).toUpper();
        const Table* table = findTable(QString(sqlite3_column_table_name(statement, index)));
        const ColumnInfo* origin =
            table ? table->find(QString(sqlite3_column_origin_name(statement, index))) : nullptr;
        declared_ = origin != nullptr;
        if (origin)
            return {name, origin->type, origin->size, origin->key};
        const ColumnInfo* namesake = findColumn(name);
        return {name, namesake ? namesake->type : Type::Text};
    }

    DateTime dateOf(sqlite3_value* value) const {
        if (const auto date = DateTime::fromIso(bytesOf(value)))
            return *date;
        throw DatabaseError(
            QString("La columna %1 guarda una fecha no válida: '%2'")
                .arg(data_.info().name, QString::fromUtf8(QByteArrayView(bytesOf(value)))));
    }

    void widenFor(sqlite3_value* value, int kind) {
        Type type = kind == SQLITE_INTEGER ? Type::Int32
                    : kind == SQLITE_FLOAT ? Type::Float
                    : kind == SQLITE_BLOB  ? Type::Blob
                    : bytesOf(value).size() == 19 && DateTime::fromIso(bytesOf(value))
                        ? Type::DateTime
                        : Type::Text;
        const Type current = data_.info().type;
        if (std::exchange(seenValue_, true) && type != current)
            type = isNumber(type) && isNumber(current) ? Type::Float : Type::Text;
        if (type == current)
            return;
        ColumnData widened({data_.info().name, type});
        for (int row = 0; row < data_.size(); ++row)
            widened.append(data_.value(row));
        data_ = std::move(widened);
    }

    bool declared_ = false;
    bool seenValue_ = false;
    ColumnData data_;
};

class SqliteDatabase : public Database {
public:
    SqliteDatabase(const QString& path, OpenMode mode) : path_(path) {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(QFile::encodeName(path), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                                               (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0),
                                           nullptr);
        handle_.reset(opened);
        check(status);
        sqlite3_busy_timeout(opened, int(kLockWait.count()));
        sqlite3_progress_handler(opened, 100'000, &SqliteDatabase::isOverdue, this);
        define("upper", &changeCase<&QString::toUpper>);
        define("lower", &changeCase<&QString::toLower>);
        defineReach();
        sqlite3_set_authorizer(opened, &SqliteDatabase::authorizeClient, this);
        run("PRAGMA case_sensitive_like = ON");
        // With a log beside the file, readers never block a save, nor a save them. The mode stays
        // with the file; one that cannot be written keeps the mode that it has. A file being
        // created gets it at its first use, so that a creation that fails leaves it empty.
        if (mode == OpenMode::Existing)
            sqlite3_exec(opened, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }

    ~SqliteDatabase() override {
        if (holdsTurn_)
            writes_->leave();
    }

    Engine engine() const override { return Engine::SQLite; }
    QString name() const override { return QFileInfo(path_).fileName(); }
    QString host() const override { return QSysInfo::machineHostName(); }

    void confine(const Reach* reach) override {
        // Made inside a transaction, they go with its rollback.
        if (reach && !hasReachObjects_) {
            const bool lasting = isIdle();
            for (const QString& object : sqliteReachObjects())
                run(object, {});
            hasReachObjects_ = lasting;
        }
        client_ = reach ? std::optional<Reach>(*reach) : std::nullopt;
    }

    qint64 rowsWritten() const override { return written_; }

    // A kept statement is prepared again when the schema changed, which may want the triggers
    // that a rollback took.
    RowSet run(const QString& statement, const ValueList& values) override {
        try {
            return runOnce(statement, values);
        } catch (const DatabaseError&) {
            if (!client_ || !makeTriggersWanted(lastFailure_))
                throw;
            return runOnce(statement, values);
        }
    }

    RowSet runOnce(const QString& statement, const ValueList& values) {
        writtenThroughViews_ = 0;
        Prepared prepared = kept(statement);
        for (int i = 0; const Value& value : values)
            bind(prepared.get(), ++i, value);
        const auto turn = takeTurnFor(prepared.get(), statement);

        // The columns are known after the first step, which prepares a kept statement again when
        // the tables have changed since.
        bool more = step(prepared.get());
        std::vector<ColumnReader> readers;
        for (int i = 0; i < sqlite3_column_count(prepared.get()); ++i)
            readers.emplace_back(prepared.get(), i);
        ResultBudget budget(resultLimit_);
        for (; more; more = step(prepared.get())) {
            qint64 textBytes = 0;
            for (int i = 0; ColumnReader & reader : readers)
                textBytes += reader.read(sqlite3_column_value(prepared.get(), i++));
            budget.addRow(std::ssize(readers), textBytes);
        }

        written_ = (sqlite3_stmt_readonly(prepared.get()) ? 0 : sqlite3_changes64(handle_.get())) +
                   writtenThroughViews_;
        RowSet rows;
        for (ColumnReader& reader : readers)
            rows.columns.push_back(reader.take());
        keep(statement, std::move(prepared));
        return rows;
    }

    void load(const QString& table, const RowSet& rows) override {
        const QStringList names = rows.names();
        const Prepared insert = prepare("INSERT INTO " + table + " (" + names.join(", ") +
                                        ") VALUES (" + placeholders(names.size()) + ')');
        for (int row = 0; row < rows.rowCount(); ++row) {
            for (int i = 0; const ColumnData& column : rows.columns)
                bind(insert.get(), ++i, column.value(row));
            step(insert.get());
            sqlite3_reset(insert.get());
        }
    }

    bool isIdle() const override { return sqlite3_get_autocommit(handle_.get()) != 0; }
    void queueWrites(std::shared_ptr<WriteQueue> queue) override { writes_ = std::move(queue); }

private:
    // Leaves the queue when the connection is outside a transaction again.
    struct Turn {
        SqliteDatabase* database;
        ~Turn() {
            if (database->holdsTurn_ && database->isIdle()) {
                database->holdsTurn_ = false;
                database->writes_->leave();
            }
        }
    };

    // A statement that writes, or a transaction that is meant to, waits in the queue first.
    Turn takeTurnFor(sqlite3_stmt* prepared, const QString& statement) {
        if (writes_ && !holdsTurn_ &&
            (!sqlite3_stmt_readonly(prepared) || statement.startsWith("BEGIN IMMEDIATE"))) {
            writes_->enter();
            holdsTurn_ = true;
        }
        return {this};
    }

    void limitStatements(std::chrono::milliseconds limit) override { limit_ = limit; }

    static int authorizeClient(void* self, int action, const char* first, const char* second,
                               const char* schema, const char* source) {
        return static_cast<SqliteDatabase*>(self)->client_
                   ? authorize(action, first, second, schema, source)
                   : SQLITE_OK;
    }

    // The request's reach, as the views and triggers of the connection read it.
    void defineReach() {
        const auto reachFunction = [this](
                                       const char* name, int arguments,
                                       void (*function)(sqlite3_context*, int, sqlite3_value**)) {
            // Each but the count is the same throughout one run of a statement, which may work
            // it out once.
            const int flags = qstrcmp(name, "pelvar_written") ? SQLITE_DETERMINISTIC : 0;
            check(sqlite3_create_function(handle_.get(), name, arguments, SQLITE_UTF8 | flags, this,
                                          function, nullptr, nullptr));
        };
        reachFunction("pelvar_every_company", 0,
                      [](sqlite3_context* context, int, sqlite3_value**) {
                          const std::optional<Reach>& reach = self(context)->client_;
                          sqlite3_result_int(context, reach && reach->everyCompany);
                      });
        reachFunction("pelvar_company", 1, [](sqlite3_context* context, int, sqlite3_value** in) {
            const std::optional<Reach>& reach = self(context)->client_;
            sqlite3_result_int(context, reach && (reach->everyCompany ||
                                                  (sqlite3_value_type(in[0]) != SQLITE_NULL &&
                                                   reach->hasCompany(sqlite3_value_int(in[0])))));
        });
        reachFunction("pelvar_user", 0, [](sqlite3_context* context, int, sqlite3_value**) {
            const std::optional<Reach>& reach = self(context)->client_;
            resultText(context, reach ? std::optional(reach->user.toUpper()) : std::nullopt);
        });
        reachFunction("pelvar_own_notes_only", 0,
                      [](sqlite3_context* context, int, sqlite3_value**) {
                          const std::optional<Reach>& reach = self(context)->client_;
                          sqlite3_result_int(context, !reach || reach->ownNotesOnly);
                      });
        // The user and time that a row written by a client's statement carries, as stored. A
        // query has no time, and writes nothing.
        reachFunction("pelvar_writer", 0, [](sqlite3_context* context, int, sqlite3_value**) {
            const std::optional<Reach>& reach = self(context)->client_;
            resultText(context, reach ? std::optional(reach->user) : std::nullopt);
        });
        reachFunction("pelvar_now", 0, [](sqlite3_context* context, int, sqlite3_value**) {
            const std::optional<Reach>& reach = self(context)->client_;
            if (!reach || !reach->writtenAt)
                return sqlite3_result_error(context, "sin la hora de la escritura", -1);
            resultText(context, reach->writtenAt->toIso());
        });
        reachFunction("pelvar_written", 0, [](sqlite3_context* context, int, sqlite3_value**) {
            ++self(context)->writtenThroughViews_;
            sqlite3_result_null(context);
        });
    }

    static void resultText(sqlite3_context* context, const std::optional<QString>& text) {
        if (!text)
            return sqlite3_result_null(context);
        const QByteArray bytes = text->toUtf8();
        sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }

    static SqliteDatabase* self(sqlite3_context* context) {
        return static_cast<SqliteDatabase*>(sqlite3_user_data(context));
    }

    static int isOverdue(void* self) {
        return static_cast<SqliteDatabase*>(self)->deadline_.hasExpired();
    }

    void run(const char* statement) { run(statement, {}); }

    void define(const char* name, void (*function)(sqlite3_context*, int, sqlite3_value**)) {
        check(sqlite3_create_function(handle_.get(), name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                      nullptr, function, nullptr, nullptr));
    }

    // A statement run before on this connection, prepared again only when it is not among the
    // last ones: a client asks the same few again and again. One that failed is not kept.
    Prepared kept(const QString& statement) {
        const bool client = client_.has_value();
        const auto found = std::ranges::find_if(kept_, [&](const Kept& kept) {
            return kept.client == client && kept.text == statement;
        });
        if (found == kept_.end())
            return prepare(statement);
        Prepared prepared = std::move(found->statement);
        kept_.erase(found);
        deadline_.setRemainingTime(limit_);
        return prepared;
    }

    void keep(const QString& statement, Prepared prepared) {
        sqlite3_reset(prepared.get());
        sqlite3_clear_bindings(prepared.get());
        if (kept_.size() >= kKeptStatements)
            kept_.erase(kept_.begin());
        kept_.push_back({statement, client_.has_value(), std::move(prepared)});
    }

    Prepared prepare(const QString& statement) {
        deadline_.setRemainingTime(limit_);
        sqlite3_stmt* prepared = nullptr;
        const QByteArray text = statement.toUtf8();
        int status = sqlite3_prepare_v2(handle_.get(), text, -1, &prepared, nullptr);
        if (status != SQLITE_OK && client_ && makeTriggersWanted(sqlite3_errmsg(handle_.get())))
            status = sqlite3_prepare_v2(handle_.get(), text, -1, &prepared, nullptr);
        check(status);
        return {prepared, &sqlite3_finalize};
    }

    // Of the view that a client's statement could not write through for want of its triggers,
    // as SQLite said. Made inside a transaction, they go with its rollback, and are made again
    // when a statement next wants them.
    bool makeTriggersWanted(const QString& failure) {
        static const QRegularExpression kWanted("^cannot modify (\\w+) because it is a view$");
        const QRegularExpressionMatch wanted = kWanted.match(failure);
        const QStringList triggers =
            wanted.hasMatch() ? sqliteReachTriggers(wanted.capturedView(1)) : QStringList();
        const std::optional<Reach> client = std::exchange(client_, std::nullopt);
        const auto confineAgain = qScopeGuard([&] { client_ = client; });
        for (const QString& trigger : triggers)
            check(sqlite3_exec(handle_.get(), trigger.toUtf8(), nullptr, nullptr, nullptr));
        return !triggers.isEmpty();
    }

    void bind(sqlite3_stmt* statement, int index, const Value& value) {
        using enum Value::Kind;
        if (value.isNull())
            return check(sqlite3_bind_null(statement, index));
        if (value.kind() == Integer)
            return check(sqlite3_bind_int64(statement, index, value.toInt64()));
        if (value.kind() == Real)
            return check(sqlite3_bind_double(statement, index, value.toDouble()));
        const QByteArray bytes =
            value.kind() == DateTime ? value.toDateTime().toIso().toLatin1() : value.toBytes();
        check(value.kind() == Bytes ? sqlite3_bind_blob64(statement, index, bytes.constData(),
                                                          bytes.size(), SQLITE_TRANSIENT)
                                    : sqlite3_bind_text(statement, index, bytes.constData(),
                                                        int(bytes.size()), SQLITE_TRANSIENT));
    }

    bool step(sqlite3_stmt* statement) {
        const int status = sqlite3_step(statement);
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            check(status);
        return status == SQLITE_ROW;
    }

    void check(int status) const {
        if (status == SQLITE_OK)
            return;
        lastFailure_ = sqlite3_errmsg(handle_.get());
        // The names of the connection's own views are no client's to know.
        const QString message =
            QString(sqlite3_errmsg(handle_.get())).remove(sqliteReachPrefix(), Qt::CaseInsensitive);
        const QString subject = message.section(": ", 1);
        switch (sqlite3_extended_errcode(handle_.get())) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE: raise(Failure::DuplicateKey, subject);
        case SQLITE_CONSTRAINT_NOTNULL: raise(Failure::MissingValue, subject);
        case SQLITE_CONSTRAINT_TRIGGER: raise(Failure::OutOfReach, message);
        case SQLITE_CONSTRAINT_CHECK:
            if (subject.startsWith("length("))
                raise(Failure::TextTooLong, subject.mid(7).section(')', 0, 0));
        }
        switch (status) {
        case SQLITE_AUTH: raise(Failure::OutOfReach, message);
        case SQLITE_BUSY: raise(Failure::Locked, message);
        case SQLITE_READONLY: raise(Failure::ReadOnly, message);
        case SQLITE_FULL: raise(Failure::DiskFull, message);
        case SQLITE_INTERRUPT: raise(Failure::TimedOut, message);
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_IOERR: raise(Failure::Unreachable, path_ + " (" + message + ')');
        default: raise(Failure::Other, message);
        }
    }

    QString path_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> handle_{nullptr, &sqlite3_close};
    QDeadlineTimer deadline_;
    std::chrono::milliseconds limit_ = kStatementLimit;
    const qint64 resultLimit_ = ResultBudget::configuredLimit();
    std::shared_ptr<WriteQueue> writes_;
    bool holdsTurn_ = false;
    std::optional<Reach> client_;  // while a client's statement runs
    bool hasReachObjects_ = false;
    qint64 written_ = 0;
    qint64 writtenThroughViews_ = 0;
    mutable QString lastFailure_;  // as SQLite said it
    struct Kept {
        QString text;
        bool client = false;  // prepared for a client's statement, as the authorizer let it
        Prepared statement;
    };
    static constexpr size_t kKeptStatements = 16;
    std::vector<Kept> kept_;  // the one run last at the end; finalized before the connection
};

}  // namespace

std::unique_ptr<Database> openSqlite(const QString& path, OpenMode mode) {
    // SQLite's count of its memory takes one lock for every allocation of every connection, which
    // would keep many readers in single file. It can only be turned off before the first use.
    [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    const QFileInfo file(path);
    if (mode == OpenMode::Create)
        QDir().mkpath(file.absolutePath());
    else if (!file.exists())
        throw Error("No existe la base de datos " + path +
                    ". Créela con «pelvar-server init» o «pelvar-server demo».");
    return std::make_unique<SqliteDatabase>(file.absoluteFilePath(), mode);
}

}  // namespace pelvar::server

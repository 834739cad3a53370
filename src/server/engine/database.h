// One connection to SQLite or PostgreSQL. A statement that the engine refuses throws
// DatabaseError; a database that is locked, read-only or out of reach throws a plain Error.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "server/schema/schema.h"

namespace pelvar::server {

class WriteQueue;
struct Reach;

enum class Engine { SQLite, PostgreSQL };

class Database {
public:
    static constexpr std::chrono::milliseconds kLockWait{5'000};
    static constexpr std::chrono::milliseconds kStatementLimit{120'000};

    virtual ~Database() = default;

    virtual Engine engine() const = 0;
    virtual QString name() const = 0;
    virtual QString host() const = 0;

    // One statement in the engine's own SQL, with the parameters $1, $2… in order of appearance.
    virtual RowSet run(const QString& statement, const ValueList& values = {}) = 0;
    // Takes the rows that a read has so far, while it reads the rest.
    using RowSink = std::function<void(RowSet rows)>;

    // A query that only reads. On PostgreSQL it can neither write nor lock rows, so that it cannot
    // hold up anyone's save; on SQLite, in WAL mode, no read does. An engine may hand rows to the
    // sink as it reads them, each once and in order; what it returns is the rest.
    virtual RowSet read(const QString& statement, const ValueList& values,
                        const RowSink& /*sink*/ = {}) {
        return run(statement, values);
    }
    // A statement that sets up the connection for those after it, and reads nothing. An engine
    // may hold it back until the next statement, and send it with that one or not at all when
    // the connection already has it.
    virtual void configure(const QString& statement, const ValueList& values) {
        run(statement, values);
    }
    // The statements that follow are a client's, until given null: the engine itself keeps them
    // to what the reach lets the user see and change, whatever they name.
    virtual void confine(const Reach* reach) = 0;
    // The rows that the last statement inserted, changed or deleted.
    virtual qint64 rowsWritten() const = 0;

    // Inserts many rows at once, into the columns of their names.
    virtual void load(const QString& table, const RowSet& rows) = 0;

    // Until it is called again, each statement is cancelled past that time, which throws
    // EngineFailure. kStatementLimit is the longest, and the first.
    virtual void limitStatements(std::chrono::milliseconds /*limit*/) {}

    // Outside any transaction, so that another request may have it.
    virtual bool isIdle() const = 0;
    // Writes of this connection wait their turn behind those of the others that share the queue.
    virtual void queueWrites(std::shared_ptr<WriteQueue>) {}

    // The first column of the first row; null when there is none.
    Value scalar(const QString& statement, const ValueList& values = {});
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& database_;
    bool open_ = true;
};

// A client's statements on the connection, for as long as it lasts.
class Confined {
public:
    Confined(Database& database, const Reach& reach) : database_(database) {
        database.confine(&reach);
    }
    Confined(const Confined&) = delete;
    Confined& operator=(const Confined&) = delete;
    ~Confined() { database_.confine(nullptr); }

private:
    Database& database_;
};

// PELVAR_DATABASE, or else pelvar.db in the suite's home.
QString configuredDatabase();

enum class OpenMode { Existing, Create };

// The address is a postgresql:// one, or else the path of an SQLite file.
Engine engineOf(const QString& address);
std::unique_ptr<Database> openDatabase(const QString& address, OpenMode mode = OpenMode::Existing);

// Creates every table, and the views that keep to a request's reach. Refuses a database that
// already has a table.
void createSchema(Database& database);

// Creates the table of the schema unless the database, made before it, has it.
void addMissingTable(Database& database, const QString& name);

// "$first, …", so many of them.
QString placeholders(qsizetype count, qsizetype first = 1);

}  // namespace pelvar::server

// What a client sees of the application server: providers that fetch and apply rows, and methods
// called by name. A failure of a call itself is thrown, as a DatabaseError when the database
// refused the statement.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

#include "platform/core/text.h"
#include "platform/remote/row_set.h"

namespace pelvar {

// Runs whatever statement the client gives as its command text.
inline constexpr char kGenericProvider[] = "DtsPTemporal";

struct NamedValue {
    QString name;
    Value value;
};

using NamedValues = std::vector<NamedValue>;

// The first value of that name, in any letter case; null when there is none.
inline const Value* findValue(const NamedValues& values, QStringView name) {
    for (const NamedValue& named : values)
        if (sameName(named.name, name))
            return &named.value;
    return nullptr;
}

struct Query {
    QString provider;
    QString commandText;  // when empty, the provider's own statement
    NamedValues parameters;
};

enum class UpdateKind : quint8 { Insert, Modify, Delete };

// One row to write, with every column that the data set fetched. Those that the table lacks are
// ignored. A modify or delete holds only while the stored row still equals `before`, blobs aside.
struct RowChange {
    struct Column {
        QString name;
        Value before;  // null in an insert
        Value after;   // null in a delete
    };

    UpdateKind kind = UpdateKind::Modify;
    QString provider;
    QString commandText;
    QString table;  // when empty, the provider's table or the first one of the command text
    std::vector<Column> columns;
};

// A statement without a result, with the values of its distinct parameters in order.
struct Command {
    QString text;
    ValueList values;
    QString failurePrefix;  // put before the server's message when it fails
};

using Change = std::variant<RowChange, Command>;

struct Refusal {
    enum class Reason : quint8 { Rejected, RowChanged, RowDeleted };

    int index = 0;  // of the change that was refused
    Reason reason = Reason::Rejected;
    QString message;
    NamedValues currentRow;  // for RowChanged: the row as it is now
};

struct ApplyResult {
    std::optional<Refusal> refusal;
    // Per change, the values that the server gave to columns of an inserted row.
    std::vector<NamedValues> assigned;
};

struct MethodResult {
    static constexpr int kFailed = 1;

    int status = 0;
    ValueList out;
    QString error;

    bool failed() const { return status == kFailed; }
};

class AppServer {
public:
    virtual ~AppServer() = default;

    virtual RowSet fetch(const Query& query) = 0;
    // Applies the changes in order, in one transaction: all of them, or none and a refusal.
    virtual ApplyResult apply(const std::vector<Change>& changes) = 0;
    // The arguments of a method travel as one flat list, in their order.
    virtual MethodResult call(const QString& method, const ValueList& in) = 0;

    // The longest that each later request may wait for an answer; returns the earlier limit. A
    // server in this process answers in its own time, and keeps none.
    virtual std::chrono::seconds setPatience(std::chrono::seconds patience) { return patience; }
    // Where the requests go, as "https://host:port"; empty for a server in this process.
    virtual QString address() const { return {}; }
};

// The entry of a server library that creates a server, which the caller then owns.
inline constexpr char kServerFactoryEntry[] = "CreateAppServer";
using ServerFactory = AppServer*();

// The server of that library, in this process.
std::unique_ptr<AppServer> loadLocalServer(const QString& libraryName);

// The server that listens at "host[:port]". Throws when nothing answers there.
std::unique_ptr<AppServer> connectRemoteServer(const QString& address);

}  // namespace pelvar

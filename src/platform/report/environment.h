// Everything outside its template that a report can reach: the rows, values and functions that its
// owner gives it.
#pragma once

#include <QHash>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "platform/remote/app_server.h"

namespace pelvar::report {

// Rows with a cursor, which starts on the first. Without rows every value is null.
class Rows {
public:
    struct Column {
        QString name;
        QString format;  // used by an item that has none
        Type type = Type::Text;
        QString label;
    };

    virtual ~Rows() = default;

    virtual std::vector<Column> columns() const = 0;
    virtual int count() const = 0;
    virtual void moveTo(int row) = 0;
    virtual Value value(int column) const = 0;
};

// Where the queries of a template run.
class QueryServer {
public:
    virtual ~QueryServer() = default;

    // What the designer calls a query, and the server it says that it runs on.
    virtual QString queryDescription() const = 0;
    virtual QString serverName() const = 0;
    virtual std::unique_ptr<Rows> open(const QString& sql, const NamedValues& parameters) = 0;
};

// Expressions may write its name in any letter case.
struct Function {
    QString name;
    QString declaration;
    QString category;
    QString description;
    std::function<Value(const ValueList&)> call;
};

struct Environment {
    // Each is called once per run, and its rows are released when the run ends.
    std::map<QString, std::function<std::unique_ptr<Rows>()>> dataSets;
    // A variable of the template that is not here is null.
    QHash<QString, Value> variables;
    std::vector<Function> functions;
    QueryServer* queryServer = nullptr;
    // An expression or a script function that takes longer is taken never to end.
    std::chrono::milliseconds scriptTimeLimit = std::chrono::seconds(10);
};

}  // namespace pelvar::report

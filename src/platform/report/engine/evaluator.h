// The values of one run of a report: its data sets, variables, expressions, sums and script.
//
// Expressions are JavaScript. They see DataSet.FIELD, the variables, the owner's functions, PAGE#,
// DATE, TIME, SUM(term) and COUNT(). The script also sees every band and item by its name, with
// the properties of properties.h, and may change a query's SQL and Open() it again.
#pragma once

#include <QHash>

#include "platform/core/error.h"
#include "platform/report/engine/sandbox.h"
#include "platform/report/environment.h"
#include "platform/report/template.h"

namespace pelvar::report {

inline Error errorIn(const QString& objectName, const QString& reason) {
    return Error(QString("Error en el reporte, en %1: %2").arg(objectName, reason));
}

// Runs the work; an error in it is thrown again with the name of the object at fault.
template <class Work>
auto onBehalfOf(const QString& objectName, Work work) {
    try {
        return work();
    } catch (const Error& error) {
        throw errorIn(objectName, error.message());
    }
}

class Evaluator {
public:
    struct Content {
        Value value;
        QString format;
    };

    // Opens the data sets and runs the top level of the script. The template must be the run's own
    // copy, since the script changes it.
    Evaluator(Template& design, const Environment& environment);

    Rows& rows(const QString& dataSet) { return *source(dataSet).rows; }
    void setPageNumber(int number) { sandbox_->define("PAGE", Value(number)); }

    void beforePrint(const Object& object);
    // The expression may stand in brackets. An empty one is null.
    Value evaluate(const QString& expression);
    Content contentOf(const Item& item);

    // A sum covers the rows of the nearest data band above it, since its own band was last printed.
    void addRowToSums(const Band& dataBand);
    void resetSums(const Band& band);

private:
    struct Source {
        std::unique_ptr<Rows> rows;
        std::vector<Rows::Column> columns;
        QHash<QString, int> columnByName;  // as the template spells them
    };

    struct Sum {
        const Band* band;
        const Band* dataBand;
        QString owner;
        QString term;
        long double total = 0;
    };

    using Compiled = std::function<Content()>;

    void defineVariables(const Template& design);
    void defineDataSet(const QString& name, QueryDefinition* query);
    template <class Owner>
    void defineObject(Owner& owner);
    void defineFunctionsUsedIn(const QString& code);
    void collectSums(Template& design);

    void attach(const QString& name, std::unique_ptr<Rows> rows);
    void open(const QueryDefinition& query);
    Source& source(const QString& dataSet);
    Content field(const QString& dataSet, const QString& name);
    Compiled compileExpression(QString expression);
    std::vector<Compiled> compileText(const QString& text);

    const Environment& environment_;
    std::unique_ptr<Sandbox> sandbox_;
    std::map<QString, Source> sources_;
    std::vector<Sum> sums_;
    QHash<const Object*, Sandbox::Function> handlers_;
    std::map<QString, Compiled> expressions_;
    std::map<QString, std::vector<Compiled>> texts_;
};

}  // namespace pelvar::report

/*
 * Turns a template's fields, expressions, aggregates and script into the values that get printed.
 * Building an Evaluator defines the variables, data sets, bands and items in the sandbox, opens
 * the queries and then runs the script, whose before-print functions are kept by object address.
 * Texts and expressions are compiled once and cached by their spelling; a bare field goes straight
 * to the open rows, the rest through the sandbox. Current rows, sums and page number are shared
 * state that the caller moves on between evaluations. The template and the environment are not
 * copied and must outlive the object.
 */
#include "platform/report/engine/evaluator.h"

#include <QRegularExpression>

#include "platform/core/formats.h"
#include "platform/core/text.h"
#include "platform/report/document.h"
#include "platform/report/engine/text_parts.h"
#include "platform/report/properties.h"

namespace pelvar::report {
namespace {

// What the script wrote, as a text: a number as the script writes it, with a decimal point, so
// that one put into a statement reads as the number; a date in the user's format.
QString textOf(const Sandbox::Member& value) {
    if (const bool* truth = std::get_if<bool>(&value))
        return *truth ? "true" : "false";
    const Value* plain = std::get_if<Value>(&value);
    if (plain && plain->isNumber())
        return formats::plainNumber(plain->toDouble());
    // A Function is neither a truth value nor a Value, so it ends here as an empty text.
    return plain ? plain->toString() : QString();
}

}  // namespace

// The order matters. Data sets, bands and items are defined before a query opens, since a
// parameter may name them; the queries open before the script runs, so its top level can already
// read rows; the handlers are looked up last, because the script's functions exist once it has
// run.
Evaluator::Evaluator(Template& design, const Environment& environment)
    : environment_(environment), sandbox_(Sandbox::create(environment.scriptTimeLimit)) {
    defineVariables(design);
    collectSums(design);
    for (const auto& [name, openRows] : environment.dataSets) {
        attach(name, onBehalfOf(name, openRows));
        defineDataSet(name, nullptr);
    }
    for (QueryDefinition& query : design.queries)
        defineDataSet(query.name, &query);

    std::vector<const Object*> objects;
    for (Band& band : design.bands) {
        defineObject(band);
        objects.push_back(&band);
        for (Item& item : band.items) {
            defineObject(item);
            objects.push_back(&item);
        }
    }

    // In order, so that a parameter can take its value from an earlier query.
    for (const QueryDefinition& query : design.queries)
        if (!query.sql.trimmed().isEmpty())
            onBehalfOf(query.name, [&] { open(query); });

    defineFunctionsUsedIn(design.script);
    onBehalfOf("el script", [&] { sandbox_->run(design.script); });
    for (const Object* object : objects)
        if (const auto handler = sandbox_->function(object->name + "OnBeforePrint"))
            handlers_.insert(object, *handler);
}

void Evaluator::defineVariables(const Template& design) {
    const DateTime now = DateTime::now();
    sandbox_->define("DATE", Value(now.withoutTime()));
    sandbox_->define("TIME", Value(now.time().toString(Qt::ISODate)));
    setPageNumber(1);
    for (const Variable& variable : design.variables)
        sandbox_->define(variable.name, environment_.variables[variable.name]);
}

// A null query marks a data set of the environment, which has neither Open nor SQL and refuses
// writes. For a query those two names are answered before the columns, so a column spelled just so
// is hidden from the script.
void Evaluator::defineDataSet(const QString& name, QueryDefinition* query) {
    const Sandbox::Function reopen = sandbox_->newFunction([this, query](const ValueList&) {
        open(*query);
        return Value();
    });
    const auto get = [=, this](const QString& member) -> Sandbox::Member {
        if (query && member == "Open")
            return reopen;
        if (query && member == "SQL")
            return Value(query->sql);
        return field(name, member).value;
    };
    const auto set = [=](const QString& member, const Sandbox::Member& value) {
        if (!query || member != "SQL")
            throw Error(QString("%1.%2 es de solo lectura.").arg(name, member));
        // New SQL fetches nothing by itself; the old rows stay until Open(). The parameters are
        // matched now, so that Open() evaluates those of the new text.
        query->sql = textOf(value);
        query->matchParametersToSql();
    };
    sandbox_->defineObject(name, get, set);
}

// Properties cross as a truth value, a number or, for the other types, a text. The accessors keep
// a reference to the owner, so bands and items must not move in their vectors while the sandbox
// lives.
template <class Owner>
void Evaluator::defineObject(Owner& owner) {
    const auto get = [&owner](const QString& name) -> Sandbox::Member {
        const QVariant value = propertyNamed<Owner>(name).get(owner);
        switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool();
        case QMetaType::Int:
        case QMetaType::Double: return Value(value.toDouble());
        default: return Value(value.toString());
        }
    };
    const auto set = [&owner](const QString& name, const Sandbox::Member& value) {
        const bool* truth = std::get_if<bool>(&value);
        const Value* plain = std::get_if<Value>(&value);
        propertyNamed<Owner>(name).set(owner, truth ? QVariant(*truth)
                                              : plain && plain->isNumber()
                                                  ? QVariant(plain->toDouble())
                                                  : QVariant(textOf(value)));
    };
    sandbox_->defineObject(owner.name, get, set);
}

// JavaScript minds letter case, so each spelling that the code uses gets its own definition.
void Evaluator::defineFunctionsUsedIn(const QString& code) {
    // The search goes on one character after each hit, so "IVA(a) + iva(b)" defines both IVA and
    // iva for one function. A hit inside a longer word defines a name too, which may go unused.
    for (const Function& function : environment_.functions)
        for (qsizetype at = 0; (at = code.indexOf(function.name, at, Qt::CaseInsensitive)) >= 0;
             ++at)
            sandbox_->define(code.sliced(at, function.name.size()),
                             sandbox_->newFunction([&function](const ValueList& arguments) {
                                 return function.call(arguments);
                             }));
}

// Replaces the aggregates in the texts with calls by number: the first becomes $sum(0), and its
// term goes to sums_[0]. The total is read when the call runs, so a compiled text stays valid
// while the total grows. The script runs later and sees the replaced texts.
void Evaluator::collectSums(Template& design) {
    sandbox_->define("$sum", sandbox_->newFunction([this](const ValueList& in) {
        return Value(double(sums_.at(size_t(in.at(0).toInt64())).total));
    }));
    const Band* dataBand = nullptr;
    for (Band& band : design.bands) {
        for (Item& item : band.items)
            item.text = replaceAggregates(item.text, [&](const QString& term) {
                // Relies on the order of BandKind: kinds up to Data are refused, as is a band with
                // no data band above it.
                if (!dataBand || band.kind <= BandKind::Data)
                    throw errorIn(item.name, "SUM y COUNT solo valen en un pie o en el resumen.");
                sums_.push_back({&band, dataBand, item.name, term});
                return QString("$sum(%1)").arg(sums_.size() - 1);
            });
        if (band.kind == BandKind::Data)
            dataBand = &band;
    }
}

// Evaluates the terms on the row where the data set stands, so it must be called once per row,
// before the rows move on.
void Evaluator::addRowToSums(const Band& dataBand) {
    for (Sum& sum : sums_)
        if (sum.dataBand == &dataBand)
            sum.total += onBehalfOf(sum.owner, [&] { return evaluate(sum.term).toDouble(); });
}

void Evaluator::resetSums(const Band& band) {
    for (Sum& sum : sums_)
        if (sum.band == &band)
            sum.total = 0;
}

// Replaces the whole Source, so a query opened again also drops the column positions cached for
// its earlier result. The columns are read first, while rows still holds the pointer.
void Evaluator::attach(const QString& name, std::unique_ptr<Rows> rows) {
    std::vector<Rows::Column> columns = rows->columns();
    sources_[name] = {std::move(rows), std::move(columns)};
}

// Parameters are evaluated anew at each opening, on the current rows of the data sets already
// open. If one fails, or the server does, the earlier rows stay attached, since attach comes last.
void Evaluator::open(const QueryDefinition& query) {
    if (!environment_.queryServer)
        throw Error("La consulta no tiene un servidor asignado.");
    NamedValues values;
    for (const QueryParameter& parameter : query.parameters)
        values.push_back(
            {parameter.name, evaluate(parameter.expression).convertedTo(parameter.type)});
    attach(query.name, environment_.queryServer->open(query.sql, values));
}

Evaluator::Source& Evaluator::source(const QString& dataSet) {
    const auto found = sources_.find(dataSet);
    if (found == sources_.end())
        throw Error(
            QString("No existe el conjunto de datos '%1', o no está abierto.").arg(dataSet));
    return found->second;
}

// Searches the columns once per spelling of a name and keeps the position found. Where two columns
// match, the first wins.
Evaluator::Content Evaluator::field(const QString& dataSet, const QString& name) {
    Source& from = source(dataSet);
    auto known = from.columnByName.constFind(name);
    if (known == from.columnByName.cend()) {
        const auto column = std::ranges::find_if(
            from.columns, [&](const Rows::Column& one) { return sameName(one.name, name); });
        if (column == from.columns.end())
            throw Error(QString("%1 no tiene el campo %2.").arg(dataSet, name));
        known = from.columnByName.insert(name, int(column - from.columns.begin()));
    }
    const Rows::Column& column = from.columns[*known];
    const Value value = from.rows->value(*known);
    return {isText(column.type) ? Value(value.toString().trimmed()) : value, column.format};
}

void Evaluator::beforePrint(const Object& object) {
    if (const auto handler = handlers_.constFind(&object); handler != handlers_.cend())
        onBehalfOf(object.name, [&] { sandbox_->call(*handler); });
}

Evaluator::Compiled Evaluator::compileExpression(QString expression) {
    if (expression.trimmed().isEmpty())
        return [] { return Content(); };

    // Most expressions are a bare field, which needs no script engine and keeps its format.
    static const QRegularExpression bareField(R"(^\s*(\w+)\.(\w+)\s*$)");
    // The name is tested against the data sets open at this moment; a dotted name of another
    // object goes on to the script engine. The closure looks the data set up at each call, so it
    // still works after the query is opened again.
    if (const auto match = bareField.match(expression); sources_.contains(match.captured(1)))
        return [this, dataSet = match.captured(1), name = match.captured(2)] {
            return field(dataSet, name);
        };

    defineFunctionsUsedIn(expression);
    // A JavaScript name cannot end in #, so PAGE# is read as the variable PAGE that setPageNumber
    // defines.
    return [this, function = sandbox_->compile(expression.replace("PAGE#", "PAGE"))] {
        return Content{sandbox_->call(function)};
    };
}

Value Evaluator::evaluate(const QString& expression) {
    // The map keeps this reference valid when the call below adds entries, as happens if it opens
    // a query with parameters. An entry whose compilation threw stays empty and is tried again the
    // next time.
    Compiled& compiled = expressions_[expression];
    if (!compiled) {
        // [V.TOTAL] is a single part and loses its brackets; names[0] splits in two, so it is
        // compiled whole with its index.
        const std::vector<TextPart> parts = splitText(expression.trimmed());
        compiled = compileExpression(parts.size() == 1 ? parts.front().text : expression);
    }
    return compiled().value;
}

// The first source that applies wins: the data field, then the picture, then the text. For fields
// and expressions, the item's own format replaces the one that comes with the value.
Evaluator::Content Evaluator::contentOf(const Item& item) {
    const auto inItemFormat = [&](Content content) {
        if (!item.format.isEmpty())
            content.format = item.format;
        return content;
    };
    if (!item.dataField.isEmpty())
        return inItemFormat(field(item.dataSet, item.dataField));
    if (item.kind == ItemKind::Picture)
        return {Value::fromBytes(item.picture)};
    if (!item.text.contains('['))
        return {item.text};

    // Keyed by the text itself, so a text that the script changes is compiled anew.
    std::vector<Compiled>& parts = texts_[item.text];
    if (parts.empty())
        parts = compileText(item.text);
    if (parts.size() == 1)  // stays a number or a date
        return inItemFormat(parts.front()());
    // Several parts can only be joined as text, so "Total: [V.TOTAL]" has its number formatted
    // here, and the result carries no format.
    QString text;
    for (const Compiled& part : parts) {
        const Content content = inItemFormat(part());
        text += formatted(content.value, content.format);
    }
    return {text};
}

std::vector<Evaluator::Compiled> Evaluator::compileText(const QString& text) {
    std::vector<Compiled> parts;
    for (const TextPart& part : splitText(text))
        parts.push_back(part.isExpression ? compileExpression(part.text)
                                          : [part] { return Content{part.text}; });
    return parts;
}

}  // namespace pelvar::report

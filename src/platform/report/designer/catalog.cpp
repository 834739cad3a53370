/*
 * Collects the names a template can refer to and shows them in a tree, where each entry under a
 * heading holds an item ready to be added to the draft. Columns of the environment's data sets are
 * asked for at each call, while those of queries come from a store that readColumns fills. The
 * tree is rebuilt when the catalog reports a change or the draft's list of data sets differs from
 * the one shown.
 */
#include "platform/report/designer/catalog.h"

#include "platform/report/engine/evaluator.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

constexpr QRectF kNewItem(0, 0, 96, 15);

constexpr const char* kBuiltIn[][2] = {{"Página", "[PAGE#]"},
                                       {"Fecha", "[DATE]"},
                                       {"Hora", "[TIME]"},
                                       {"Suma", "[SUM(0)]"},
                                       {"Cantidad de filas", "[COUNT()]"}};

}  // namespace

QStringList Catalog::dataSets() const {
    QStringList names;
    for (const auto& [name, open] : environment_.dataSets)
        names << name;
    for (const QueryDefinition& query : draft_.design().queries)
        names << query.name;
    return names;
}

std::vector<Rows::Column> Catalog::columnsOf(const QString& dataSet) const {
    // The environment comes first, so its data set hides a query of the same name.
    if (const auto given = environment_.dataSets.find(dataSet);
        given != environment_.dataSets.end())
        return given->second()->columns();
    // Columns are kept by SQL text: a query whose text was edited has none until it is read again,
    // and queries with equal text share them.
    for (const QueryDefinition& query : draft_.design().queries)
        if (query.name == dataSet && columnsBySql_.contains(query.sql))
            return columnsBySql_.at(query.sql);
    return {};
}

QStringList Catalog::fieldsOf(const QString& dataSet) const {
    QStringList names;
    for (const Rows::Column& column : columnsOf(dataSet))
        names << column.name;
    return names;
}

QStringList Catalog::qualifiedFields() const {
    QStringList names;
    for (const QString& dataSet : dataSets())
        for (const QString& field : fieldsOf(dataSet))
            names << dataSet + '.' + field;
    return names;
}

void Catalog::readColumns(const QueryDefinition& query) {
    NamedValues parameters;
    for (const QueryParameter& parameter : query.parameters)
        parameters.push_back({parameter.name});
    // The right side is evaluated first, so a query that throws stores nothing, leaves earlier
    // columns as they were and sends no onChange. The environment must have a query server.
    columnsBySql_[query.sql] = onBehalfOf(query.name, [&] {
        return environment_.queryServer->open(query.sql, parameters)->columns();
    });
    onChange();
}

CatalogTree::CatalogTree(Draft& draft, Catalog& catalog) : draft_(draft), catalog_(catalog) {
    setObjectName("ArbolDatos");
    setHeaderHidden(true);
    setIndentation(12);
    setToolTip("Doble clic agrega el dato a la banda seleccionada");
    onSignal(this, &QTreeWidget::activated, [this] {
        // Headings have no item and are passed over here, whereas addCurrentEntry, called
        // directly, raises an error for them.
        if (items_.contains(currentItem()))
            addCurrentEntry();
    });
    catalog.onChange.add(this, [this] { fill(); });
    draft.onChange.add(this, [this] {
        // The draft reports other edits too; comparing the names avoids a rebuild for each.
        if (catalog_.dataSets() != shownDataSets_)
            fill();
    });
    fill();
}

void CatalogTree::addCurrentEntry() {
    if (!items_.contains(currentItem()))
        throw Error("Seleccione primero un campo en la lista de datos.");
    draft_.addItem(items_.at(currentItem()));
}

void CatalogTree::fill() {
    clear();
    // The keys point to the entries just deleted, so both must be emptied together.
    items_.clear();
    const auto group = [this](const QString& caption) {
        // Only top-level entries are searched, so equal captions share one heading, even a data
        // set and a category.
        const QList<QTreeWidgetItem*> found = findItems(caption.trimmed(), Qt::MatchExactly);
        return found.isEmpty() ? new QTreeWidgetItem(this, {caption.trimmed()}) : found.first();
    };

    shownDataSets_ = catalog_.dataSets();
    for (const QString& dataSet : shownDataSets_) {
        QTreeWidgetItem* fields = group(dataSet);
        for (const Rows::Column& column : catalog_.columnsOf(dataSet)) {
            Item item = fieldItem(dataSet, column.name, kNewItem);
            item.kind = column.type == Type::Blob ? ItemKind::Picture : ItemKind::Text;
            addEntry(fields, column.name, item, column.label);
        }
    }
    for (const Variable& variable : draft_.design().variables)
        addEntry(group(variable.category), variable.name,
                 textItem('[' + variable.name + ']', kNewItem));
    for (const auto& [caption, text] : kBuiltIn)
        addEntry(group("Sistema"), caption, textItem(text, kNewItem), text);
    // A function is offered as a call with 0 as a placeholder argument, such as [NAME(0)].
    for (const Function& function : catalog_.environment().functions)
        addEntry(group(function.category), function.name,
                 textItem('[' + function.name + "(0)]", kNewItem),
                 function.declaration + '\n' + function.description);
}

void CatalogTree::addEntry(QTreeWidgetItem* group, const QString& caption, Item item,
                           const QString& hint) {
    auto* entry = new QTreeWidgetItem(group, {caption});
    entry->setToolTip(0, hint);
    items_[entry] = std::move(item);
}

}  // namespace pelvar::report

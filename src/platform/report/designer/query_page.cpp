/*
 * Shows the template's queries in a list and edits the selected one beside it, with a table row
 * for each parameter. Row n of the list stands for query n of the design, and refresh() restores
 * that match after every draft change. Edits go from an editor through changeQuery() to the draft,
 * whose onChange calls refresh(), which hands the selected query to all refreshers_. Parameter
 * rows and their refreshers are added when first needed and then reused for other queries.
 */
#include "platform/report/designer/query_page.h"

#include <QFontDatabase>
#include <QHeaderView>

#include "platform/report/tools.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {

QueryPage::QueryPage(Draft& draft, Catalog& catalog)
    : draft_(draft),
      list_(named("LstConsultas", new QListWidget)),
      parameters_(named("TblParametros", new QTableWidget(0, 2))) {
    const QueryServer& server = *catalog.environment().queryServer;
    parameters_->setHorizontalHeaderLabels({"Tipo", "Expresión"});
    parameters_->horizontalHeader()->setDefaultSectionSize(150);
    parameters_->horizontalHeader()->setStretchLastSection(true);
    parameters_->setTabKeyNavigation(false);
    QWidget* name = addEditor("Name");
    QWidget* sql = addEditor("SQL");
    sql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The button lies inside details_, which refresh() disables when no query is selected, so
    // query() is not null on a click.
    auto* readFields = pushButton("BtnLeerCampos", "&Leer campos", "dbn_REFRESCAR", [&] {
        const ScopedCursor hourglass;
        catalog.readColumns(*query());
    });

    details_ = panel("PnlConsulta",
                     tight(column({row({"&Nombre", grow(name), "Servidor:",
                                        label("LblServidor", server.serverName()), readFields}),
                                   "&SQL (los parámetros se escriben :NOMBRE)", grow(sql, 3),
                                   "Pará&metros", grow(parameters_, 2)}),
                           6));
    setLayout(row({grow(column({row({tool("BtnAgregarConsulta", "agregar", "Agregar",
                                          server.queryDescription(), [this] { addQuery(); }),
                                     tool("BtnQuitarConsulta", "quitar", "Quitar",
                                          "Quitar la Consulta", [this] { removeQuery(); }),
                                     stretch}),
                                list_})),
                   grow(details_, 3)}));

    onSignal(list_, &QListWidget::currentRowChanged, [this] { refresh(); });
    draft.onChange.add(this, [this] { refresh(); });
    refresh();
}

// The pointer leads into the draft's current design and must not be kept across a change, which
// replaces that design.
const QueryDefinition* QueryPage::query() const {
    return list_->currentRow() < 0 ? nullptr : &draft_.design().queries.at(list_->currentRow());
}

QWidget* QueryPage::addEditor(const QString& propertyName) {
    const auto& property = propertyNamed<QueryDefinition>(propertyName);
    const PropertyEditor editor = editorFor(property, QString(), [&](const QVariant& value) {
        changeQuery([&](QueryDefinition& query) { property.set(query, value); }, property.name);
    });
    refreshers_.push_back(
        [=, &property](const QueryDefinition& query) { editor.show(property.get(query)); });
    return named("Query" + property.name, editor.widget);
}

// The editors and refreshers of a row are bound to its index for good. Rows must therefore be
// added in order and stay where they are.
void QueryPage::addParameterRow(int index) {
    parameters_->insertRow(index);
    parameters_->setVerticalHeaderItem(index, new QTableWidgetItem);
    for (int column = 0; const char* name : {"DataType", "Expression"}) {
        const auto& property = propertyNamed<QueryParameter>(name);
        const PropertyEditor editor =
            editorFor(property, property.get({}), [=, this, &property](const QVariant& value) {
                // The empty topic makes each parameter edit an undo step of its own, unlike those
                // of addEditor().
                changeQuery(
                    [&](QueryDefinition& query) {
                        property.set(query.parameters.at(index), value);
                    },
                    {});
            });
        parameters_->setCellWidget(index, column++, editor.widget);
        refreshers_.push_back([=, &property](const QueryDefinition& query) {
            // The row may be a spare one, left from a query with more parameters.
            if (index < std::ssize(query.parameters))
                editor.show(property.get(query.parameters[index]));
        });
    }
}

void QueryPage::changeQuery(const std::function<void(QueryDefinition&)>& work,
                            const QString& topic) {
    if (!query())
        return;
    // Also runs when the draft refuses the change, so that the editors return to the stored
    // values.
    const auto showWhatHolds = qScopeGuard([this] { refresh(); });
    draft_.change(
        [&](Template& design) {
            QueryDefinition& changed = design.queries.at(list_->currentRow());
            work(changed);
            // Done within the same change, so an edit of the SQL and its effect on the parameters
            // are undone together.
            changed.matchParametersToSql();
        },
        topic);
}

void QueryPage::addQuery() {
    draft_.change(
        [](Template& design) { design.queries.push_back({design.uniqueName("QmFrxDataSet")}); });
    // The change has already refilled the list through onChange, so the new query is its last row.
    list_->setCurrentRow(list_->count() - 1);
}

void QueryPage::removeQuery() {
    if (query())
        draft_.change([this](Template& design) {
            // The row is read before the list is refilled, while it still matches the design.
            design.queries.erase(design.queries.begin() + list_->currentRow());
        });
}

void QueryPage::refresh() {
    // clear() and setCurrentRow() would otherwise emit currentRowChanged and call refresh() again
    // from within.
    const QSignalBlocker quiet(list_);
    // Read before clear() loses it. After removing the last of three queries, row 2 becomes min(2,
    // 1) = 1; with no queries left, min(0, -1) gives -1, which means none.
    const int current = std::max(0, list_->currentRow());
    list_->clear();
    for (const QueryDefinition& one : draft_.design().queries)
        list_->addItem(one.name);
    list_->setCurrentRow(std::min(current, list_->count() - 1));
    details_->setEnabled(query());

    // Spare rows are hidden, not removed: one of their editors may be the one that called.
    const QueryDefinition shown = query() ? *query() : QueryDefinition();
    const int count = int(shown.parameters.size());
    while (parameters_->rowCount() < count)
        addParameterRow(parameters_->rowCount());
    // Going from a query with three parameters to one with a single parameter hides rows 1 and 2.
    for (int index = 0; index < parameters_->rowCount(); ++index) {
        parameters_->setRowHidden(index, index >= count);
        if (index < count)
            parameters_->verticalHeaderItem(index)->setText(shown.parameters[index].name);
    }
    // Runs after the missing rows were added, so that their editors are filled in this same pass.
    // Without a selected query they get a default one instead of a null.
    for (const auto& refreshOne : refreshers_)
        refreshOne(shown);
}

}  // namespace pelvar::report

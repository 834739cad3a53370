/*
 * Runs the screen's selection through the export statement and makes the result look like the
 * screen. The constructor first opens the statement with a condition that no row meets, just to
 * learn its columns. It then rebuilds the fields after the screen's, adds the level names and
 * opens the statement again with the screen's WHERE and ORDER BY. An empty result throws, so a
 * finished object has rows.
 */
#include "export/statement_rows.h"

#include "export/excel_export.h"
#include "platform/sql/clauses.h"

namespace pelvar {
namespace {

constexpr char kNoRows[] = "1=0";

// The export statement joins more tables, where a bare column name would be ambiguous.
sql::Select selectionOf(const HxClientDataSet& rows) {
    sql::Select select = sql::Select::parse(rows.commandText());
    QStringList columns;
    for (const auto& field : rows.fields())
        if (field->isData())
            columns << field->name();
    // The first table of the FROM supplies the qualifier, so the screen's query must name at least
    // one, with its main table first.
    const QString table = sql::tablesOf(select.from).at(0).qualifier();
    select.where = sql::withQualifier(select.where, table, columns);
    select.orderBy = sql::withQualifier(select.orderBy, table, columns);
    return select;
}

QString clause(const QString& keyword, const QString& text) {
    // With "WHERE" and "1=0" this gives a new line and "WHERE 1=0". An empty text gives nothing,
    // so no keyword is left without its condition.
    return text.isEmpty() ? text : '\n' + keyword + ' ' + text;
}

}  // namespace

StatementRows::StatementRows(Session& session, const QString& statement,
                             const HxClientDataSet& screenRows, TDtmGnArbol* tree)
    : HxClientDataSet(session.gStCodProg, &session.DCOMCnction, "DtsPExpExcel"),
      session_(session),
      tree_(tree) {
    const auto openWith = [&](const QString& condition, const QString& order) {
        SetCommandText(statement + clause("WHERE", condition) + clause("ORDER BY", order));
        params().assignFrom(screenRows.params());
        open();
    };
    openWith(kNoRows, {});
    declareFieldsLike(screenRows);
    addLevelNames();

    const sql::Select selection = selectionOf(screenRows);
    openWith(selection.where, selection.orderBy);
    if (isEmpty())
        throw Error("No se han encontrado registros para exportar.");
}

void StatementRows::declareFieldsLike(const DataSet& screenRows) {
    Fields fetched;
    for (const auto& field : fields())
        fetched.push_back(field.get());
    refuseBinaryFields(fetched);

    std::vector<std::pair<const Field*, int>> models;  // with the size of the fetched column
    for (const Field* field : fetched) {
        const Field* model = screenRows.findField(field->name());
        if (!model)
            throw Error(
                "La estructura de Dataset de exportación no es igual al Dataset principal. "
                "Valide por favor.");
        // The fetched size wins when there is one: a fetched 40 beats 25 on the screen, while a
        // fetched 0 leaves the 25.
        models.emplace_back(model, field->size() > 0 ? field->size() : model->size());
    }
    // The pointers in fetched must not be used after this. Those in models belong to the screen's
    // data set and are not affected.
    clearFields();
    for (const auto& [model, size] : models) {
        Field& field =
            addField({model->name().toUtf8(), model->type(), model->label().toUtf8(), 0, size});
        field.setVisible(model->isVisible());
        field.setFlag(Money, model->isMoney());
        field.setDisplayFormat(model->displayFormat());
    }
}

void StatementRows::addLevelNames() {
    const auto addText = [this](const QByteArray& name, const QByteArray& label, int size) {
        if (!findField(name))
            addField({name, Type::Text, label, Calculated, size});
    };
    // A level counts only if its COD_NIV column was fetched, and the calculation is attached only
    // when all kTreeLevels of them were. A name field that already exists is kept.
    int levels = 0;
    for (int level = 1; level <= kTreeLevels; ++level) {
        const QByteArray figure = QByteArray::number(level);
        if (!findField("COD_NIV" + figure))
            continue;
        ++levels;
        addText("DtfNmbNiv" + figure, "Nombre Nivel " + figure, 90);
        if (level == kTreeLevels)
            addText("DtfCodNiveles", "Códigos de Nivel", 20);
    }
    if (levels == kTreeLevels)
        onCalcFields.add([this] { ExpExcelOnCalcFields(); });
}

void StatementRows::ExpExcelOnCalcFields() {
    // Checked during calculation and not in the constructor, so a null tree matters only when
    // level names are to be worked out.
    if (!tree_)
        throw Error("El DataModule del Árbol de Nómina no ha sido asignado. Valide por favor.");
    // With all companies on the screen, each row has the tree of its own.
    const Field* company = findField("COD_EMPR");
    tree_->CalcNomNiveles(*this, field("RMT_NIVE").asInt(),
                          company ? company->asInt() : session_.gSmEmpresaActual);
}

}  // namespace pelvar

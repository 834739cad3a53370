/*
 * Exports the chosen data fields of a data set to an Access file that the user names. The field
 * list gives both the table's columns and the values of each row, so the two match by position.
 * Rows are added one by one during the walk, and the file is committed after the last.
 */
#include "export/access_export.h"

#include "platform/core/error.h"
#include "platform/office/jet_writer.h"
#include "platform/widgets/file_dialogs.h"

namespace pelvar {
namespace {

// Both get the same format.
constexpr char kFileTypes[] =
    "Base de Datos Microsoft Access 2007 - 2013 (*.accdb);;"
    "Base de Datos Microsoft Access 2002-2003 (*.mdb)";

Value storedValue(const Field* field) {
    switch (field->type()) {
    case Type::Float: return field->asFloat();  // an empty amount is zero
    // A date that is not later than the default DateTime counts as no date and is stored as an
    // empty value.
    case Type::DateTime: return field->asDate() > DateTime() ? field->value() : Value();
    default: return field->value();
    }
}

}  // namespace

void TVxAccessExport::ExportarDataSet() const {
    Fields fields = fieldsNamed(*Dataset, Campos);
    // Calculated fields are dropped before the test for an empty list, so a choice of nothing but
    // calculated fields is refused too.
    std::erase_if(fields, std::not_fn(&Field::isData));
    if (fields.empty())
        throw Error("Los campos a Exportar no han sido asignados.");
    posted(*Dataset);
    const QString path = askFileToSave(owner_, "FSaveDialog", "Guardar Como", kFileTypes);
    // Cancelling the dialog ends the export before any file is created or the current row moves.
    if (path.isEmpty())
        return;

    TFrmEspera wait(owner_, "Exportando MS Access, espere por favor.");
    std::vector<jet::TableColumn> columns;
    for (const Field* field : fields)
        columns.push_back({field->name(), field->type(), field->size()});
    JetWriter database(path, Dataset->objectName(), columns);
    // One list serves all rows: each row overwrites every position, so no value is left from the
    // row before.
    ValueList values(fields.size());
    walkRows(*Dataset, wait, [&] {
        std::ranges::transform(fields, values.begin(), storedValue);
        database.addRow(values);
    });
    database.commit();
    Dataset->first();
}

}  // namespace pelvar

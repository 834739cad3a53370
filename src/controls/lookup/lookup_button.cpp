#include "controls/lookup/lookup_button.h"

#include "platform/core/text.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

void TVxPField::Inicializar() {
    for (QStringList* lines : {&SQL, &Valores, &Variables, &Destino, &Titulos})
        lines->clear();
}

void TVxPField::takeLookUpValue(const pelvar::DataSet& rows) {
    if (LookUpField.trimmed().isEmpty())
        LookUpValue.clear();
    else if (const Field* column = rows.findField(LookUpField.trimmed()))
        LookUpValue = column->asString();
    else
        showError(nullptr, " Error de parametrización de componente [" + objectName() +
                               "] campo LookUpField [" + LookUpField +
                               "] no encontrado en query de consulta ");
}

void TVxPField::takeRow(const pelvar::DataSet& rows) {
    for (qsizetype line = 0; line < Variables.size(); ++line) {
        const QString emptyLine = QString("[Linea (%1) vacia ]").arg(line + 1);
        const QString variable = asciiUpper(Variables[line].trimmed());
        if (variable.isEmpty())
            return showMessage(nullptr, "[Error en VARIABLES]" + emptyLine);
        if (DataSet && !rows.findField(variable))
            return showMessage(
                nullptr, "[Error en VARIABLES][no existe variable <" + variable + "> en Query ]");
        const Value value = rows[variable].value();
        if (line == 0)
            Valores.clear();
        Valores << value.toString();
        if (!DataSet)
            continue;

        const QString destination = Destino.value(line).trimmed();
        if (destination.isEmpty())
            return showMessage(nullptr, "[Error en DESTINO]" + emptyLine);
        if (!DataSet->isEditing())
            continue;
        if (line == 0)
            takeLookUpValue(rows);
        Field& field = DataSet->field(destination);
        const QScopedValueRollback marked(field.tag, field.tag + kLookupMark);
        field.set(value);
    }
}

}  // namespace pelvar

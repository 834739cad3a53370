/*
 * Switches bound controls and grid columns between editable and read-only by field name. The form
 * version walks all widgets below the form and leaves each one to HabilitarControlCampo, while the
 * grid version changes the columns directly.
 */
#include "controls/field_enabling.h"

#include "controls/data_grid.h"

namespace pelvar {

bool HabilitarControlCampo(QObject* component, bool enabled, const QStringList& fieldNames) {
    // A component that is not bound to a field gives null here and is left as it is.
    auto* link = dynamic_cast<FieldLink*>(component);
    if (!link || !fieldNames.contains(link->fieldName()))
        return false;
    link->setEditable(enabled);
    return true;
}

void HabilitarCamposForma(bool enabled, const QStringList& fieldNames, QWidget* form) {
    qsizetype left = fieldNames.size();
    for (QWidget* component : form->findChildren<QWidget*>()) {
        // An editor inside a grid is a child of the viewport, whose parent is the table view; it
        // is skipped and does not use up the count.
        const bool cellEditor = qobject_cast<QTableView*>(component->parent()->parent());
        if (left > 0 && !cellEditor && HabilitarControlCampo(component, enabled, fieldNames))
            --left;
    }
}

void HabilitarCamposGrilla(bool enabled, const QStringList& fieldNames, DbGrid* grid) {
    qsizetype left = fieldNames.size();
    for (int index = 0; index < std::ssize(grid->columns()) && left > 0; ++index) {
        if (!fieldNames.contains(grid->columns()[index].fieldName))
            continue;
        --left;
        grid->changeColumn(index, [&](GridColumn& column) {
            column.readOnly = !enabled;
            column.color = enabled ? kInfoBackground : grid->palette().button().color();
        });
    }
}

}  // namespace pelvar

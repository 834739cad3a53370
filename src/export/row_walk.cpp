/*
 * Prepares what an export reads: it posts a pending edit, turns names into field pointers and
 * visits the rows by index.
 */
#include "export/row_walk.h"

namespace pelvar {

DataSet& posted(DataSet& rows) {
    if (rows.isEditing())
        rows.checkBrowseMode();
    return rows;
}

Fields fieldsNamed(const DataSet& rows, const QStringList& names) {
    Fields fields;
    for (const QString& name : names)
        if (const Field* field = rows.findField(name))
            fields.push_back(field);
    return fields;
}

void walkRows(const DataSet& rows, TFrmEspera& wait, const std::function<void()>& visit) {
    for (int index = 0; index < rows.rowCount(); ++index) {
        wait.keepTicking();
        // Held until the end of the pass, so it covers visit() but not the next tick.
        const auto peeking = rows.peek(index);
        visit();
    }
}

}  // namespace pelvar

// Holds the values of one row, from which a new row can be started.
#pragma once

#include "data/session.h"

namespace pelvar {

class RecordClipboard {
public:
    // A new row is the current company's, and never shares another's attachments.
    QStringList notPasted = {"COD_EMPR", "ADJ_GUID"};
    Event<> afterPaste;

    void copy(const DataSet& rows);
    // Leaves the row being edited, with every field empty.
    void cut(DataSet& rows);
    // Leaves the new row being inserted. A value that its field refuses is skipped.
    void paste(DataSet& rows, Session& session) const;

private:
    Value valueFor(const Field& field, size_t position, Session& session) const;

    ValueList values_;
};

}  // namespace pelvar

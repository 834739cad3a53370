// The key of a data set's current row, and the attachment id that is stored in that row.
#pragma once

#include "data/hx_client_data_set.h"

namespace pelvar {

struct RecordKey {
    static RecordKey ArmarLlave(const DataSet& rows);

    // The values joined by "_", as attachment headers hold them.
    QString gStLlave;
    NamedValues FKeys;
    bool gBoNullValKeys = false;
};

// The column ADJ_GUID of the current row. It is read and written on the server, and the row on
// screen follows; the cursor and an edit under way are kept.
class GuidColumn {
public:
    GuidColumn(HxClientDataSet& rows, QString table);

    // As it is stored now, which is not as it was fetched if another user has attached a file.
    QString read();

    // Stores the id only while the row has none, and returns the one that the row holds then:
    // another's, when he stored his first. Calls `undo` and throws when the row is gone.
    QString claim(const QString& guid, const QString& user, const std::function<void()>& undo);

private:
    QString ArmarCondicionLlave() const;
    QString parameterText() const;

    HxClientDataSet& rows_;
    QString table_;
    NamedValues keys_;
};

}  // namespace pelvar

// The two ways in which a master form selects its rows besides query by example: a saved query and
// a span of audit dates. Both keep to the current company and drop every earlier condition.
#pragma once

#include "controls/query/saved_queries.h"
#include "data/session.h"
#include "platform/dataset/data_source.h"

namespace pelvar {

class RowFilters {
public:
    // Filters the data set that the source has at each call, when it is an HxClientDataSet.
    RowFilters(const Session& session, const DataSource& source)
        : session_(session), source_(source) {}

    // The data set's command text, which the form keeps here at every change of company.
    QString gStSqlBase;

    // A query that holds a refused expression throws, and leaves the rows as they were.
    void runSavedQuery(const ConsultaQBE& query) const;
    // Both days count whole.
    void showChangedBetween(DateTime firstDay, DateTime lastDay) const;

private:
    const Session& session_;
    const DataSource& source_;
};

}  // namespace pelvar

/*
 * Lets a report read a data set in place, taking each value through a peek at the row last chosen
 * with moveTo.
 */
#include "platform/report/data_set_rows.h"

#include "platform/report/template.h"

namespace pelvar::report {

std::vector<Rows::Column> DataSetRows::columns() const {
    std::vector<Column> columns;
    for (const auto& field : dataSet_.fields()) {
        // A display format of the field's own wins over kMoneyFormat.
        const bool asMoney = field->isMoney() && field->displayFormat().isEmpty();
        columns.push_back({field->name(), asMoney ? kMoneyFormat : field->displayFormat(),
                           field->type(), field->label()});
    }
    return columns;
}

Value DataSetRows::value(int column) const {
    // A row past the end, as in an empty set, gives an empty value.
    if (row_ >= count())
        return {};
    const auto peeking = dataSet_.peek(row_);
    return dataSet_.fields()[column]->value();
}

void offer(Environment& environment, const QString& name, const DataSet& dataSet) {
    environment.dataSets[name] = [&dataSet] { return std::make_unique<DataSetRows>(dataSet); };
}

}  // namespace pelvar::report

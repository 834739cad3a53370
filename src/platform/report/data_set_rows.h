// A data set as a report reads it: its cursor stays where it is and none of its events runs.
#pragma once

#include "platform/dataset/data_set.h"
#include "platform/report/environment.h"

namespace pelvar::report {

class DataSetRows : public Rows {
public:
    explicit DataSetRows(const DataSet& dataSet) : dataSet_(dataSet) {}

    std::vector<Column> columns() const override;
    int count() const override { return dataSet_.rowCount(); }
    void moveTo(int row) override { row_ = row; }
    Value value(int column) const override;

private:
    const DataSet& dataSet_;
    int row_ = 0;
};

// The data set must outlive the environment's runs.
void offer(Environment& environment, const QString& name, const DataSet& dataSet);

}  // namespace pelvar::report

// The joint between a data set and the widgets that show it.
#pragma once

#include "platform/dataset/data_set.h"

namespace pelvar {

class DataSource : public QObject {
public:
    explicit DataSource(const QString& name, DataSet* dataSet = nullptr, QObject* parent = nullptr);

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);

    DataState state() const { return dataSet_ ? dataSet_->state() : DataState::Inactive; }
    bool isEditing() const { return dataSet_ && dataSet_->isEditing(); }

    // Starts editing when autoEdit allows it. True when the data set is being edited.
    bool edit();

    bool autoEdit = true;

    // For widgets, which hear of everything first.
    Event<DataEvent, Field*> onDataEvent;
    // With the field that was written, or null when the whole row is another.
    Event<Field*> onDataChange;
    Event<> onStateChange;

private:
    void relay(DataEvent event, Field* field);

    QPointer<DataSet> dataSet_;
};

}  // namespace pelvar

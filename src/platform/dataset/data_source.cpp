#include "platform/dataset/data_source.h"

namespace pelvar {

DataSource::DataSource(const QString& name, DataSet* dataSet, QObject* parent) : QObject(parent) {
    setObjectName(name);
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->onDataEvent.remove(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->onDataEvent.add(this, std::bind_front(&DataSource::relay, this));
    for (const DataEvent event :
         {DataEvent::LayoutChanged, DataEvent::StateChanged, DataEvent::RowsChanged})
        relay(event, nullptr);
}

bool DataSource::edit() {
    if (autoEdit && state() == DataState::Browse && dataSet_->canModify())
        dataSet_->edit();
    return isEditing();
}

void DataSource::relay(DataEvent event, Field* field) {
    onDataEvent(event, field);
    if (event == DataEvent::StateChanged)
        onStateChange();
    else if (state() != DataState::Inactive &&
             (event == DataEvent::FieldChanged || event == DataEvent::Scrolled ||
              event == DataEvent::RowsChanged))
        onDataChange(field);
}

}  // namespace pelvar

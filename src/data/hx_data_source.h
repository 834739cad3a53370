// The data source that forms place on themselves.
#pragma once

#include "platform/dataset/data_source.h"

namespace pelvar {

class HxDataSource : public DataSource {
public:
    using DataSource::DataSource;

    QPointer<QObject> HxNavigator;
};

}  // namespace pelvar

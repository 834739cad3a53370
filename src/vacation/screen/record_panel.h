// The controls of one vacation row: its header and its three pages. It only lays them out; the
// screen finds them by name and gives them their behaviour.
#pragma once

#include <QWidget>

#include "platform/dataset/data_source.h"

namespace pelvar {

QWidget* createRecordPanel(DataSource& source);

}  // namespace pelvar

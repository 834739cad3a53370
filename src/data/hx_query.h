// A query with no change log of its own: a post or delete is written at once, or throws.
#pragma once

#include "data/hx_client_data_set.h"

namespace pelvar {

class HxQuery : public HxClientDataSet {
public:
    HxQuery(const QString& name, HxDCOMConnection* connection, QObject* parent = nullptr)
        : HxClientDataSet(name, connection, kGenericProvider, parent) {
        onReconcileError = PelvarReconcileError;
    }
};

}  // namespace pelvar

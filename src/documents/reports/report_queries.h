// The queries that a template holds, run on the application server's generic provider.
#pragma once

#include "data/hx_client_data_set.h"
#include "platform/report/data_set_rows.h"

namespace pelvar {

class TQmFrxDataSet : private HxClientDataSet, public report::DataSetRows {
public:
    TQmFrxDataSet(HxDCOMConnection& DataBase, const QString& sql, const NamedValues& parameters);
};

// Names the server of every query of the reports that it is given to.
class TQmFrxDBComponents : public report::QueryServer {
public:
    HxDCOMConnection* DefaultDatabase = nullptr;

    QString queryDescription() const override { return "Brontel FrxDataset"; }
    QString serverName() const override;
    std::unique_ptr<report::Rows> open(const QString& sql, const NamedValues& parameters) override;
};

}  // namespace pelvar

// The combo that decides the current company of the whole module.
#pragma once

#include "controls/code_lists.h"
#include "platform/dataset/client_data_set.h"

namespace pelvar {

class TfrmFormaMaestro;

class CompanySelector : public TQvCmbCodigo {
public:
    explicit CompanySelector(TfrmFormaMaestro& form);

    ClientDataSet CdsGnEmpre;  // the row of the current company
    DataSource DtsGnEmpre{"DtsGnEmpre", &CdsGnEmpre};

    // From two comma texts. Selects the host's company, or else the first, without changing to it.
    void fill(const QString& codes, const QString& names);
    // Changes to the selected company, which empties the main data set.
    void cmbEmpresaChange();
    Event<> afterChange;

    // Of the configuration flags that the program uses.
    const QStringList& flagCodes() const { return flagCodes_; }

private:
    void offerInsert(bool offered);
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    TfrmFormaMaestro& form_;
    QStringList flagCodes_;
    bool insertWithdrawn_ = false;
};

}  // namespace pelvar

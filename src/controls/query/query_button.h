// The query-by-example button: it asks for criteria and reopens its data set with them.
#pragma once

#include "controls/query/base_statement.h"
#include "platform/dataset/client_data_set.h"
#include "platform/widgets/buttons.h"

namespace pelvar {

class TQvDBQbe : public SpeedButton {
public:
    // The form's object name names the folder of its saved queries.
    TQvDBQbe(const QString& name, QWidget* form);

    ClientDataSet* Dataset = nullptr;
    QString FCodEmpr;  // empty or "0" for all companies
    QString FormatoFecha;
    bool PermiteFiltro = false;  // offers the contract and employee filters
    bool Refrescar = false;      // lists COD_EMPR among the fields
    bool Restingir = false;      // refuses a query without criteria
    QStringList ExcluirCampos;

    // At every click, before the dialog opens.
    Event<> OnClick;
    // With the data set closed and its statement set, just before it is opened.
    Event<> OnSetupParametros;
    // Once the criteria that the user gave have reopened the data set.
    Event<> OnQueried;

    // Takes the data set's command text as the statement that every query starts from, and forgets
    // the typed expressions. An auditor may also query the audit columns.
    void Inicializar(bool Auditor);

    // Reopens the data set with that statement, the company and the criteria. Criteria may open
    // with " AND " or with " WHERE ", whatever the statement has: " AND 1=0" always gives no rows.
    void Vxquery(const QString& pStConsulta);
    // The same, with the contract and employee filters last chosen.
    void VxqueryJoin(const QString& pStConsulta);

    // What a click does: asks for the criteria and queries. False when the user cancelled.
    bool Click();

private:
    void ArmarCampos();
    bool isListed(const Field& field) const;
    bool listsField(const QString& name) const;
    int company() const;
    const BaseStatement& base();
    void openWith(const QString& statement);

    QWidget* form_;
    std::optional<BaseStatement> FSQLOrig;
    bool FAuditor = false;
    std::vector<TArCampos> gArCampos;
    PersonnelFilters filters_;
};

}  // namespace pelvar

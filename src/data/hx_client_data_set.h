// The client data set of the module's tables and queries: it applies each change as it is made.
// A change that the server does not take never stays in the rows as if it were saved.
#pragma once

#include "data/hx_connection.h"

namespace pelvar {

class HxClientDataSet : public ClientDataSet {
public:
    HxClientDataSet(const QString& name, HxDCOMConnection* connection,
                    QString provider = kGenericProvider, QObject* parent = nullptr);

    bool AutoApply = true;
    QString HxMainTable;  // the table that updates write
    bool HxAuditFields = false;

    HxDCOMConnection& connection() const;

    // Also closes the data set.
    void SetCommandText(const QString& statement) override;
    // The command text as lines. Setting the same lines leaves the data set open.
    QStringList SQL() const;
    void setSQL(const QStringList& lines);

    // When the server refuses the row and the user does not give it up, or the call fails, the
    // data set is editing it again.
    bool post() override;

    // The two handlers for onReconcileError. The first, the default, asks the user; the second
    // throws the server's message.
    ReconcileAction TorvuReconcileError(const ReconcileError& error) const;
    static ReconcileAction PelvarReconcileError(const ReconcileError& error);

protected:
    void InternalDelete() override;
    QString updateTable() const override { return HxMainTable.trimmed(); }

private:
    bool applyNow();
};

// Opens the data set with these parameter values, by position; a null one keeps the value it had.
// One already open with the same values is only moved to its first row.
void AbrirQueryParametros(ClientDataSet& dataSet, const ValueList& values);
bool ParametrosSinCambio(const ClientDataSet& dataSet, const ValueList& values);

}  // namespace pelvar

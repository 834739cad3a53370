/*
 * Fills a combo with companies and carries out the change when another one is selected. The change
 * closes the main rows, records the company in the query and the session, tells the server, and
 * only then opens an empty query for it. Handlers of afterChange run next and the language last.
 * The order matters, as each step relies on the company set before it.
 */
#include "framework/company_selector.h"

#include "framework/dialogs/configuration_flags.h"
#include "framework/master_form.h"
#include "platform/core/text.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

CompanySelector::CompanySelector(TfrmFormaMaestro& form)
    : TQvCmbCodigo("cmbEmpresa"),
      CdsGnEmpre("CdsGnEmpre", &form.session.DCOMCnction, "DtsGnEmpre"),
      form_(form) {
    setToolTip("Empresa");
    setSizeAdjustPolicy(AdjustToContents);
    setMaximumWidth(380);
    setBold(this);
    onSignal(this, &QComboBox::currentIndexChanged, [this] { cmbEmpresaChange(); });
}

void CompanySelector::fill(const QString& codes, const QString& names) {
    // Clearing and adding would otherwise run cmbEmpresaChange() for companies that nobody
    // selected.
    const QSignalBlocker silent(this);
    clear();
    const QStringList shown = splitCommaText(names);
    for (const QString& company : splitCommaText(codes))
        add(shown.value(count(), company), company);
    setCurrentIndex(std::max(0, findData(form_.session.gStCodEmpr)));
}

void CompanySelector::cmbEmpresaChange() {
    const ScopedCursor waiting;
    Session& session = form_.session;
    const int company = Value(code()).convertedTo(Type::Int16).toInt();
    HxClientDataSet& rows = form_.mainDataSet();

    // Nothing below may fail with one company's rows on screen under the other's name.
    try {
        rows.close();
    } catch (const Abort&) {
        // The rows stay open when closing is aborted, so the combo goes back to their company,
        // silently, or it would start another change.
        const QSignalBlocker silent(this);
        return setCurrentIndex(findData(form_.DBQbe1->FCodEmpr));
    }
    form_.DBQbe1->FCodEmpr = code();
    session.gSmEmpresaActual = company;
    offerInsert(company != 0);
    // With company 0 the session keeps its last company code, and the insert button is withdrawn.
    if (company != 0) {
        session.gStCodEmpr = code();
        form_.PnlStatus->showOtherCompany(code() != session.gStCodEmprHost);
    }

    CdsGnEmpre.reopenWith({{"PSM_COD_EMPR", company}});
    if (const MethodResult told = session.DCOMCnction.call("AsignaEmpresa", {company});
        told.failed())
        throw Error(told.error);
    form_.DBQbe1->Vxquery(" AND 1=0");
    form_.rowFilters.gStSqlBase = rows.commandText();
    flagCodes_ = programFlagCodes(session);
    afterChange();
    form_.language.followCompany(company, session.gStCodProg);  // the captions just set included
}

// A new row needs a company.
void CompanySelector::offerInsert(bool offered) {
    QWidget* insert = form_.VxNvgdrFrm->button(TVxNavegador::Insert);
    // The button is shown again only if it was hidden here, so one hidden elsewhere stays hidden.
    // While nothing is offered the flag is not touched, and a second withdrawal keeps it set.
    if (offered && std::exchange(insertWithdrawn_, false)) {
        insert->show();
    } else if (!offered && !insert->isHidden()) {
        insertWithdrawn_ = true;
        insert->hide();
    }
}

}  // namespace pelvar

/*
 * Runs the vacation report from the question about grouping to the preview or the print. The rows
 * are fetched again in the chosen order before IniciarReporte hands them over, since the report
 * needs each group's rows together and the row count is read at that moment. The query belongs to
 * the vacations module, not to this one, so the new order stays in it afterwards.
 */
#include "vacation/report/report_module.h"

#include "documents/reports/letterhead.h"
#include "platform/core/formats.h"
#include "platform/report/data_set_rows.h"
#include "platform/widgets/cursor.h"
#include "vacation/report/vacation_template.h"

namespace pelvar {
namespace {

void fetchInOrder(ClientDataSet& rows, const QString& orderClause) {
    const ScopedCursor hourglass;
    // The query is closed before its order is changed and opened after, so that the rows are
    // fetched anew. The hourglass lasts until the function returns.
    rows.close();
    if (!orderClause.isEmpty())
        AddOrderBy(rows, orderClause);
    rows.open();
}

}  // namespace

TDtmReporte::TDtmReporte(const Session& session, TDtmNmZelvo& vacations)
    : session_(session), vacations_(vacations) {
    setObjectName("DtmReporte");
    // The design is set once, and later runs change only the environment.
    frxReport1.design = vacationTemplate();
}

void TDtmReporte::run(ReportOutput output, TFrmMenu& menu, const DataSet& CdsGnEmpre,
                      QWidget* parent) {
    // Cancelling ends here, before the query is closed, so its rows stay as they are.
    if (menu.exec() != QDialog::Accepted)
        return;
    fetchInOrder(vacations_.QryNmZelvo, menu.orderClause());
    IniciarReporte(menu.grouping(), CdsGnEmpre);
    output == ReportOutput::Preview ? frxReport1.preview(parent) : frxReport1.print(parent);
}

void TDtmReporte::IniciarReporte(int grouping, const DataSet& CdsGnEmpre) {
    report::Environment& environment = frxReport1.environment;
    report::offer(environment, kCompanyRows, CdsGnEmpre);
    report::offer(environment, kVacationRows, vacations_.QryNmZelvo);
    // The whole set is replaced, so no value of an earlier run remains.
    environment.variables = {{"gStNomProg", session_.gStCodProg},
                             {"gStCodUsua", session_.gStUsuario},
                             {"FormatoFecha", formats::shortDate()},
                             {"gStTitRepo", "NÓMINA - Programación de Vacaciones"},
                             {"gStDesRepo", "Definición Programación de Vacaciones"},
                             {"NumeroRegistros", vacations_.QryNmZelvo.rowCount()},
                             {"Empresa", session_.gSmEmpresaActual},
                             {"Agrupar", grouping},
                             {"gBoV000224", vacations_.company().gBoV0000224}};
}

}  // namespace pelvar

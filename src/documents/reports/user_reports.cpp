/*
 * Runs the report dialogs for a screen and previews a stored report by its number, building a
 * fresh form or report for each call.
 */
#include "documents/reports/user_reports.h"

#include "documents/reports/define_form.h"
#include "documents/reports/delete_form.h"
#include "documents/reports/edit_form.h"
#include "export/row_walk.h"

namespace pelvar {

bool UserReports::define() const {
    TFrmUDRepor form(session, posted(screenRows), formTitle, parent);
    form.exec();
    // Whether a report was created is asked of the form, not read from exec().
    return form.CreoReporte();
}

bool UserReports::remove() const {
    return TFrmEliminarDRepo(session, formTitle, parent).EliminarReporteDinamico();
}

bool UserReports::edit() const {
    return TFrmEditarDRepo(session, screenRows, formTitle, parent).exec() == QDialog::Accepted;
}

void UserReports::AbrirReporteDinamico(int number) const {
    UserReport report(session, posted(screenRows), formTitle);
    ReportDefinitions definitions(session);
    // The order matters: locate() must find the row before hasTemplate() looks at it.
    if (!definitions.locate({{"RMT_DREP", number}}) || !definitions.hasTemplate())
        return;
    report.design = definitions.storedTemplate();
    report.preview(parent);
}

}  // namespace pelvar

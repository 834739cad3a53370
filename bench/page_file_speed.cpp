// Saving and loading a prepared report, beside exporting the same pages to PDF.
#include <QFileInfo>

#include "figures.h"
#include "platform/report/output/paper.h"
#include "platform/report/preview/page_file.h"
#include "support/test_session.h"
#include "vacation/report/report_module.h"

namespace pelvar::test {
namespace {

TEST(Speed, PageFile) {
    const TestServer server({}, {.employees = 2'000, .rows = 20'000});
    TestSession session(server);
    TDtmNmZelvo vacations(session);
    TDtmReporte module(session, vacations);
    ClientDataSet company("CdsGnEmpre", &session.DCOMCnction, "DtsGnEmpre");
    company.reopenWith({{"PSM_COD_EMPR", 1}});
    // The cost centre comes first in the order because the report is grouped by it, and the rows
    // of a group must follow one another.
    vacations.QryNmZelvo.openStatement(
        "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 ORDER BY PR.COD_CCOS, PR.COD_EMPL");
    constexpr int kByCostCentre = 0;  // so that the outline has both levels
    module.IniciarReporte(kByCostCentre, company);
    // The report is prepared once, outside the clock, so that the export and the saving work on
    // the same pages.
    const report::Document document = module.frxReport1.prepare();

    const QString path = scratchPath("vacaciones.prp");
    const double pdf =
        typicalMilliseconds(3, [&] { report::exportPdf(document, scratchPath("vacaciones.pdf")); });
    const double save = typicalMilliseconds(3, [&] { report::savePages(document, path); });
    // This reads the file that the last save left, so it must come after the saving.
    const double load = typicalMilliseconds(3, [&] { report::loadPages(path); });
    // With a limit of 1, saving may take as long as the PDF export but no longer, and the same
    // goes for loading.
    printRatio("Save a report's pages", save, "its PDF export", pdf, 1);
    printRatio("Load them again", load, "its PDF export", pdf, 1);
    printFigure("Its file, per page",
                double(QFileInfo(path).size()) / 1024 / double(document.pages.size()), "KiB");
}

}  // namespace
}  // namespace pelvar::test

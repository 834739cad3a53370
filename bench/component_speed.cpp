// The long jobs, measured on the components that the screen calls.
#include <QComboBox>

#include "controls/tree/tree_picker.h"
#include "figures.h"
#include "platform/report/output/paper.h"
#include "support/test_session.h"
#include "support/test_widgets.h"
#include "vacation/report/report_module.h"

namespace pelvar::test {
namespace {

void openFirstRows(TDtmNmZelvo& vacations, int count) {
    vacations.QryNmZelvo.openStatement(
        "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 AND PR.RMT_VACA <= :N ORDER BY "
        "PR.COD_EMPL",
        {{"N", count}});
    EXPECT_EQ(vacations.QryNmZelvo.rowCount(), count);
}

TEST(Speed, Report) {
    const TestServer server({}, kLargeDemo);
    TestSession session(server);
    TDtmNmZelvo vacations(session);
    TDtmReporte module(session, vacations);
    ClientDataSet company("CdsGnEmpre", &session.DCOMCnction, "DtsGnEmpre");
    company.reopenWith({{"PSM_COD_EMPR", 1}});

    const auto toPdf = [&](int rows) {
        constexpr int kNoGrouping = 3;
        openFirstRows(vacations, rows);
        return typicalMilliseconds(3, [&] {
            module.IniciarReporte(kNoGrouping, company);
            exportPdf(module.frxReport1.prepare(), scratchPath("vacaciones.pdf"));
        });
    };
    const double small = toPdf(10'000);
    printFigure("Report of 10,000 rows to PDF", small, "ms", 5'000);
    printRatio("Report of 100,000 rows to PDF", toPdf(100'000), "10,000 rows", small, 12);
}

// Ten children to each node.
double loadWholeTree(int nodes) {
    const TestServer server;
    const QString numbers =
        QString("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ")
            .arg(nodes);
    server.execute(
        "DELETE FROM GN_ANIVE; DELETE FROM GN_NIVEL;" + numbers +
        "INSERT INTO GN_ANIVE (COD_EMPR, COD_ARBO, IDE_ARBO, RMT_ANIV, RMT_ANTE, NUM_NIVE, "
        "COD_NIVE,"
        " IDE_NIVE, PER_MOVI) SELECT 1, 1, 'BI', I, I / 10, LENGTH(I), I, I, 'S' FROM N;" +
        numbers +
        "INSERT INTO GN_NIVEL (COD_EMPR, COD_ARBO, IDE_ARBO, NUM_NIVE, COD_NIVE, IDE_NIVE, "
        "NOM_NIVE)"
        " SELECT 1, 1, 'BI', LENGTH(I), I, I, 'NODO' FROM N");
    TestSession session(server);
    User user;
    return typicalMilliseconds(5, [&] {
        TFrmGnArbol picker(nullptr, 1, "BI", 1, &session.DCOMCnction);
        activate(&picker);
        child<QComboBox>(&picker, "DBCmbNomArbo")->setFocus();
        press(Qt::Key_Down);
        click(&picker, "ChkBuscar");
        EXPECT_EQ(child<QTreeWidget>(&picker, "vstGnArbol")
                      ->findItems("NODO", Qt::MatchContains | Qt::MatchRecursive)
                      .size(),
                  nodes);
    });
}

TEST(Speed, Tree) {
    printRatio("Whole tree of 10,000 nodes", loadWholeTree(10'000), "1,000 nodes",
               loadWholeTree(1'000), 12);
}

}  // namespace
}  // namespace pelvar::test

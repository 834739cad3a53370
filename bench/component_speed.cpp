// The long jobs, measured on the components that the screen calls.
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "controls/tree/tree_picker.h"
#include "figures.h"
#include "platform/report/output/paper.h"
#include "platform/report/preview/page_view.h"
#include "support/test_session.h"
#include "support/test_widgets.h"
#include "vacation/report/report_module.h"

namespace pelvar::test {
namespace {

void openFirstRows(TDtmNmZelvo& vacations, int count) {
    // The first rows are taken by their number, not by a LIMIT, so the count comes out right only
    // if RMT_VACA runs from 1 without gaps in this company. The check after it makes sure of that.
    vacations.QryNmZelvo.openStatement(
        "SELECT * FROM NM_ZELVO PR WHERE PR.COD_EMPR = 1 AND PR.RMT_VACA <= :N ORDER BY "
        "PR.COD_EMPL",
        {{"N", count}});
    EXPECT_EQ(vacations.QryNmZelvo.rowCount(), count);
}

// The vacation report of the first rows, laid out and written to a PDF file.
class ReportRun {
public:
    explicit ReportRun(const demo::Options& size)
        : server_({}, size),
          session_(server_),
          vacations_(session_),
          module_(session_, vacations_) {
        company_.reopenWith({{"PSM_COD_EMPR", 1}});
    }

    struct Figures {
        double milliseconds;
        double addedMemory;  // MiB
    };

    Figures toPdf(int rows, int runs = 1) {
        constexpr int kNoGrouping = 3;
        openFirstRows(vacations_, rows);
        // The peak is reset once the rows are open, so that the difference below is what the
        // report adds and not what the query took.
        resetPeakMemory();
        const double before = peakMemory();
        // With several runs the time is their median, but the memory is the highest peak over all
        // of them.
        const double time = typicalMilliseconds(runs, [&] {
            module_.IniciarReporte(kNoGrouping, company_);
            module_.frxReport1.exportPdf(scratchPath("vacaciones.pdf"));
        });
        return {time, peakMemory() - before};
    }

    // The preview of the first rows: the memory that it adds while it is open, and the
    // milliseconds to show each of its first pages in turn, as paging through them does.
    Figures toPreview(int rows, int pagesShown) {
        constexpr int kNoGrouping = 3;
        openFirstRows(vacations_, rows);
        resetPeakMemory();
        const double before = peakMemory();
        double perPage = 0;
        module_.frxReport1.onPreview = [&](QWidget& window) {
            // The paging waits for the event loop, so that the window can first be shown. perPage
            // is read only after preview() returns, and it would still be 0 if this had not run by
            // then.
            QTimer::singleShot(0, &window, [&] {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
                auto* view = window.findChild<report::PageView*>();
                EXPECT_GE(view->pageCount(), pagesShown);
                QElapsedTimer clock;
                clock.start();
                for (int page = 0; page < pagesShown; ++page) {
                    view->showPage(page);
                    // Without a repaint at each page, Qt could merge the updates and paint only
                    // the last one.
                    view->viewport()->repaint();
                }
                perPage = double(clock.nsecsElapsed()) / 1e6 / pagesShown;
                // Accepting the dialog ends the preview without a user. The cast relies on the
                // preview window being a QDialog.
                static_cast<QDialog&>(window).accept();
            });
        };
        module_.IniciarReporte(kNoGrouping, company_);
        module_.frxReport1.preview(nullptr);
        // The callback refers to locals of this method, so it must not outlive the call.
        module_.frxReport1.onPreview = {};
        return {perPage, peakMemory() - before};
    }

private:
    // The order of these members matters: each is built from those above it, and they are
    // destroyed in reverse, so the server goes last.
    TestServer server_;
    TestSession session_;
    TDtmNmZelvo vacations_;
    TDtmReporte module_;
    ClientDataSet company_{"CdsGnEmpre", &session_.DCOMCnction, "DtsGnEmpre"};
};

TEST(Speed, Report) {
    ReportRun run(kLargeDemo);
    const double small = run.toPdf(10'000, 3).milliseconds;
    printFigure("Report of 10,000 rows to PDF", small, "ms", 5'000);
    // Ten times the rows may take twelve times as long: if the small report takes 400 ms, this one
    // may take 4,800. Each call opens its own rows, so one ReportRun serves all the sizes.
    printRatio("Report of 100,000 rows to PDF", run.toPdf(100'000).milliseconds, "10,000 rows",
               small, 12);
    printFigure("Memory added by a report of 200,000 rows", run.toPdf(200'000).addedMemory, "MiB",
                150);
    const ReportRun::Figures preview = run.toPreview(200'000, 200);
    printFigure("Memory added by the preview of a report of 200,000 rows", preview.addedMemory,
                "MiB", 150);
    printFigure("Showing a page of that preview", preview.milliseconds, "ms", 20);
}

// Several minutes, the making of its demo included: bench/run long.
TEST(LongSpeed, Report) {
    // It is set before the server and the session are made, and stays set for the rest of the
    // process.
    qputenv("PELVAR_RESULTLIMIT", "2048");  // a million rows take more than a fetch may by default
    ReportRun run({.employees = 20'000, .rows = 1'000'000});
    const ReportRun::Figures shorter = run.toPdf(200'000);
    const ReportRun::Figures longer = run.toPdf(1'000'000);
    printFigure("Memory added by a report of 200,000 rows", shorter.addedMemory, "MiB", 150);
    printFigure("Memory added by a report of 1,000,000 rows", longer.addedMemory, "MiB", 150);
    printFigure("Memory added by the preview of a report of 1,000,000 rows",
                run.toPreview(1'000'000, 200).addedMemory, "MiB", 150);
    // Five times the rows may take 5.5 times as long, which leaves a tenth for growth that is not
    // linear.
    printRatio("Report of 1,000,000 rows to PDF", longer.milliseconds, "200,000 rows",
               shorter.milliseconds, 5.5);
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
    // Each run makes a new picker, so no run profits from a tree that is already loaded. The
    // search that counts the nodes is inside the measured time too.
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
    // C++ does not fix which of the two loads runs first. It does not matter here, as each makes
    // its own server.
    printRatio("Whole tree of 10,000 nodes", loadWholeTree(10'000), "1,000 nodes",
               loadWholeTree(1'000), 12);
}

}  // namespace
}  // namespace pelvar::test

/*
 * Runs the vacation report on four known rows and reads back what it produced. Each test announces
 * drivers for the options menu and for the preview or print dialog, then calls run(), during which
 * User hands the dialogs to them in that order. The pages are checked by exporting the previewed
 * document to PDF and comparing its lines of text. The report sorts the very data set that the
 * fixture opened, so an order left by one run is what the next begins with.
 */
#include <gmock/gmock.h>

#include <QRadioButton>
#include <QTreeWidget>

#include "platform/report/output/paper.h"
#include "platform/report/preview/page_view.h"
#include "support/read_back.h"
#include "support/test_session.h"
#include "support/test_widgets.h"
#include "vacation/report/report_module.h"

namespace pelvar {
namespace {

using namespace test;
using testing::IsSupersetOf;

// Of the demo's employees MUÑOZ, SALCEDO and CORDERO, in the order of their codes.
constexpr char kRows[] = R"(
    DELETE FROM NM_ZELVO;
    INSERT INTO NM_ZELVO (COD_EMPR, RMT_VACA, COD_EMPL, NRO_CONT, SEC_EMPL, PER_DISF, FEC_CAU1,
        COD_CCOS, COD_CENP, DIA_TOMT, DIA_TOMD, DIA_PRES, COM_DINE, DIA_PAGT, VAL_PAGO,
        EST_PRVA, ADJ_VALI) VALUES
    (1, 1, 52100004, '1', 1, 1, '2022-02-01 00:00:00', 20, 1, 15, 0, 0, 0, 21, 900000, 'L', 'A'),
    (1, 2, 52100001, '1', 2, 2, '2023-03-01 00:00:00', 20, 2, 6, 4, 2, 400000.25, 8, 600000, 'P', 'P'),
    (1, 3, 79100002, '1', 1, 1, '2021-01-15 00:00:00', 10, 2, 3, 0, 0, 0, 3, 100, 'D', 'R'),
    (1, 4, 52100001, '1', 1, 1, '2022-03-01 00:00:00', 20, 2, 10, 5, 1, 500000.5, 14, 1000000, 'A', 'A');
    UPDATE NM_ZELVO SET DIA_ACUM = 15, COD_ARBO = 1, IDE_ARBO = 'BI', RMT_NIVE = 5,
        TIP_VACA = 'C', CON_TVAC = 'N')";

// The members are built in the order declared, each from those above it, and rows is the data set
// inside vacations, not a copy.
class VacationReport : public testing::Test {
protected:
    VacationReport() {
        // The rows must be in place before the statement is opened. Sorted by RMT_VACA, they start
        // as SALCEDO, MUÑOZ, CORDERO, MUÑOZ.
        server.execute(kRows);
        rows.openStatement("SELECT * FROM NM_ZELVO WHERE COD_EMPR = :E order by RMT_VACA",
                           {{"E", 1}});
        company.reopenWith({{"PSM_COD_EMPR", 1}});
    }

    void run(ReportOutput output) { module.run(output, menu, company, nullptr); }

    // The grouping is the position of the radio button among those of the menu, from 0 to 3.
    QList<QStringList> pagesBy(int grouping) {
        const QString path = scratchPath("vacaciones.pdf");
        user.onDialog("FrmMenu", [=](QWidget* dialog) {
            click(dialog->findChildren<QRadioButton*>().at(grouping));
            click(dialog, "BitBtn1");
        });
        // The export happens in the driver because the document is reached through the preview,
        // which User closes as soon as the driver returns.
        user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
            exportPdf(static_cast<report::PageView*>(child(preview, "Paginas"))->document(), path);
        });
        run(ReportOutput::Preview);
        return pdfPages(path);
    }

    // Per page, its group caption, its employees and the count of rows.
    QStringList outlineBy(int grouping) {
        // A group caption or the count is captured as the whole line. Of an employee's line the
        // look-behind leaves only the word after the eight-digit code: "52100001 - MUÑOZ ANDREA"
        // gives "MUÑOZ".
        static const QRegularExpression landmark(
            R"(^(Centro de \w+|Dependencia|Número de Registros): .*|(?<=^\d{8} - )\S+)");
        QStringList outline;
        for (const QStringList& page : pagesBy(grouping)) {
            QStringList landmarks;
            for (const QString& line : page.filter(landmark))
                landmarks << landmark.match(line).captured();
            outline << landmarks.join('|');
        }
        return outline;
    }

    TestServer server;
    TestSession session{server};
    TDtmNmZelvo vacations{session};
    HxClientDataSet& rows = vacations.QryNmZelvo;
    HxClientDataSet company{"CdsGnEmpre", &session.DCOMCnction, "DtsGnEmpre"};
    TDtmReporte module{session, vacations};
    TFrmMenu menu;
    User user;
};

TEST_F(VacationReport, EachGroupHasItsPages) {
    EXPECT_EQ(menu.grouping(), 3);
    // This has to come before any grouping. In the order of RMT_VACA the two rows of MUÑOZ are not
    // neighbours, so the name is printed twice.
    EXPECT_EQ(outlineBy(3), QStringList{"SALCEDO|MUÑOZ|CORDERO|MUÑOZ|Número de Registros: 4"});
    // COD_CENP is 1 for SALCEDO alone and 2 for the other three rows, hence two pages. The count
    // covers the whole report and stands on the last page only.
    EXPECT_EQ(outlineBy(1),
              (QStringList{
                  "Centro de Trabajo: SEDE PRINCIPAL|SALCEDO",
                  "Centro de Trabajo: PLANTA DE PRODUCCIÓN|MUÑOZ|CORDERO|Número de Registros: 4"}));
    EXPECT_EQ(outlineBy(2),
              QStringList{"Dependencia: SELECCIÓN|MUÑOZ|SALCEDO|CORDERO|Número de Registros: 4"});
    // COD_CCOS 10 comes before 20, which puts CORDERO first although that code is the highest.
    // Within a group the employees follow their codes.
    EXPECT_EQ(outlineBy(0),
              (QStringList{"Centro de Costos: TALENTO HUMANO|CORDERO",
                           "Centro de Costos: FINANZAS|MUÑOZ|SALCEDO|Número de Registros: 4"}));
    EXPECT_EQ(outlineBy(3),
              QStringList{"CORDERO|MUÑOZ|SALCEDO|Número de Registros: 4"});  // in the last order
}

// The preview's outline, an entry a line, indented by its level.
QStringList outlineTree(QTreeWidget* tree) {
    QStringList lines;
    // The iterator gives each entry before its children, so the lines read from top to bottom as
    // in the tree.
    for (QTreeWidgetItemIterator item(tree); *item; ++item) {
        // The level is the number of ancestors: an employee below a group has one and is indented
        // by two spaces.
        int level = 0;
        for (const QTreeWidgetItem* parent = (*item)->parent(); parent; parent = parent->parent())
            ++level;
        lines << QString(2 * level, ' ') + (*item)->text(0);
    }
    return lines;
}

TEST_F(VacationReport, ThePreviewOutlinesTheGroupsAndTheirEmployees) {
    // The order of the cases matters, as both run on the same rows. MUÑOZ has two rows but a
    // single entry, because sorting has brought them together.
    const std::pair<int, QStringList> cases[] = {
        {0,
         {"10 - TALENTO HUMANO", "  79100002 - CORDERO FERNANDO", "20 - FINANZAS",
          "  52100001 - MUÑOZ ANDREA", "  52100004 - SALCEDO INGRID"}},
        // Without groups, the employees stand alone, in the order that the last grouping left.
        {3,
         {"79100002 - CORDERO FERNANDO", "52100001 - MUÑOZ ANDREA", "52100004 - SALCEDO INGRID"}},
    };
    for (const auto& [grouping, outline] : cases) {
        user.onDialog("FrmMenu", [=](QWidget* dialog) {
            click(dialog->findChildren<QRadioButton*>().at(grouping));
            click(dialog, "BitBtn1");
        });
        user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
            EXPECT_EQ(outlineTree(child<QTreeWidget>(preview, "ArbolEsquema")), outline);
        });
        run(ReportOutput::Preview);
    }
}

TEST_F(VacationReport, ListsAndTotalsEachEmployee) {
    // All rows share one Dependencia, so this grouping puts everything on the first page.
    const QStringList page = pagesBy(2).at(0);
    // Other lines may be present, and their order is not checked. After the date come DIA_ACUM,
    // the two kinds of days taken and what is left: 15 - 10 - 5 = 0 and 15 - 6 - 4 = 5. The first
    // total adds both rows of MUÑOZ: 10 + 6 = 16, 5 + 4 = 9 and 500.000,50 + 400.000,25 =
    // 900.000,75.
    EXPECT_THAT(page,
                IsSupersetOf({"52100001 - MUÑOZ ANDREA F. Ingreso: 01/03/2022 Contrato: 1",
                              "1 01/03/2022 15 10 5 0 $ 500.000,50 14 $ 1.000.000,00 Aprobado",
                              "2 01/03/2023 15 6 4 5 $ 400.000,25 8 $ 600.000,00 Pendiente",
                              "Total: 16 9 $ 900.000,75 22 $ 1.600.000,00",
                              "Total: 15 0 $ 0,00 21 $ 900.000,00"}));
    const QString text = page.join(' ');
    for (const char* shown :
         {"NIT: 900123456", "Compensado", "Usuario: ADMIN", "Pelvar: VxNmZelvo"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    // These headings belong to the columns that the flag adds in the next test.
    for (const char* hidden : {"Pres.", "Validado"})
        EXPECT_FALSE(text.contains(hidden)) << hidden;
}

TEST_F(VacationReport, TheFlagAddsColumnsAndTheCountryChangesWords) {
    server.execute("UPDATE GN_BRONF SET EMP_VARI = 1 WHERE COD_VARI = 'V0000224'");
    // Called after the update so that the changed flag takes effect in this session.
    vacations.companyChanged();
    // Only the company's own data changes to company 2, and with it words such as RUC; the rows
    // printed are still those of company 1.
    company.reopenWith({{"PSM_COD_EMPR", 2}});
    const QStringList page = pagesBy(2).at(0);
    // The added column of DIA_PRES shows 0 for CORDERO and totals 2 + 1 = 3 for MUÑOZ. The row of
    // CORDERO has different states in EST_PRVA and ADJ_VALI, so both columns can be told apart.
    EXPECT_THAT(page,
                IsSupersetOf({"52100001 - MUÑOZ ANDREA F. Ingreso: 01/03/2022 Contrato: 1 T. "
                              "Vacaciones: C Continuidad: N",
                              "1 15/01/2021 15 3 0 12 0 $ 0,00 3 $ 100,00 Rechazado Desaprobado",
                              "Total: 16 9 3 $ 900.000,75 22 $ 1.600.000,00"}));
    for (const char* shown : {"RUC: 20512345678", "Venta de", "Pres.", "Validado"})
        EXPECT_TRUE(page.join(' ').contains(shown)) << shown;
}

TEST_F(VacationReport, CancellingChangesNothingAndPrintingSkipsThePreview) {
    // On the last of four rows, index 3, a report that had started would be likely to move the
    // cursor.
    rows.last();
    user.onDialog("FrmMenu", [](QWidget* dialog) { click(dialog, "BitBtn2"); });
    run(ReportOutput::Printer);
    EXPECT_EQ(rows.rowIndex(), 3);

    user.onDialog("FrmMenu", [](QWidget* dialog) { click(dialog, "BitBtn1"); });
    // The empty driver leaves the dialog open, and User then rejects it, so nothing is printed. A
    // preview would fail the test as an unexpected dialog, and a print dialog that never came
    // would fail it when user is destroyed.
    user.onDialog("DlgImprimir", [](QWidget*) {});
    run(ReportOutput::Printer);
}

}  // namespace
}  // namespace pelvar

/*
 * Drives the dialogs for user reports as a user would and then checks the stored definitions and
 * the text of the previewed pages. Screen plays the application window, with a session and two
 * rows; the fixture adds the server, the simulated user and a list of the errors shown. A test
 * hands over what to do in a dialog before it calls the entry that opens it. Expected errors have
 * to be taken out of the list, because the fixture fails a test that leaves some.
 */
#include "documents/reports/user_reports.h"

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>

#include "documents/reports/list_layout.h"
#include "documents/reports/report_definitions.h"
#include "documents/reports/user_report.h"
#include "platform/report/preview/page_view.h"
#include "support/test_session.h"
#include "support/test_widgets.h"

namespace pelvar {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::StartsWith;

// Of these, only nom_empl and val_pago appear in the report generated from all offered fields;
// COD_EMPR and the hidden column stay out.
constexpr Column kScreenColumns[] = {{"COD_EMPR", Type::Int16},
                                     {"nom_empl", Type::Text, "Nombre"},
                                     {"oculto", Type::Text, nullptr, Hidden},
                                     {"val_pago", Type::Float, "Valor", Money}};

// A screen with two rows.
struct Screen {
    // Posting the second row leaves the cursor on it, at index 1, which a later test uses to see
    // that a report puts the cursor back.
    explicit Screen(const TestServer& server, const QString& user = "ADMIN")
        : session(server, user) {
        rows.addFields(kScreenColumns);
        rows.open();
        for (const auto& [name, amount] : {std::pair("Ana", 1500), {"Luis", 21}}) {
            rows.append();
            rows["nom_empl"].set(name);
            rows["val_pago"].set(amount);
            rows.post();
        }
    }

    // The order matters: rows and session go into the construction of reports, so they have to be
    // declared before it.
    TestSession session;
    DataSet rows{"Filas"};
    UserReports reports{session, rows, "Vacaciones", nullptr};
};

// Reads the first page only. An empty cell still adds its separator, which is why expected texts
// contain "||".
std::string textOf(const report::Document& document) {
    QStringList texts;
    for (const report::Cell& cell : document.pages.front())
        texts << cell.text();
    return texts.join('|').toStdString();
}

class UserReportsTest : public testing::TestWithParam<Backend> {
protected:
    UserReportsTest() {
        setErrorHandler([this](const std::exception& error) { errors << messageOf(error); });
    }
    ~UserReportsTest() override { EXPECT_EQ(errors, QStringList()); }

    // On an empty table the definitions get the numbers 1, 2, 3 in the order of names. Each prints
    // the single field nom_empl under the title N.
    void store(const QStringList& names) {
        for (const QString& name : names)
            ReportDefinitions(screen.session).add(name, FormaQuickDesigner({"nom_empl"}, {"N"}));
    }

    // The driver is registered first, since the dialog opens and closes within the call of the
    // entry, whose answer is returned.
    bool choose(bool (UserReports::*entry)() const, const char* dialog,
                std::function<void(QWidget*)> drive) {
        user.onDialog(dialog, std::move(drive));
        return (screen.reports.*entry)();
    }

    // The text is copied while the preview is open. If no preview opens, the result is empty and a
    // comparison with expected text fails.
    std::string previewOf(const Screen& from, int number) {
        std::string text;
        user.onDialog("FrmVistaPrevia", [&](QWidget* preview) {
            EXPECT_EQ(preview->windowTitle(), "Pelvar");
            text = textOf(static_cast<report::PageView*>(child(preview, "Paginas"))->document());
        });
        from.reports.AbrirReporteDinamico(number);
        return text;
    }

    QStringList stored() const {
        return server.rows(
            "SELECT RMT_DREP, NOM_DREP, ACT_ESTA, ACT_USUA FROM GN_DREPO ORDER BY 1");
    }

    // Screen logs in to server, so server has to be declared first.
    TestServer server{GetParam()};
    Screen screen{server};
    User user;
    QStringList errors;
};

INSTANTIATE_TEST_SUITE_P(, UserReportsTest, testing::ValuesIn(kBothEngines), backendName);

void addText(QWidget* designer, const QString& text) {
    click(designer, "BtnTexto");
    child<QPlainTextEdit>(designer, "Text")->setPlainText(text);
}

TEST_P(UserReportsTest, OneGeneratedRedesignedAndSavedRunsAfterARestart) {
    choose(&UserReports::define, "FrmUDRepor", [&](QWidget* form) {
        click(form, "BitBtn5");
        // Taking the errors out with exchange both checks this one and leaves the list empty for
        // the destructor's check.
        EXPECT_EQ(std::exchange(errors, {}), QStringList{"No Ha Seleccionado ningún Campo."});
        click(form, "SpeedButton2");
        click(form, "BitBtn5");
        // The designer opens from inside the form, so its driver has to be in place before
        // BitBtnDiseno is clicked.
        user.onDialog("FrmDisenador", [](QWidget* designer) {
            addText(designer, "[valorEscrito(QryDatos.VAL_PAGO)]");
            click(designer, "BtnAceptar");
        });
        click(form, "BitBtnDiseno");
        click(form, "BitBtnGuardar");
        // Saving clears the form for another report: no chosen fields are left and there is
        // nothing to preview.
        EXPECT_FALSE(child(form, "BitBtnPreview")->isEnabled());
        EXPECT_EQ(child<QListWidget>(form, "VxLCSele")->count(), 0);
    });
    EXPECT_EQ(user.takeTexts(), QStringList{"Desea Guardar Este Diseño de Reporte?"});
    EXPECT_EQ(stored(), QStringList{"1|Reporte Dinámico 1|A|ADMIN"});

    // A second session on the same server has only what was stored, so the design has to survive
    // being written and read. The expression says valorEscrito and VAL_PAGO, while the column is
    // val_pago: letter case does not count.
    Screen restarted(server);
    const std::string text = previewOf(restarted, 1);
    EXPECT_THAT(text, HasSubstr("S.A.S.|NIT: 900123456|Reporte Dinámico Vacaciones||Página: 1|"));
    EXPECT_THAT(text, HasSubstr("||Nombre|Valor|Ana|$ 1.500,00|UN MIL QUINIENTOS PESOS  MCTE *****|"
                                "Luis|$ 21,00|VEINTIUN PESOS  MCTE *****|Usuario: ADMIN|"));
    EXPECT_EQ(restarted.rows.rowIndex(), 1);
}

TEST_P(UserReportsTest, AFailedSaveKeepsTheDesign) {
    store({"Uno", "Dos", "Tres"});
    // Two definitions remain, numbered 2 and 3, and the form proposes 4: the next number follows
    // the highest, not the count.
    server.execute("DELETE FROM GN_DREPO WHERE RMT_DREP = 1");
    choose(&UserReports::define, "FrmUDRepor", [&](QWidget* form) {
        EXPECT_EQ(child<QLineEdit>(form, "EdtNomRepo")->text(), "Reporte Dinámico 4");
        click(form, "SpeedButton2");
        click(form, "BitBtn5");
        // The blank name makes the save fail. The second save succeeds without generating again,
        // so the design was still in the form. The ampersand of the new name has to arrive as it
        // is.
        fill(form, "EdtNomRepo", " ");
        click(form, "BitBtnGuardar");
        EXPECT_THAT(std::exchange(errors, {}).join('|').toStdString(),
                    StartsWith("Error al guardar el Reporte Dinámico: "));
        fill(form, "EdtNomRepo", "I&D");
        click(form, "BitBtnGuardar");
    });
    EXPECT_EQ(stored().mid(2), QStringList{"4|I&D|A|ADMIN"});
}

TEST_P(UserReportsTest, QueriesAreDesignedAndRunWithTheirParameters) {
    store({"Uno"});
    choose(&UserReports::edit, "FrmEditarDRepo", [&](QWidget* form) {
        user.onDialog("FrmDisenador", [&](QWidget* designer) {
            child<QTabWidget>(designer, "Hojas")->setCurrentIndex(2);
            click(designer, "BtnAgregarConsulta");
            auto* sql = child<QPlainTextEdit>(designer, "QuerySQL");
            // The column does not exist, so reading the fields fails, and the message names the
            // query by the name it got when it was added.
            sql->setPlainText("SELECT NADA FROM GN_PROGR");
            click(designer, "BtnLeerCampos");
            EXPECT_THAT(std::exchange(errors, {}).join('|').toStdString(),
                        StartsWith("Error en el reporte, en QmFrxDataSet1: "));

            sql->setPlainText("SELECT NOM_PROG FROM GN_PROGR WHERE COD_PROG = :P");
            // P takes its value from an expression on the session, not from a fixed text. The
            // fields have to be read again before NOM_PROG can be found in the tree.
            fill(designer, "Expression", "[gStNomProg]\t");
            click(designer, "BtnLeerCampos");
            auto* tree = child<QTreeWidget>(designer, "ArbolDatos");
            tree->setCurrentItem(tree->findItems("NOM_PROG", Qt::MatchRecursive).value(0));
            click(designer, "BtnCampo");
            click(designer, "BtnAceptar");
        });
        click(form, "BitBtnDiseno");
        click(form, "BitBtnAceptar");
    });
    // The state goes from A, as added, to M once the definition has been changed.
    EXPECT_EQ(stored(), QStringList{"1|Uno|M|ADMIN"});
    EXPECT_THAT(previewOf(screen, 1), HasSubstr("|Ana|Programación de Vacaciones|"));
}

TEST_P(UserReportsTest, ADateParameterIsADateAndCompanyZeroIsTheDefaultOne) {
    server.execute("UPDATE NM_ZELVO SET FEC_PAGO = '2001-02-13 00:00:00' WHERE RMT_VACA = 1");
    // With company 0 the heading query still has to find a company, here the one whose INI_EMPR is
    // MAYORAL.
    screen.session.gSmEmpresaActual = 0;
    UserReport report(screen.session, screen.rows, {});
    // Months count from 0 in a JavaScript Date, so new Date(2001, 1, 13) is 13 February 2001, the
    // date set in row 1. The count is 1 only if the parameter is compared as a date.
    report.design.queries = {
        {"Q",
         "SELECT COUNT(*) AS N FROM NM_ZELVO WHERE FEC_PAGO = :F AND COD_EMPR = 1",
         {{"F", Type::DateTime, "new Date(2001, 1, 13)"}}}};
    report.design.addBand(report::BandKind::Summary, "R", 20,
                          {report::textItem("[Q.N] [QryGnEmpre.INI_EMPR]", {})});
    EXPECT_EQ(textOf(report.prepare()), "1 MAYORAL");
}

TEST_P(UserReportsTest, AnAmountIsWrittenInWordsAndAMissingOneAsNothing) {
    // The third row gets no val_pago. A missing amount has to print as nothing, not as CERO PESOS,
    // and so does the empty text in the summary.
    screen.rows.append();
    screen.rows["nom_empl"].set("Eva");
    screen.rows.post();
    UserReport report(screen.session, screen.rows, {});
    report.design
        .addBand(report::BandKind::Data, "MasterData1", 20,
                 {report::textItem("[QryDatos.nom_empl]: [ValorEscrito(QryDatos.val_pago)].", {})})
        .dataSet = kScreenRows;
    report.design.addBand(report::BandKind::Summary, "Total", 20,
                          {report::textItem("Sin valor: [ValorEscrito('')].", {})});
    EXPECT_EQ(textOf(report.prepare()),
              "Ana: UN MIL QUINIENTOS PESOS  MCTE *****.|Luis: VEINTIUN PESOS  MCTE *****.|Eva: .|"
              "Sin valor: .");
}

TEST_P(UserReportsTest, RenamesAreStoredOnlyWhenAccepted) {
    store({"Uno", "Dos"});
    choose(&UserReports::edit, "FrmEditarDRepo", [&](QWidget* form) {
        // The tab ends the entry, which is when the name is checked.
        fill(form, "DBEdtNomDrep", "  \t");
        EXPECT_EQ(std::exchange(errors, {}), QStringList{"Nuevo Nombre del Reporte Inválido."});
        fill(form, "DBEdtNomDrep", "Perdido\t");
        // Answering No to accepting or to cancelling leaves the form open with the change pending;
        // only Yes to cancelling closes it and drops Perdido.
        user.answer = QMessageBox::No;
        click(form, "BitBtnAceptar");
        click(form, "BitBtnCancelar");
        EXPECT_TRUE(form->isVisible());
        user.answer = QMessageBox::Yes;
        click(form, "BitBtnCancelar");
    });
    EXPECT_EQ(stored().first(), "1|Uno|A|ADMIN");
    // Here the new line alone accepts the change. Only the renamed row goes to M; the other keeps
    // its A.
    choose(&UserReports::edit, "FrmEditarDRepo",
           [](QWidget* form) { fill(form, "DBEdtNomDrep", "Primero\n"); });
    EXPECT_EQ(stored(), (QStringList{"1|Primero|M|ADMIN", "2|Dos|A|ADMIN"}));
}

TEST_P(UserReportsTest, DeletesTheSelectedOnes) {
    store({"Uno", "Dos", "Tres"});
    // The same selection is made twice: No has to leave the three rows, and Yes takes the first
    // and third, so number 2 remains.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        user.answer = answer;
        const bool deleted = choose(&UserReports::remove, "FrmEliminarDRepo", [](QWidget* form) {
            auto* grid = child<QTableView>(form, "DBGrdDRepo");
            for (const int row : {0, 2})
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select);
            click(form, "BitBtn1");
        });
        EXPECT_EQ(deleted, answer == QMessageBox::Yes);
        EXPECT_EQ(stored().size(), deleted ? 1 : 3);
    }
    EXPECT_EQ(stored(), QStringList{"2|Dos|A|ADMIN"});
}

// To change or delete, an auditor is offered only the definitions that he saved last, which the
// server lets him write; those of others he still runs.
TEST_P(UserReportsTest, AnAuditorIsOfferedOnlyHisOwnToChangeOrDelete) {
    store({"Del administrador"});
    Screen auditor(server, "AUDITOR");
    // The session is turned into an auditor's by hand, before any of its definitions are added or
    // listed.
    auditor.session.gStTipoUsuario = "A";
    auditor.session.gBoAuditor = true;
    ReportDefinitions(auditor.session).add("Del auditor", FormaQuickDesigner({"nom_empl"}, {"N"}));
    const auto listed = [](QWidget* form) {
        const QAbstractItemModel* rows = child<QTableView>(form, "DBGrdDRepo")->model();
        QStringList names;
        for (int row = 0; row < rows->rowCount(); ++row)
            names << rows->index(row, 0).data().toString().trimmed();
        return names;
    };
    user.onDialog("FrmEditarDRepo",
                  [&](QWidget* form) { EXPECT_EQ(listed(form), QStringList{"Del auditor"}); });
    auditor.reports.edit();
    user.onDialog("FrmEliminarDRepo", [&](QWidget* form) {
        EXPECT_EQ(listed(form), QStringList{"Del auditor"});
        // Selecting everything reaches only the listed rows, so the administrator's definition
        // outlives the deletion.
        child<QTableView>(form, "DBGrdDRepo")->selectAll();
        click(form, "BitBtn1");
    });
    EXPECT_TRUE(auditor.reports.remove());
    EXPECT_EQ(stored(), QStringList{"1|Del administrador|A|ADMIN"});
    EXPECT_THAT(previewOf(auditor, 1), HasSubstr("|N|Ana|Luis|"));
}

TEST_P(UserReportsTest, ADamagedTemplateIsReportedAndKept) {
    store({"Uno"});
    ReportDefinitions definitions(screen.session);
    // Only the first 300 bytes of the template are stored back, so it can no longer be read whole.
    const QByteArray cutShort = definitions["REP_PLAN"].asBytes().left(300);
    definitions.edit();
    definitions["REP_PLAN"].set(Value::fromBytes(cutShort));
    definitions.post();
    choose(&UserReports::edit, "FrmEditarDRepo",
           [](QWidget* form) { click(form, "BitBtnDiseno"); });
    // Designing reports the error through the handler, while running throws it to the caller, so
    // it is added by hand to make two. Number 2 does not exist, and running it does nothing and
    // reports nothing.
    errors << errorOf([&] { screen.reports.AbrirReporteDinamico(1); });
    screen.reports.AbrirReporteDinamico(2);
    EXPECT_EQ(
        std::exchange(errors, {}),
        QStringList(2, "La plantilla del reporte está dañada o tiene un formato desconocido."));
    // Opening the damaged template must not replace the stored bytes, not even with an empty
    // design.
    EXPECT_EQ(ReportDefinitions(screen.session)["REP_PLAN"].asBytes(), cutShort);
}

TEST(AutomaticLayout, TurnsThePageAtTenFieldsAndRefusesFourteen) {
    const auto layout = [](int count) {
        return FormaQuickDesigner(QStringList(count, "a"), QStringList(count, "A"));
    };
    // Columns share the width equally: 195.9 * 3.77953 is about 740.41, so the fourth of four
    // starts at three quarters of it, about 555.31.
    EXPECT_DOUBLE_EQ(layout(4).band("MasterData1").items[3].left, 3 * 195.9 * 3.77953 / 4);
    EXPECT_FALSE(layout(9).page.isLandscape());
    EXPECT_TRUE(layout(10).page.isLandscape());
    EXPECT_NO_THROW(layout(13));
    EXPECT_THAT(errorOf([&] { layout(14); }).toStdString(), HasSubstr("un máximo de 13 campos"));
}

}  // namespace
}  // namespace pelvar

/*
 * Runs the query dialog, the saved queries, the audit dates and the rules menu against a small
 * company's data, once for each engine in kBothEngines. Choosing a company sets the restricted
 * statement, the dialog or a menu adds conditions to it, and the tests compare the RMT_VACA
 * numbers of the rows that come back. The button, the saved queries and the date panel share one
 * data set, so a result stays there until the next query replaces it.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "controls/query/filter_controls.h"
#include "controls/query/query_button.h"
#include "controls/query/rules_menu.h"
#include "controls/small_company.h"
#include "data/hx_client_data_set.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

using namespace test;

class Querying : public SmallCompany {
protected:
    Querying() {
        rows.HxMainTable = "NM_ZELVO";
        // The two blanks come back unchanged in the statements that tests compare.
        rows.SetCommandText("SELECT * FROM NM_ZELVO  PR\n");
        button->Dataset = &rows;
        button->PermiteFiltro = true;
        button->Inicializar(false);
        chooseCompany(1);
        form.setLayout(row({button, savedQueries, dates}));
        activate(&form);
    }

    // The company is held in the session and in the button, and both must agree. The condition 1=0
    // empties the rows, so that an earlier result can't be taken for a new one.
    void chooseCompany(int company) {
        session.gSmEmpresaActual = company;
        button->FCodEmpr = QString::number(company);
        button->Vxquery(" AND 1=0");
        // Read only after Vxquery has run, since the saved queries and the dates start from the
        // statement for this company.
        filters.gStSqlBase = rows.commandText();
    }

    // Sorted because these queries set no order. The sort is by text, which is enough for numbers
    // of one digit; tests of the order itself call valuesOf.
    QString found() const {
        QStringList numbers = valuesOf(rows, "RMT_VACA").split(' ');
        numbers.sort();
        return numbers.join(' ');
    }

    // The rows after the user has been through the dialog.
    QString query(std::function<void(QWidget*)> drive) {
        user.onDialog("VxQBE", std::move(drive));
        click(button);
        return found();
    }

    // Clears first, because the dialog opens with the last expressions still in it.
    QString queryBy(const QString& field, const QString& expression) {
        return query([&](QWidget* dialog) {
            click(dialog, "SpdBttnLimpiar");
            typeExpression(dialog, field, expression + '\n');
        });
    }

    // The table is Contr or Emple; it picks the inner tab and completes the names of the check box
    // and the grid. The cell must be current before typing, or the keys would go elsewhere.
    static void filterBy(QWidget* dialog, const QString& table, const QString& label,
                         const QString& text) {
        click(dialog, "SpdBttnLimpiar");
        child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
        child<QTabWidget>(dialog, "PCFiltros")->setCurrentIndex(table == "Contr" ? 0 : 1);
        click(dialog, "CBAdic" + table);
        QTableWidgetItem* cell = cellFor(dialog, "SGAdic" + table, label);
        cell->tableWidget()->setCurrentItem(cell);
        type(text);
        click(dialog, "SpdBttnAceptar");
    }

    // The signal is emitted by hand so that the menu, which never really opens here, lists the
    // query just added. The numbers come back in row order.
    QString runSaved(const ConsultaQBE& saved) {
        const QString name = SavedQueries("FrmPrueba").add(saved);
        emit savedQueries->menu()->aboutToShow();
        trigger(savedQueries, name);
        return valuesOf(rows, "RMT_VACA");
    }

    // Built from top to bottom: source needs rows, filters needs source, and the last two widgets
    // need filters. The form owns the three widgets made with new.
    HxClientDataSet rows{"Qry", &session.DCOMCnction};
    DataSource source{"dts", &rows};
    RowFilters filters{session, source};
    TQvDBQbe* button = new TQvDBQbe("DBQbe1", &form);
    SavedQueryButton* savedQueries = new SavedQueryButton(filters, &form);
    AuditDatePanel* dates = new AuditDatePanel(filters, &form);
};

INSTANTIATE_TEST_SUITE_P(, Querying, testing::ValuesIn(kBothEngines), backendName);

TEST_P(Querying, TypedExpressionsSelectRowsOfTheCompany) {
    // Rows 1 to 4 hold 15, 5, 10 and 0 in DIA_TOMT, so 0 or PR.DIA_TOMT = 15 finds 1 and 4. The
    // last text is searched for as it stands, quotes included, and finds nothing.
    const std::array<const char*, 3> cases[] = {
        {"COD_EMPL", "101", "1"},
        {"DIA_TOMT", "between 5 and 10", "2 3"},
        {"DIA_TOMT", "0 or PR.DIA_TOMT = 15", "1 4"},
        {"DIA_TOMT", "EXPR(PR.DIA_TOMT = 5) or (PR.DIA_TOMT = 15)", "1 2"},
        {"FEC_CAU1", "01/02/2020", "2"},
        {"FEC_CAU1", "> 15/01/2020", "2 3"},
        {"FEC_CAU1", "in ('31/12/2019', '2/1/2020')", "1 4"},
        {"NRO_CONT", "2", "3"},
        {"OBS_ERVA", "cordero", "1"},
        {"OBS_ERVA", "IN%", "3"},
        {"OBS_ERVA", "O'NEIL", "2"},
        {"OBS_ERVA", "IS NULL", "4"},
        {"OBS_ERVA", "x' or '1'='1", ""},
    };
    for (const auto& [field, expression, expected] : cases)
        EXPECT_EQ(queryBy(field, expression), expected) << expression;
    // Without a company the same employee code also finds row 5, which belongs to another one.
    chooseCompany(0);
    EXPECT_EQ(queryBy("COD_EMPL", "101"), "1 5");
}

TEST_P(Querying, RefusedExpressionKeepsTheDialogOpenOnItsField) {
    const QString result = query([&](QWidget* dialog) {
        typeExpression(dialog, "COD_EMPL", "1) OR (1=1");
        typeExpression(dialog, "DIA_TOMT", "5\n");
        EXPECT_TRUE(takeError().contains("\"COD_EMPL\""));
        // An assertion, since the typing below needs the open dialog. It goes to no named cell, so
        // it also shows that the cursor was put back on COD_EMPL; 102 with 5 days is row 2.
        ASSERT_TRUE(dialog->isVisible());
        type("102\n");
    });
    EXPECT_EQ(result, "2");

    // Well formed, so it passes the dialog's checks and fails only when the statement runs. The
    // error then carries the whole statement, and the rows stay closed until the next query.
    queryBy("DIA_TOMT", "EXPR(NO_EXISTE = 1)");
    EXPECT_TRUE(
        takeError().endsWith("\rCriterio de Busqueda :\rSELECT * FROM NM_ZELVO  PR "
                             "WHERE PR.COD_EMPR = 1 and (NO_EXISTE = 1)"));
    EXPECT_FALSE(rows.isOpen());
    EXPECT_EQ(queryBy("DIA_TOMT", "10"), "3");
}

TEST_P(Querying, WithoutCriteriaItAsksOrRefuses) {
    const auto enter = [](QWidget*) { type("\n"); };
    user.answer = QMessageBox::No;
    EXPECT_EQ(query(enter), "");
    user.answer = QMessageBox::Yes;
    EXPECT_EQ(query(enter), "1 2 3 4");
    EXPECT_EQ(user.takeTexts(), QStringList(2, "Consulta Todos los Registros ?"));

    // Empties the four rows found above, so that the blank result below can only mean that nothing
    // was run.
    chooseCompany(1);
    button->Restingir = true;
    EXPECT_EQ(query(enter), "");
    EXPECT_EQ(user.takeTexts(), QStringList{"Query Restringido a Filtrar Siempre"});
}

TEST_P(Querying, ListsThePermittedFieldsWithTheLastExpressions) {
    queryBy("DIA_TOMT", "> 5");
    // The name is matched without regard to case. COD_EMPR, ACT_HORA and ADJ_GUID are missing from
    // the list without being excluded here.
    button->ExcluirCampos << "dia_pres";
    rows["CAS_CONT"].setVisible(false);
    query([](QWidget* dialog) {
        EXPECT_EQ(cellFor(dialog, "StringGrid1", "DIA_TOMT")->text(), "> 5");
        EXPECT_EQ(cellFor(dialog, "StringGrid1", "FEC_CAU1")->text(), "dd/MM/yyyy");
        for (const char* hidden : {"COD_EMPR", "ACT_HORA", "ADJ_GUID", "DIA_PRES", "CAS_CONT"})
            EXPECT_FALSE(cellFor(dialog, "StringGrid1", hidden)) << hidden;
    });
}

TEST_P(Querying, OperatorsCalendarAndDateFormatWriteTheExpression) {
    const QString result = query([&](QWidget* dialog) {
        fill(dialog, "Edit1", "DIA_TOMT");
        // Sets one item and then moves down to the next with the key, which must write the
        // operator < into the cell and let the typing go on behind it.
        child<QComboBox>(dialog, "QvCmbCodigo1")->setCurrentIndex(3);
        child(dialog, "QvCmbCodigo1")->setFocus();
        press(Qt::Key_Down);
        type("15");
        EXPECT_EQ(cellFor(dialog, "StringGrid1", "DIA_TOMT")->text(), "< 15");

        fill(dialog, "Edit1", "FEC_CAU1");
        trigger(dialog, "MnuFormato1");
        trigger(dialog, "MnuOperador4");
        // The dialog now writes the month first, so 1 February appears as 02/01/2020, while the
        // statement checked at the end has the day first again.
        user.onDialog("PelvarDate", [](QWidget* calendar) {
            child<QCalendarWidget>(calendar, "MnthClndrPelvar")->setSelectedDate({2020, 2, 1});
            click(calendar, "BtnAceptar");
        });
        const QTableWidgetItem* cell = cellFor(dialog, "StringGrid1", "FEC_CAU1");
        emit cell->tableWidget()->cellDoubleClicked(cell->row(), 2);
        EXPECT_EQ(cell->text(), ">= '02/01/2020'");
        click(dialog, "SpdBttnAceptar");
    });
    EXPECT_EQ(result, "2 3");
    EXPECT_TRUE(rows.commandText().contains(">= '01/02/2020'"));
}

TEST_P(Querying, ContractAndEmployeeFiltersJoinByCompany) {
    const auto by = [&](const char* table, const char* label, const char* text) {
        return query([&](QWidget* dialog) { filterBy(dialog, table, label, text); });
    };
    // Only row 3 passes, because its own contract has this cost centre; the contract number is
    // part of the join here.
    EXPECT_EQ(by("Contr", "Centro de Costo", "20"), "3");
    EXPECT_EQ(by("Contr", "Fecha de Contrato", "03/02/2015"), "2");
    EXPECT_EQ(by("Emple", "Apellidos", "muñoz"), "4");
    EXPECT_EQ(by("Emple", "Fecha de Nacimiento", "> 01/01/1985"), "2 3");
    // Row 5 is out of reach for company 1, so the restriction is lifted first.
    chooseCompany(0);
    EXPECT_EQ(by("Emple", "Nombres", "JUAN"), "5");

    by("Contr", "Centro de Costo", "=1) OR (1=1");
    EXPECT_TRUE(takeError().contains("\"Centro de Costo\""));

    // The filter last accepted is still there, and adds to a status and a field.
    const QString result = query([](QWidget* dialog) {
        EXPECT_EQ(cellFor(dialog, "SGAdicEmple", "Nombres")->text(), "JUAN");
        cellFor(dialog, "SGAdicEmple", "Nombres")->setText("IN%");
        child<QCheckBox>(dialog, "CBIndActiA")->click();
        typeExpression(dialog, "DIA_TOMT", "< 15\n");
    });
    EXPECT_EQ(result, "3");

    // Without a contract number, a row passes when any contract of its employee does.
    button->ExcluirCampos << "NRO_CONT";
    EXPECT_EQ(by("Contr", "Centro de Costo", "20"), "2 3 5");
    // Row 5 drops out again: the looser join still keeps to the company.
    chooseCompany(1);
    EXPECT_EQ(by("Contr", "Centro de Costo", "20"), "2 3");
    EXPECT_EQ(user.takeTexts(), QStringList());
}

TEST_P(Querying, QuerySavedInTheDialogLoadsAndRunsFromTheMenu) {
    query([&](QWidget* dialog) {
        typeExpression(dialog, "DIA_TOMT", "> 0");
        click(dialog, "SpdBtnCriterio");
        click(dialog, "SpdBtnCriterio");
        fill(dialog, "Edit1", "COD_EMPL");
        click(dialog, "RdGrpOrdenDesc");
        click(dialog, "SpdBtnCriterio");
        child<QListWidget>(dialog, "ListBoxO")->setCurrentRow(1);
        click(dialog, "SpbArriba");
        // The first save becomes SQL001, with the expression and the order; the one after clearing
        // becomes SQL002, without an expression.
        click(dialog, "SpdBttnNueva");
        click(dialog, "SpdBttnLimpiar");
        click(dialog, "SpdBttnNueva");
    });
    query([&](QWidget* dialog) {
        const auto* list = child<QListWidget>(dialog, "LstVwConsulta");
        // Renaming opens an editor in the list, so the name is typed there and ended with Enter.
        const auto rename = [&](const QString& name) {
            trigger(dialog, "Renombrar1");
            type(name + '\n');
        };
        click(dialog, "SpdBttnSiguiente");
        // The name is taken, so SQL001 has to keep its own. The blanks around the next name are
        // cut off.
        rename("SQL002");
        EXPECT_EQ(takeError(), "Ya existe una consulta con el nombre \"SQL002\".");
        EXPECT_EQ(list->item(0)->text(), "SQL001");
        rename(" Con días ");
        click(dialog, "SpdBttnSiguiente");
        EXPECT_EQ(cellFor(dialog, "StringGrid1", "DIA_TOMT")->text(), "");
        // Deletes the empty second query and goes back to the first, which accepting then runs.
        // Row 4 has 0 days and fails > 0.
        click(dialog, "SpdBttnBorraConsulta");
        click(dialog, "SpdBttnAnterior");
        click(dialog, "SpdBttnAceptar");
    });
    EXPECT_EQ(valuesOf(rows, "RMT_VACA"), "2 3 1");
    EXPECT_EQ(SavedQueries("FrmPrueba").names(), QStringList{"Con días"});

    // Empties the rows, so that the same numbers below must come from the menu.
    chooseCompany(1);
    emit savedQueries->menu()->aboutToShow();
    trigger(savedQueries, "Con días");
    EXPECT_EQ(valuesOf(rows, "RMT_VACA"), "2 3 1");
}

TEST_P(Querying, SavedQueryKeepsToTheCompany) {
    const QStringList order{"PR.RMT_VACA - DESC"};
    // An unfilled date mask sets no condition in a saved query either, so the company's four rows
    // come back.
    EXPECT_EQ(runSaved({{{"PR.FEC_CAU1", "mm/dd/yyyy"}}, order}), "4 3 2 1");
    // Without a % the saved text is compared with =, where the dialog would use like; the quote is
    // doubled in the statement.
    EXPECT_EQ(runSaved({{{"PR.OBS_ERVA", "O'NEIL"}}, {}}), "2");
    EXPECT_EQ(rows.commandText(),
              "SELECT * FROM NM_ZELVO  PR WHERE PR.COD_EMPR = 1 AND PR.OBS_ERVA='O''NEIL'");
    EXPECT_EQ(runSaved({{{"PR.OBS_ERVA", "%R%"}, {"PR.FEC_CAU1", "02/01/2020"}}, {}}), "1");
    EXPECT_EQ(runSaved({{{"PR.DIA_TOMT", ">12 or PR.DIA_TOMT < 1"}}, order}), "4 1");

    // The text that can't be accepted stands in turn in the expression, in the field name and in
    // the order. The rows keep the previous result, 4 1, and the message is cut before its last
    // letter to fit both válido and válida.
    for (const ConsultaQBE& hostile :
         {ConsultaQBE{{{"PR.DIA_TOMT", "1) OR (1=1"}}, {}}, ConsultaQBE{{{"1 OR 1", "1"}}, {}},
          ConsultaQBE{{}, {"1; DELETE FROM NM_ZELVO - ASC"}}}) {
        EXPECT_EQ(runSaved(hostile), "4 1");
        EXPECT_TRUE(takeError().contains("no es válid"));
    }
    chooseCompany(0);
    EXPECT_EQ(runSaved({{{"PR.COD_EMPL", "101"}}, order}), "5 1");
}

TEST_P(Querying, AuditDatesCountWholeDays) {
    const auto between = [&](const QString& first, const QString& last) {
        // Opens the panel with the cursor in the first date; the tab leads to the last date and
        // Enter runs the query.
        dates->SpFiltroFechaClick();
        type(first + '\t' + last + '\n');
        return valuesOf(rows, "RMT_VACA");
    };
    // The same day at both ends still finds rows, so the last day counts up to its end. The x is
    // not accepted by the edit.
    EXPECT_EQ(between("10/03/2024", "10/x03/2024"), "2 1");
    EXPECT_FALSE(dates->isVisible());
    chooseCompany(0);
    EXPECT_EQ(between("10/03/2024", "11/03/2024"), "2 5 1 3");

    // Dates in the wrong order are refused, and the rows of the previous query stay.
    EXPECT_EQ(between("11/03/2024", "10/03/2024"), "2 5 1 3");
    EXPECT_TRUE(takeError().startsWith("Fechas de Auditoria inconsistentes"));
    between("31/02/2024", "");
    EXPECT_EQ(takeError(), "Formato de Fecha no Válido + Formato de Fecha no válido");
    // The cursor goes back to the first date, the one that doesn't exist.
    EXPECT_TRUE(child(dates, "EdtFecIfil")->hasFocus());
}

TEST_P(Querying, RulesMenuListsThoseOfTheProgram) {
    server.execute(
        "DELETE FROM GN_REGLA; INSERT INTO GN_REGLA (FOR_REGL, RMT_REGL, NOM_REGL) VALUES "
        "('VxNmZelvo', 7, 'Tope'), ('Otro', 8, 'Ajena')");
    QMenu menu;
    CargarMenuReglas(menu, session);
    // The second call must replace the rule entries, not add to them: the count stays at 5, with
    // Tope once and the rule of Otro left out.
    CargarMenuReglas(menu, session);
    ASSERT_EQ(menu.actions().size(), 5);
    EXPECT_EQ(menu.actions().last()->text(), "&7 Tope");
}

}  // namespace
}  // namespace pelvar

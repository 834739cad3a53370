/*
 * Connects what the user does in the vacation form and its grid to the rules of the data module.
 * The constructor does the wiring once; after that, data set events, company changes and key
 * presses drive the private methods. Most settings that concern a field have to reach both the
 * form and the grid, which is why many steps come in pairs. Choosing a company decides which
 * fields, columns and captions apply, so those are set again at each change.
 */
#include "vacation/screen/vacation_screen.h"

#include <QApplication>
#include <QTabWidget>

#include "attachments/attachment_button.h"
#include "controls/field_enabling.h"
#include "documents/reports/preview_hook.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"
#include "vacation/rules/export_statement.h"
#include "vacation/screen/calendar_days.h"
#include "vacation/screen/grid_columns.h"
#include "vacation/screen/lookups.h"
#include "vacation/screen/record_panel.h"

namespace pelvar {
namespace {

// The trees are opened by kind in cmbEmpresaChange() and loaded by kind in showTreeNode(). Both
// must use the same kind, or the codes in the list would not belong to the tree on view.
constexpr char kTreeKind[] = "BI";

// Switches the fields in both views of the row. Switching only one would leave a closed field open
// to typing in the other.
void setFieldsEditable(bool editable, const QStringList& fields, TfrmFormaMaestro& form) {
    HabilitarCamposForma(editable, fields, form.ScBFrm);
    HabilitarCamposGrilla(editable, fields, form.DBGFrm);
}

}  // namespace

// The base form is constructed before the members, so dtsFrm already exists when the record panel
// is bound to it.
TFrmNmZelvo::TFrmNmZelvo(Session& session, TDtmNmZelvo& data, TDtmReporte& report,
                         TDtmGnArbol& tree)
    : TfrmFormaMaestro(session, "FrmNmZelvo", "Programación Vacaciones"),
      data_(data),
      report_(report),
      tree_(tree),
      record_(createRecordPanel(dtsFrm)) {
    setWindowTitle("GESTIÓN Y ADMÓN. DE REC. HUMANOS - Nómina - Programación Vacaciones");
    // Maximised on a large screen, the edits would grow past what anyone reads in one glance.
    constexpr int kWidestPanelInFigures = 190;
    record_->setMaximumWidth(fontMetrics().horizontalAdvance('0') * kWidestPanelInFigures);
    ScBFrm->setWidget(record_);
    // Focus given to the panel lands in the employee code; dtsFrmStateChange() relies on this when
    // an insert begins.
    record_->setFocusProxy(&control("DBEcod_empl"));
    DBGFrm->setColumns(vacationGridColumns());
    DtmGnArbol = &tree;
    // The closed state must be set here, because dtsFrmStateChange() acts only when inserting
    // starts or ends. Of these fields, it opens cod_empl again for the length of an insert.
    setFieldsEditable(false,
                      {"cod_empl", "nro_cont", "sec_empl", "SEC_SOLI", "DtfNmbEmpleado",
                       "DtfBasLiq", "DtfDiasPend"},
                      *this);
    control("VxPFldEmpleado").setEnabled(false);
    control<TVxNotas>("VxNotas1").setDataSet(&data.QryNmZelvo);
    language.dataModules = {&data, &report};

    connectEdits();
    // focusNextEdit() starts from whichever widget has the focus, so the button must have it
    // first. Otherwise the walk would begin wherever the lookup left the focus.
    connectLookups(*record_, data.QryNmZelvo, session, [this](QWidget& button) {
        button.setFocus();  // and on, as Enter in its code would go
        focusNextEdit();
    });
    control<TAdjButton>("AdjButton1").setDataset(session, data.QryNmZelvo, "NM_ZELVO");
    markNonWorkingDays(*record_, session, data.row());
    dtsFrm.onStateChange.add(this, [this] { dtsFrmStateChange(); });
    // The row is gone by the time its delete is applied.
    data.QryNmZelvo.beforeDelete.add(this, [this] { deleting_ = data_.row().rmt_vaca.asString(); });
    data.QryNmZelvo.afterApply.add(this, [this](UpdateKind kind) {
        // After a delete this is no longer the number of the deleted row, so that message uses
        // deleting_ instead.
        const QString number = data_.row().rmt_vaca.asString();
        if (kind == UpdateKind::Delete)
            PnlStatus->say("Se borró la programación Sec. Vaca. " + deleting_ + '.');
        else if (kind == UpdateKind::Insert)
            PnlStatus->say("Se aplicó la programación nueva, Sec. Vaca. " + number + '.');
        else if (kind == UpdateKind::Modify)
            PnlStatus->say("Se aplicaron los cambios de la programación Sec. Vaca. " + number +
                           '.');
    });
    cmbEmpresa->afterChange.add(this, [this] { cmbEmpresaChange(); });
    data.onTreePosition.add(this, std::bind_front(&TFrmNmZelvo::showTreeNode, this));
    // showTreeNode() ignores positions that arrive while the tree is hidden. The scroll rule is
    // therefore run again when the tree appears, or it could still show the node of an earlier
    // row.
    onEvent(&control("VirtualStringTree1"), QEvent::Show,
            [this] { later(this, [this] { data_.QryNmZelvoAfterScroll(); }); });

    QmAsignarRptPreview({&data, &report});
    onPrint.add([this] { spbPreviewClick(ReportOutput::Printer); });
    onPreview.add([this] { spbPreviewClick(ReportOutput::Preview); });

    // A pasted row has its own number, period and balance, or its days would be granted twice. It
    // may get fewer days than were copied, so what follows from them is worked out anew.
    clipboard.notPasted += {"rmt_vaca", "sec_empl", "per_disf", "fec_cau1", "fec_cau2",
                            "dia_acum", "fec_dis2", "fec_regr", "dia_pagt"};
    clipboard.afterPaste.add([this] {
        data_.updatePayment();
        data_.updateCompensation();
    });
    groupOperations.generalDelete = [this] { BorrarSeleccion(); };
    groupOperations.beforeOperation.add([this](const DataSet& rows) {
        data_.company().gUValUsuario.ValidarPermisoMovi(rows, "COD_EMPL", true);
    });
}

// The data set and the program code are set before the base class creates the form, and its result
// is passed on unchanged.
bool TFrmNmZelvo::FormCreate() {
    setMainDataSet(data_.QryNmZelvo);
    session.gStCodProg = kProgram;
    return TfrmFormaMaestro::FormCreate();
}

// The rules that hang on what the user does hold in the grid as on the form.
void TFrmNmZelvo::connectEdits() {
    // The name must exist in the record panel and its control must be a FieldLink; the cast to a
    // reference throws std::bad_cast for another type.
    const auto edit = [this](const char* name) -> FieldLink& { return control<FieldLink>(name); };
    edit("DBEdia_tomt").onEnter.add([this] { data_.enterDaysInTime(); });
    for (const char* name : {"DBEdia_tomd", "edtDiaPres"})
        edit(name).onEnter.add([this] { data_.enterDaysInMoney(); });

    edit("DBEdia_tomt").onUserEdit.add([this] { data_.daysInTimeTyped(); });
    // The grid has one event for its columns, so the field is checked first. Without the check,
    // typing in another column would run the rule for days in time.
    DBGFrm->onUserEdit.add([this](const Field& field) {
        if (field.isNamed("dia_tomt"))
            data_.daysInTimeTyped();
    });

    // A field that feeds two results is listed twice: ult_suel and pro_vari enter both the payment
    // and the compensation, while dia_pagt touches only the payment and dia_pagd only the
    // compensation.
    const std::pair<const char*, void (TDtmNmZelvo::*)()> onLeaving[] = {
        {"DBEcod_empl", &TDtmNmZelvo::QryEmpleadoAfterOpen},
        {"DBEult_suel", &TDtmNmZelvo::updatePayment},
        {"DBEult_suel", &TDtmNmZelvo::updateCompensation},
        {"DBEpro_vari", &TDtmNmZelvo::updatePayment},
        {"DBEpro_vari", &TDtmNmZelvo::updateCompensation},
        {"DBEdia_pagt", &TDtmNmZelvo::updatePayment},
        {"DBEdia_pagd", &TDtmNmZelvo::updateCompensation},
    };
    for (const auto& [name, rule] : onLeaving) {
        FieldLink& link = edit(name);
        link.onExit.add([this, rule = rule] { (data_.*rule)(); });
        // `link` refers to the control itself, which outlives this loop, and `rule` is copied into
        // each handler. Comparing with the link's own field name ties the grid column to the same
        // rule as the edit.
        DBGFrm->onCellEdited.add([this, &link, rule = rule](const Field& field) {
            if (field.isNamed(link.fieldName()))
                (data_.*rule)();
        });
    }
}

// The order matters: companyChanged() comes first, so that the settings read afterwards are those
// of the new company, and AbrirArbol() comes before listTrees(), which reads the rows that it
// opened.
void TFrmNmZelvo::cmbEmpresaChange() {
    data_.companyChanged();
    const CompanySettings& company = data_.company();
    tree_.AbrirArbol(session.gSmEmpresaActual, kTreeKind);
    listTrees();
    linkCaptions(*record_, links_, session);

    // The days paid in time need two switches: the edit is enabled here, and the field dia_pagt is
    // made editable below, in the form and in the grid.
    for (const char* name : {"DBEdia_pend", "DBEdia_tomd", "DBEdia_pagt"})
        control(name).setEnabled(company.isSpecial);
    control("DBEfec_dis1").setEnabled(true);
    setFieldsEditable(company.isSpecial, {"dia_pagt"}, *this);
    control<QGroupBox>("GrpbxCompensacion").setTitle(' ' + company.compensationCaption());
    showLoanControls(company.gBoV0000224);
    gStSqlExcel = vacationExportStatement(company);
}

// The caption, edit and column of DIA_PRES follow `shown` in both directions. With false the
// method ends early, after adding the field to DBQbe1->ExcluirCampos.
void TFrmNmZelvo::showLoanControls(bool shown) {
    const auto showColumn = [this](const char* field, bool visible) {
        DBGFrm->changeColumn(DBGFrm->indexOfColumn(field),
                             [visible](GridColumn& column) { column.visible = visible; });
    };
    control("lblDiaPres").setVisible(shown);
    control("edtDiaPres").setVisible(shown);
    showColumn("DIA_PRES", shown);
    if (!shown) {
        DBQbe1->ExcluirCampos << "DIA_PRES";
        return;
    }
    // Once shown, these stay for every company.
    for (const char* name : {"DBRadioGroup2", "DBRadioGroup3", "DBCheckBox1"})
        control(name).show();
    showColumn("ADJ_VALI", true);
}

// Each choice is a caption followed by its stored value, as in the radio groups. The combo box is
// bound to COD_ARBO, so the name comes first and the code second.
void TFrmNmZelvo::listTrees() {
    const DataSet& trees = tree_.QryGnArbol;
    Choices names;
    trees.forEachRow([&] {
        names.push_back({trees["NOM_ARBO"].asString(), trees["COD_ARBO"].asString()});
    });
    control<DbComboBox>("DBLCArbol").setChoices(names);
}

// Only while it can be seen, so that browsing does not pay for it.
void TFrmNmZelvo::showTreeNode(int tree, int node) {
    auto& view = control<QTreeWidget>("VirtualStringTree1");
    if (!view.isVisible())
        return;
    // Node 0 means that the row has no place in a tree, so the view is emptied and nothing is
    // loaded.
    if (node == 0)
        return tree_.LimpiarArbol(&view);
    // UbicarNodo() receives only a node number, so the tree that contains the node has to be
    // loaded before it.
    tree_.CargarArbol(TDtmGnArbol::KeepLoaded, {data_.row().cod_empr.asInt(), tree, kTreeKind},
                      &view);
    tree_.UbicarNodo(node);
}

void TFrmNmZelvo::dtsFrmStateChange() {
    const bool inserting = dtsFrm.state() == DataState::Insert;
    // std::exchange() stores the new value and returns the old one. A change between two states
    // other than Insert gives false both times and stops here; only entering or leaving Insert
    // goes on.
    if (std::exchange(inserting_, inserting) == inserting)
        return;
    setFieldsEditable(inserting, {"cod_empl"}, *this);
    control("VxPFldEmpleado").setEnabled(inserting);
    // While the panel is hidden the focus stays where it is, so a row added from the grid does not
    // pull the user out of it.
    if (inserting && record_->isVisible())
        record_->setFocus(Qt::TabFocusReason);
}

// Enter, on the main keys or the keypad, moves on to the next column or edit and counts as
// handled. Elsewhere it is left alone by returning false, and other keys are up to
// typeInCapitals().
bool TFrmNmZelvo::FormKeyPress(QWidget* control, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return typeInCapitals(control, key);
    if (DBGFrm->isAncestorOf(control))
        DBGFrm->selectNextColumn();
    else if (record_->isAncestorOf(control))
        focusNextEdit();
    else
        return false;
    return true;
}

// Like Tab, but past the buttons beside the edits and the page tabs.
void TFrmNmZelvo::focusNextEdit() {
    // Sends a Tab and looks where the focus went. On a tool button or tab bar inside the panel it
    // sends another from there; it stops at any other control, outside the panel, or when the
    // focus did not move. From cod_empl the first Tab may land on the lookup button, and the
    // second goes on past it.
    for (QWidget* from = focusWidget(); from;) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(from, &tab);
        QWidget* reached = focusWidget();
        const bool passed = qobject_cast<QToolButton*>(reached) || qobject_cast<QTabBar*>(reached);
        from = reached != from && passed && record_->isAncestorOf(reached) ? reached : nullptr;
    }
}

void TFrmNmZelvo::spbPreviewClick(ReportOutput output) {
    if (!groupingMenu_)
        groupingMenu_.emplace(this);
    report_.run(output, *groupingMenu_, cmbEmpresa->CdsGnEmpre, this);
}

void TFrmNmZelvo::BorrarSeleccion() {
    // Any answer other than Ok leaves the rows as they are.
    if (messageBox(this, QMessageBox::Question, "Confirmación",
                   "Realmente Desea Borrar Toda La Selección ?",
                   QMessageBox::No | QMessageBox::Ok) != QMessageBox::Ok)
        return;
    std::vector<std::pair<int, int>> deleted;
    const VacationRow& row = data_.row();
    // The keys are copied out before the deletion, since the rows cannot be read afterwards. `row`
    // reads whichever row is current, so the callback needs no argument.
    row.dataSet.forEachRow(
        [&] { deleted.emplace_back(row.cod_empr.asInt(), row.rmt_vaca.asInt()); });
    groupOperations.deleteSelection();
    for (const auto& [company, number] : deleted)
        data_.BorradoNmSoltr(company, number);
}

}  // namespace pelvar

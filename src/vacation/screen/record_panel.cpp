/*
 * Builds the widgets for one vacation row: a header above three tab pages, with edits, date
 * buttons, radio groups and a memo bound to fields of a single data source. Small helpers make one
 * control, or a control with its button; the page methods arrange these in grids, and create()
 * puts the pages together. Nothing here reacts to the user. Other code finds the controls by the
 * object names given here, so a name changed in this code must be changed wherever it is asked
 * for.
 */
#include "vacation/screen/record_panel.h"

#include <QTabWidget>
#include <QTreeWidget>

#include "attachments/attachment_button.h"
#include "controls/date_button.h"
#include "controls/lookup/lookup_button.h"
#include "controls/tree/level_button.h"
#include "notes/notes_button.h"
#include "platform/widgets/bound_choices.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

// Open takes input, Shown is enabled but not editable, and Disabled is switched off as a whole. A
// Disabled edit keeps its editable setting, so setEnabled(true) is the only one of the two
// switches left to turn, as the screen does for DBEfec_dis1.
enum Use { Open, Shown, Disabled };

// Returns the widget in its own type, so that it can be hidden in the middle of a layout
// expression. A widget hidden explicitly does not appear along with its parent; it needs its own
// show() or setVisible(true).
template <class Widget>
Widget* hidden(Widget* widget) {
    widget->hide();
    return widget;
}

// Captions and controls, kept at the top of their group.
QGroupBox* fieldGroup(const char* name, const char* caption, const std::vector<LayoutItems>& rows) {
    QGridLayout* layout = grid(rows);
    layout->setColumnMinimumWidth(  // the same in every group, so that their edits line up
        0, QFontMetrics(QFont()).horizontalAdvance("Solicitud Vacaciones "));
    // Column 0 holds the captions, so all the spare width goes to the controls in column 1.
    layout->setColumnStretch(1, 1);
    // Rows count from 0, so rowCount() names the empty row after the last one: with four rows, row
    // 4 gets the stretch. It takes up the spare height, and the rows above it stay close together.
    layout->setRowStretch(layout->rowCount(), 1);
    layout->setVerticalSpacing(3);
    layout->setContentsMargins(9, 5, 9, 5);
    return group(name, caption, layout);
}

// Holds the data source while the pages are built, so that the helpers need not pass it along. The
// widgets start without a parent and get one once their layout is set on a panel.
class RecordPanel {
public:
    explicit RecordPanel(DataSource& source) : source_(&source) {}

    // The caller takes over the finished panel; the screen does so with ScBFrm->setWidget().
    QWidget* create() {
        auto* pages = named("PageControl1", new QTabWidget);
        pages->addTab(panel("TabSheet1", generalPage()), "General");
        pages->addTab(panel("TabSheet2", additionalPage()), "Información Adicional");
        pages->addTab(panel("TabSheet3", classificationPage()), "Clasificación");
        QWidget* result = panel("PnlRegistro", column({header(), grow(pages)}));
        result->layout()->setContentsMargins(9, 4, 9, 2);
        return result;
    }

private:
    // Name and field are separate for controls that do not follow the usual pattern, such as
    // edtDiaPres over DIA_PRES. The shorter overload below puts DBE in front of the field, so
    // cod_empl gives DBEcod_empl. The case of the field is kept, and it matters, because
    // findChild() compares names exactly.
    DbEdit* edit(const QString& name, const QString& field, Use use = Open, int characters = 12) {
        auto* result = new DbEdit(name, source_, field);
        result->setWidthInCharacters(characters);
        result->setEditable(use != Shown);
        result->setEnabled(use != Disabled);
        return result;
    }

    // Most edits are named after their field.
    DbEdit* edit(const QString& field, Use use = Open, int characters = 12) {
        return edit("DBE" + field, field, use, characters);
    }

    // Edit and button are switched separately: fec_dis1 starts with a disabled edit beside an
    // enabled button, while fec_dis2 has both disabled. The button is named after the field too,
    // as in QvFecha_fec_soli.
    QLayout* date(const QString& field, Use use = Open, bool buttonEnabled = true) {
        auto* button = new TQvFecha("QvFecha_" + field, source_, field);
        button->setIconSize({16, 16});
        button->setEnabled(buttonEnabled);
        return tight(row({grow(edit(field, use)), button}));
    }

    // The button knows only its name at this point. connectLookups() gives it a query and the
    // fields to fill, so a new button also needs an entry there.
    static QLayout* withLookup(DbEdit* code, const char* buttonName) {
        auto* button = new TVxPField(buttonName);
        button->setIconSize({16, 16});
        return tight(row({code, button}));
    }

    // The first row has eight cells and the second only six. The last of the six is a row of its
    // own, which lets the notes button sit beside RMT_VACA without taking a grid column.
    QLayout* header() {
        return grid({
            {label("Label1", "Identificación"),
             withLookup(edit("cod_empl", Open, 14), "VxPFldEmpleado"),
             label("Label3", "Nro. Contrato"), edit("nro_cont", Disabled, 8), "Nombres",
             grow(edit("DtfNmbEmple", Disabled)), "Apellidos", grow(edit("DtfApeEmple", Disabled))},
            {"Cod. Interno", edit("DtfCodInte"), "Sec.", edit("sec_empl", Open, 8), "Sec. Vaca.",
             row({edit("DBEdtRMT_VACA", "RMT_VACA", Shown, 8), new TVxNotas("VxNotas1", "cod_empl"),
                  stretch})},
        });
    }

    QLayout* generalPage() {
        QGroupBox* accrual =
            fieldGroup("GrpbxCausacion", " Causación ",
                       {
                           {"Desde", date("fec_cau1", Shown)},
                           {"Hasta", date("fec_cau2", Disabled, false)},
                           {"Período", edit("per_disf", Disabled)},
                           {"Solicitud Vacaciones", edit("DBESec_Soli", "SEC_SOLI")},
                       });
        // The edit named DBEdia_pend shows dia_acum, the accumulated days. The days pending in the
        // period are in DtfDiasPend.
        QGroupBox* days = fieldGroup(
            "GrpbxDiasTomados", " Días Tomados",
            {
                {"Acumulados", edit("DBEdia_pend", "dia_acum", Disabled)},
                {"En Tiempo", edit("dia_tomt")},
                {"En Dinero", edit("dia_tomd")},
                {"Pend. Periodo", edit("DtfDiasPend")},
                {label("lblDiaPres", "Días de Préstamo"), edit("edtDiaPres", "DIA_PRES")},
            });
        // The end and return dates are disabled together with their buttons. The start date is
        // disabled only at first: the screen enables its edit when the company is set.
        QGroupBox* enjoyment = fieldGroup("GrpbxDisfrute", " Fechas de Disfrute ",
                                          {
                                              {"Desde", date("fec_dis1", Disabled)},
                                              {"Hasta", date("fec_dis2", Disabled, false)},
                                              {"Regreso", date("fec_regr", Disabled, false)},
                                              {"Fecha Solicitud", date("fec_soli")},
                                          });
        QGroupBox* payment = fieldGroup("GrpbxPago", " Pago ",
                                        {
                                            {"Fecha", date("fec_pago")},
                                            {"Días Tiempo", edit("dia_pagt")},
                                        });
        QGroupBox* base = fieldGroup("GrpbxBase", " Base de Liquidación ",
                                     {
                                         {"Ultimo Sueldo", edit("ult_suel")},
                                         {"Promedio Variable", edit("pro_vari")},
                                         {"Base Liquidación", edit("DtfBasLiq")},
                                         {"Valor", edit("val_pago")},
                                     });
        // This title lasts only until the company is set, when the screen replaces it with the
        // caption from the company's settings.
        QGroupBox* compensation = fieldGroup("GrpbxCompensacion", " Compensación en Dinero",
                                             {
                                                 {"Autorización", edit("aut_mint")},
                                                 {"Días Dinero", edit("dia_pagd")},
                                                 {"Valor", edit("com_dine")},
                                             });
        QGroupBox* replacement =
            fieldGroup("GrpbxReemplazo", "Reemplazo",
                       {
                           {label("Label46", "Identificación"),
                            withLookup(edit("DBECodReem", "COD_REEM"), "VxPFldReemplazo")},
                           {"Nombre Reemplazo", edit("DtfNomReem", Disabled)},
                       });
        // Alt and a letter reaches one control of a view: A and P open the menus Archivo and
        // Parámetros, and the states that begin with them take another of their letters.
        auto* state = new DbRadioGroup("DBRadioGroup1", source_, "est_prva", "Estado",
                                       {{"Pendien&te", "P"},
                                        {"Apro&bado", "A"},
                                        {"&No Aprobado", "N"},
                                        {"&Liquidado", "L"},
                                        {"&Cancelado", "C"},
                                        {"&Desaprobado", "D"}},
                                       3);
        QGroupBox* attachments =
            group("GrpbxAdjuntos", "Visualización y/o Cargue Archivos",
                  row({"En  Gestión Documental", new TAdjButton("AdjButton1"), stretch}));
        // This group shares the page with the states above, so its letters must differ from theirs
        // as well: i, o and R here, against t, b, N, L, C and D there.
        auto* validated =
            new DbRadioGroup("DBRadioGroup2", source_, "ADJ_VALI", "Validado",
                             {{"Pend&iente", "P"}, {"Apr&obado", "A"}, {"&Rechazado", "R"}}, 3);
        auto* kind = new DbRadioGroup("DBRadioGroup3", source_, "TIP_VACA", "Tipo de Vacaciones",
                                      {{"Normal", "N"}, {"Colectiva", "C"}}, 2);
        auto* continuity = new DbCheckBox("DBCheckBox1", source_, "CON_TVAC", "Continuidad");

        // The last row holds the controls that begin hidden. Hidden widgets take no room in a Qt
        // layout, so the page shows no gap until showLoanControls() calls show() on them.
        QGridLayout* page = grid({
            {grow(accrual), grow(days), grow(enjoyment)},
            {base, payment, compensation},
            {replacement, state, attachments},
            {hidden(validated), hidden(kind), hidden(continuity)},
        });
        page->setVerticalSpacing(2);
        page->setRowStretch(page->rowCount(), 1);
        page->setContentsMargins(9, 4, 9, 4);
        return page;
    }

    QLayout* additionalPage() {
        // Makes one row of three cells: the caption, the code with its lookup button, and the name
        // that goes with the code. It captures `this` for edit(), so it must not outlive the
        // builder.
        const auto coded = [this](const char* labelName, const char* caption, const char* code,
                                  const char* name, const char* lookup) -> LayoutItems {
            return {label(labelName, caption), withLookup(edit(code), lookup), grow(edit(name))};
        };
        QLabel* remarks = label("LblObservaciones", "Observaciones");
        remarks->setAlignment(Qt::AlignTop);
        // The level row sits in a panel of its own, so that one call hides or shows its caption,
        // code, button and name together. It spans all three columns, and the memo spans the last
        // two.
        return grid({
            coded("Label28", "Centro de Costos", "COD_CCOS", "DtfNmbCcos", "VxPFCodCcos"),
            coded("Label29", "Cargo", "COD_CARG", "DtfNmbCarg", "VxPFCodCarg"),
            coded("Label30", "Clase de Nómina", "COD_TNOM", "DtfNmbTnom", "VxPFCodTnom"),
            coded("Label31", "Grupo de Prototipos", "COD_GPRO", "DtfNmbGpro", "VxPFCodGpro"),
            coded("Label33", "Centro de Trabajo", "COD_CENP", "DtfNmbCenp", "VxPFCodCenp"),
            {"Fecha Resolución", date("FEC_RESO"),
             row({"Nro. Resolución", edit("NUM_RESO", Open, 20), stretch})},
            {span(hidden(panel("PnlNivel", tight(grid({coded("LblNivel", "Nivel", "RMT_NIVE",
                                                             "DtfNmbNive", "VxPFRmtNive")})))),
                  3)},
            {remarks, span(new DbMemo("DBMOBS_ERVA", source_, "OBS_ERVA"), 2)},
        });
    }

    QLayout* classificationPage() {
        // Bound to the same COD_ARBO as the edit beside it, to show the name next to the code. It
        // has no choices yet; listTrees() in the screen supplies them.
        auto* treeName = new DbComboBox("DBLCArbol", source_, "COD_ARBO");
        treeName->setEnabled(false);
        treeName->setStyleSheet("color: palette(text)");
        treeName->setMinimumContentsLength(24);
        // RMT_NIVE is bound here a second time. The name DBEDependencia keeps this edit apart from
        // DBERMT_NIVE on the additional page, since a search by name gives just one control.
        std::vector<LayoutItems> codes = {
            {"Árbol", edit("COD_ARBO", Shown, 8), treeName},
            {"Dependencia", edit("DBEDependencia", "RMT_NIVE", Shown, 8),
             hidden(new TVxNivel("VxNivel1"))},
        };
        // The level is part of both caption and field name, so the count starts at 1: the first
        // pass gives "Nivel 1" over COD_NIV1, the last COD_NIV7.
        for (int level = 1; level <= 7; ++level)
            codes.push_back({new QLabel(QString("Nivel %1").arg(level)),
                             edit(QString("COD_NIV%1").arg(level), Shown, 8)});

        // Left empty here; showTreeNode() in the screen fills it once it is visible.
        auto* tree = named("VirtualStringTree1", new QTreeWidget);
        tree->setHeaderHidden(true);
        return row({column({grid(codes), stretch}), grow(tree)});
    }

    DataSource* source_;
};

}  // namespace

// The builder is a temporary that is gone when this returns, so no widget may keep a pointer to
// it, only to the data source.
QWidget* createRecordPanel(DataSource& source) {
    return RecordPanel(source).create();
}

}  // namespace pelvar

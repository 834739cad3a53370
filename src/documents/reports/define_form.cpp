/*
 * The user picks fields, generate builds a list design from them in frxRptDesign, and that design
 * can then be previewed, edited or stored. The preview, design and save buttons work on this one
 * design, so they are enabled only between a generate and the next save. Saving empties the choice
 * and starts the cycle again.
 */
#include "documents/reports/define_form.h"

#include "controls/form_heading.h"
#include "documents/reports/list_layout.h"
#include "documents/reports/report_definitions.h"
#include "platform/core/error.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

TFrmUDRepor::TFrmUDRepor(Session& session, const DataSet& screenRows, const QString& formTitle,
                         QWidget* parent)
    : QDialog(parent),
      session_(session),
      gStTituloForma(formTitle),
      frxRptDesign(session, screenRows, formTitle),
      EdtNomRepo(named("EdtNomRepo", new QLineEdit)),
      picker_(new FieldPicker),
      BitBtnPreview(pushButton("BitBtnPreview", "&Preview", "presentacion",
                               [this] { frxRptDesign.preview(this); })),
      BitBtnDiseno(pushButton("BitBtnDiseno", "&Diseño", "editar",
                              [this] { frxRptDesign.openDesigner(this); })),
      BitBtnGuardar(pushButton("BitBtnGuardar", "&Guardar", "guardar", [this] { save(); })) {
    setObjectName("FrmUDRepor");
    setWindowTitle("Pelvar - " + formTitle);
    BitBtnPreview->setDefault(true);
    BitBtnGuardar->setToolTip("Guardar en el Menú");
    EdtNomRepo->setMaxLength(ReportDefinitions::kLongestName);
    setLayout(column({
        formHeading("Generación de ", "Reportes Dinámicos", "Image1"),
        row({"Nombre :", EdtNomRepo}),
        grow(picker_),
        row({pushButton("BitBtn5", "&Generar", "reportes", [this] { generate(); }), BitBtnPreview,
             BitBtnDiseno, BitBtnGuardar, stretch,
             pushButton("BitBtn2", "&Salir", "salir", [this] { reject(); })}),
    }));
    resize(600, 480);
    // There is no design yet, so the buttons that need one start disabled.
    setGenerated(false);

    CargarCampos(screenRows);
    // Only a proposal: save stores whatever name the field holds by then.
    EdtNomRepo->setText(
        QString("Reporte Dinámico %1").arg(ReportDefinitions(session).proposedNumber()));
}

void TFrmUDRepor::CargarCampos(const DataSet& screenRows) {
    picker_->offer(screenRows, [this](const Field& field) {
        // A field has to be visible and also pass the documents' own test, which takes the
        // session's auditor flag into account.
        return field.isVisible() && isOfferedToDocuments(field, session_.gBoAuditor);
    });
}

void TFrmUDRepor::generate() {
    // Checked before anything is replaced, so a design generated earlier stays usable.
    if (picker_->chosenFields().isEmpty())
        throw Error("No Ha Seleccionado ningún Campo.");
    frxRptDesign.design = FormaQuickDesigner(picker_->chosenFields(), picker_->chosenTitles());
    setGenerated(true);
}

void TFrmUDRepor::save() {
    if (confirm(this, "Desea Guardar Este Diseño de Reporte?", gStTituloForma)) {
        prefixErrors("Error al guardar el Reporte Dinámico: ", [this] {
            ReportDefinitions(session_).add(EdtNomRepo->text(), frxRptDesign.design);
        });
        // Set only once the report has been stored, and not reset by later saves, so CreoReporte
        // covers the whole life of the form.
        gBoCreoReporte = true;
    }
    // This also runs when the user answers No, so declining discards the choice as well. An error
    // that leaves the block above skips it, and the design can then be saved again.
    picker_->forgetChosen();
    setGenerated(false);
}

void TFrmUDRepor::setGenerated(bool generated) {
    for (QPushButton* button : {BitBtnPreview, BitBtnDiseno, BitBtnGuardar})
        button->setEnabled(generated);
}

}  // namespace pelvar

/*
 * Lets the user choose which fields of a data set go out, then starts the export with them. Both
 * public methods set the window title, run the dialog through choose() and stop there unless it is
 * accepted. After that they give the exporter a pointer to the caller's rows and the fields chosen
 * in the picker.
 */
#include "export/field_chooser.h"

#include "controls/form_heading.h"
#include "export/access_export.h"
#include "export/excel_export.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

TFrmExcelex::TFrmExcelex(QWidget* owner)
    : QDialog(owner),
      picker_(new FieldPicker({"Datos Disponibles", "Datos Seleccionados", "LstCdgDatos",
                               "LstCdgSeleccion", "SpdBttnAsociaUno", "SpdBttnAsociaTodo",
                               "SpdBttnDisponerUno", "SpdBttnDisponerTodo"})) {
    setObjectName("FrmExcelex");
    QPushButton* ok = pushButton("BitBtn1", "&Aceptar", "aceptar", [this] { accept(); });
    ok->setDefault(true);
    setLayout(column({
        formHeading("Exportar", "Selección de Datos"),
        grow(picker_),
        row({stretch, ok, pushButton("BitBtn2", "&Cerrar", "cerrar", [this] { reject(); })}),
    }));
    resize(560, 480);
}

void TFrmExcelex::PStGn_CamposExp(DataSet& rows, const QString& userType) {
    setWindowTitle("Pelvar QXV - Exportar Excel");
    if (!choose(rows, userType, true))
        return;
    // The exporter gets the dialog's parent, not the dialog, which has already closed by now.
    TVxExcelExport VxExcelExport1(parentWidget());
    VxExcelExport1.Dataset = &rows;
    VxExcelExport1.Campos = picker_->chosenFields();
    VxExcelExport1.ExportDataSet();
}

void TFrmExcelex::AccessExport(DataSet& rows, const QString& userType) {
    setWindowTitle("Pelvar QXV - Exportar MS Access");
    if (!choose(rows, userType, false))
        return;
    TVxAccessExport VxAccessExport1(parentWidget());
    VxAccessExport1.Dataset = &rows;
    VxAccessExport1.Campos = picker_->chosenFields();
    VxAccessExport1.ExportarDataSet();
}

bool TFrmExcelex::choose(const DataSet& rows, const QString& userType, bool calculatedToo) {
    const bool seesAuditFields = userType != "C" && userType != "D";
    // A field must pass every test to be offered. Audit fields are held back from user types "C"
    // and "D", and a field whose isData() is false is offered only with calculatedToo, which the
    // Excel export sets and the Access export does not.
    picker_->offer(rows, [&](const Field& field) {
        return field.isVisible() && field.type() != Type::Blob &&
               (seesAuditFields || !isAuditField(field)) && (calculatedToo || field.isData());
    });
    return exec() == Accepted;
}

}  // namespace pelvar

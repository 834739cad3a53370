/*
 * Lists the stored Word merges and asks whether to delete the selected ones. The form itself
 * deletes nothing: it records the answer in gBoEliminoPlantilla and leaves the selection in VxLC.
 */
#include "documents/word/delete_form.h"

#include "controls/form_heading.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {

TFrmEliminarWord::TFrmEliminarWord(const MergeDefinitions& definitions, QWidget* parent)
    : QDialog(parent), VxLC(new TQvListCodigo("VxLC")) {
    setObjectName("FrmEliminarWord");
    definitions.listIn(*VxLC);
    // Several entries can be picked with Ctrl or Shift.
    VxLC->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPushButton* ok = pushButton("BitBtn1", "&Aceptar", "aceptar", [this] { BitBtn1Click(); });
    // A double click takes the same path as the accept button, question included.
    onSignal(VxLC, &QAbstractItemView::doubleClicked, [this] { BitBtn1Click(); });
    ok->setDefault(true);
    setLayout(column({
        formHeading("Eliminar", "Combinación con Word"),
        "Seleccione los documentos a Eliminar :",
        grow(VxLC),
        row({stretch, ok, pushButton("BitBtn2", "&Cancelar", "cancelar", [this] { reject(); })}),
    }));
    resize(440, 400);
}

void TFrmEliminarWord::BitBtn1Click() {
    gBoEliminoPlantilla =
        confirm(this, "Esta Seguro Desea Eliminar los Reportes Dinámicos Seleccionados?",
                applicationTitle());
    // Closes with Accepted even after a refusal, so the flag, not the dialog's result, carries the
    // answer.
    accept();
}

}  // namespace pelvar

/*
 * Deletes stored report rows that the user picks in a grid. The grid shows the filtered rows of
 * QrDRepo through a model over source_, so a grid row number is also a position in that set.
 * Accepting asks once for the whole selection, deletes the rows one at a time and notes in
 * gBoEliminoReporte that something went.
 */
#include "documents/reports/delete_form.h"

#include <QHeaderView>

#include "controls/form_heading.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/grid_model.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

TFrmEliminarDRepo::TFrmEliminarDRepo(Session& session, QString formTitle, QWidget* parent)
    : QDialog(parent),
      gStTituloForma(std::move(formTitle)),
      QrDRepo(session),
      DBGrdDRepo(named("DBGrdDRepo", new QTableView)) {
    setObjectName("FrmEliminarDRepo");
    setWindowTitle("Eliminar Reportes Dinámicos");
    QrDRepo.showChangeableOnly();

    auto* model = new GridModel(&source_, this);
    model->setColumns({{"NOM_DREP"}});
    model->recount();
    DBGrdDRepo->setModel(model);
    DBGrdDRepo->setSelectionBehavior(QTableView::SelectRows);
    DBGrdDRepo->setTabKeyNavigation(false);
    DBGrdDRepo->verticalHeader()->hide();
    DBGrdDRepo->horizontalHeader()->setStretchLastSection(true);

    QPushButton* ok = pushButton("BitBtn1", "&Aceptar", "aceptar", [this] { BitBtn1Click(); });
    ok->setDefault(true);
    setLayout(column({
        formHeading("Eliminación de ", "Reportes Dinámicos"),
        "Seleccione los Reportes a Eliminar :",
        grow(DBGrdDRepo),
        row({stretch, ok, pushButton("BitBtn2", "&Cancelar", "cancelar", [this] { reject(); })}),
    }));
    resize(440, 400);
}

bool TFrmEliminarDRepo::EliminarReporteDinamico() {
    // The dialog's result is ignored because it is Accepted even when the user declines the
    // question; the flag tells what really happened.
    exec();
    return gBoEliminoReporte;
}

void TFrmEliminarDRepo::BitBtn1Click() {
    // Runs on each way out of this method, so the form also closes after an empty selection or a
    // refusal.
    const auto closeForm = qScopeGuard([this] { accept(); });
    QModelIndexList selected = DBGrdDRepo->selectionModel()->selectedRows();
    if (selected.isEmpty() ||
        !confirm(this, "Esta Seguro Desea Eliminar los Reportes Dinámicos Seleccionados?",
                 gStTituloForma))
        return;
    // With rows 1, 3 and 4 selected, the order is 4, 3, 1; deleting 1 first would turn 3 into 2.
    std::sort(selected.rbegin(), selected.rend());  // from the last, so the others keep their place
    for (const QModelIndex& index : selected) {
        QrDRepo.moveTo(index.row());
        QrDRepo.remove();
        gBoEliminoReporte = true;
    }
}

}  // namespace pelvar

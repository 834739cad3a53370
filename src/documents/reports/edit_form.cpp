/*
 * Lets the user rename stored reports and change their designs as pending changes, sent together
 * on acceptance. The list and the name edit share source_, so the edit works on the row that is
 * current in the list. The designer takes its template from that row and puts the result back
 * there. Accepting posts the open edit, counts the changes, asks and applies them; cancelling asks
 * if there are changes and drops them.
 */
#include "documents/reports/edit_form.h"

#include <QHeaderView>

#include "controls/data_grid.h"
#include "controls/form_heading.h"
#include "platform/core/error.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

constexpr char kOwnProvider[] = "DtsPDRepo";

// Tries the provider made for these rows first and falls back to the generic one when opening it
// throws. The constructor later compares providerName() with kOwnProvider to learn which one it
// got, and hides the design button on the fallback.
std::unique_ptr<ReportDefinitions> openDefinitions(Session& session) {
    try {
        return std::make_unique<ReportDefinitions>(session, kOwnProvider);
    } catch (const Error&) {  // an older server, on which reports can only be renamed
        return std::make_unique<ReportDefinitions>(session);
    }
}

}  // namespace

TFrmEditarDRepo::TFrmEditarDRepo(Session& session, const DataSet& screenRows,
                                 const QString& formTitle, QWidget* parent)
    : QDialog(parent),
      gStTituloForma(formTitle),
      QrDRepo(openDefinitions(session)),
      frxRptDesign(session, screenRows, formTitle) {
    setObjectName("FrmEditarDRepo");
    setWindowTitle("Pelvar - " + formTitle);
    // Posted rows must stay pending: changeCount(), applyUpdates() and cancel() below all work on
    // changes that have not been sent yet.
    QrDRepo->AutoApply = false;
    QrDRepo->showChangeableOnly();
    QrDRepo->setReadOnly(QrDRepo->isEmpty());  // typing a name must not start a row

    auto* list = new TPelvarDBgrid("DBGrdDRepo", &source_);
    list->setColumns({{"NOM_DREP"}});
    list->readOnly = true;
    list->horizontalHeader()->setStretchLastSection(true);
    auto* name = new DbEdit("DBEdtNomDrep", &source_, "NOM_DREP");
    // Leaving the edit ends the row's edit state, so a typed name becomes a counted change before
    // another control acts.
    name->onExit.add(this, [this] { QrDRepo->checkBrowseMode(); });
    auto* design = pushButton("BitBtnDiseno", "&Diseño", "editar", [this] { BitBtnDisenoClick(); });
    auto* ok = pushButton("BitBtnAceptar", "&Aceptar", "aceptar", [this] { BitBtnAceptarClick(); });
    ok->setDefault(true);
    setLayout(column({
        formHeading("Editar", "Reportes Dinámicos"),
        "Seleccione el Reporte a Editar :",
        grow(list),
        "Nuevo Nombre Reporte",
        name,
        row({design, stretch, ok,
             pushButton("BitBtnCancelar", "&Cancelar", "cancelar", [this] { reject(); })}),
    }));
    resize(440, 440);

    design->setHidden(QrDRepo->providerName() != kOwnProvider);
    const auto QrDRepoAfterScroll = [=, this] { design->setEnabled(QrDRepo->hasTemplate()); };
    QrDRepo->afterScroll.add(this, QrDRepoAfterScroll);
    // Called once by hand, since the rows were opened before the handler was added and the button
    // must suit the first row too.
    QrDRepoAfterScroll();
}

void TFrmEditarDRepo::BitBtnDisenoClick() {
    QrDRepo->checkBrowseMode();
    frxRptDesign.design = QrDRepo->storedTemplate();
    // The row is touched only if the designer reports a result to keep; otherwise the template
    // stays as it was.
    if (frxRptDesign.openDesigner(this))
        QrDRepo->storeTemplate(frxRptDesign.design);
}

void TFrmEditarDRepo::BitBtnAceptarClick() {
    try {
        // Must come before the count, or a name still being typed would not be among the changes.
        // A blank name throws here, from the check before posting.
        QrDRepo->checkBrowseMode();
        if (QrDRepo->changeCount() == 0)
            return QDialog::reject();
        // A refusal leaves the form open with its changes still pending.
        if (!confirm(this,
                     "Está Seguro que Desea Cambiar la Información del Reporte Dinámico?.\r"
                     "Los cambios realizados al diseño serán irreversibles y solo podrán "
                     "modificarse mediante la opción de Edición.",
                     gStTituloForma))
            return;
        // If this throws, accept() is not reached, so the form stays open.
        QrDRepo->applyUpdates();
        accept();
    } catch (const Error& error) {
        throw Error("Error durante la edición de reportes dinámicos: " + error.message());
    }
}

// Qt also comes here for Escape and for the window's close button, so those ask the same question
// as the cancel button. Returning early keeps the form open.
void TFrmEditarDRepo::reject() {
    if (QrDRepo->changeCount() > 0 &&
        !confirm(this,
                 "Ésto realizará la cancelación de todos las actualizaciones realizadas e incluso "
                 "las modificaciones realizadas a los diseños se perderán.\rDesea continuar?.",
                 gStTituloForma))
        return;
    QrDRepo->cancel();
    QDialog::reject();
}

}  // namespace pelvar

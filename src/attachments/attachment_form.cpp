/*
 * Runs the attachments dialog over list_, a ServiceList when a service address is given and a
 * RowList otherwise. The constructor opens the data, picks the list and builds the widgets;
 * FormShow then loads the files and has to be called before exec(). Events of the files' data set
 * reach HabilitarBotones through DtsGnAdjun, and it sets the buttons from the rights, the row and
 * online_. Errors in work passed to attempt() are shown in a message, while the other checks
 * throw.
 */
#include "attachments/attachment_form.h"

#include <QFileInfo>

#include "attachments/local_files.h"
#include "platform/core/error.h"
#include "platform/system/files.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

TFrmAdjuntar::TFrmAdjuntar(QWidget* parent, HxDCOMConnection& connection, AttachedRecord& record,
                           AttachmentRules rules, const std::optional<QString>& URLService)
    : QDialog(parent),
      record_(record),
      rules_(std::move(rules)),
      QryGnPaplv("QryGnPaplv", &connection, "DtsPAGnPaplv"),
      HxClntDtStBiDocum("HxClntDtStBiDocum", &connection) {
    // Opened before the list is made, as RowList is given this data set.
    QryGnPaplv.reopenWith({{"PSM_COD_EMPR", record.emp_codi}});
    if (URLService) {
        openDocumentTypes(HxClntDtStBiDocum, record);
        list_ = std::make_unique<ServiceList>(*URLService, record);
    } else {
        list_ = std::make_unique<RowList>(connection, record, QryGnPaplv);
    }
    DtsGnAdjun.setDataSet(&list_->files());
    design();
    // Added last, because HabilitarBotones uses the buttons that design() creates.
    DtsGnAdjun.onDataEvent.add(this, [this](DataEvent, Field*) { HabilitarBotones(); });
}

TFrmAdjuntar::~TFrmAdjuntar() {
    // Comes first, so that no data event calls HabilitarBotones while the widgets are being
    // destroyed.
    DtsGnAdjun.onDataEvent.clear();
    delete PageControl1;  // its grids use this form's members
}

void TFrmAdjuntar::FormShow() {
    if (auto* rows = dynamic_cast<RowList*>(list_.get())) {
        attempt([&] {
            // A false answer withdraws the rights to add and delete, but the files are still
            // listed.
            if (!rows->checkStore())
                rules_.FInsert = rules_.FDelete = false;
        });
        rows->load();
    } else {
        attempt([this] { VerificarServicio(); });
    }
    HabilitarBotones();
}

// If the service does not answer well, its description is shown, nothing is loaded and online_
// stays false, which disables every button that acts on files.
void TFrmAdjuntar::VerificarServicio() {
    const T_SALIDA state = service()->VerificarServicio();
    online_ = state.succeeded();
    if (!online_)
        return serviceState_->setText(state.DESCRIPCION_SALIDA);
    serviceState_->setText("Servicio en Linea...\t" + record_.rad_llav);
    serviceOk_->setText("OK");
    list_->load();
}

void TFrmAdjuntar::HabilitarBotones() {
    const DataSet& files = list_->files();
    const bool onRow =
        online_ && files.state() == DataState::Browse && !files.isEmpty() && !list_->isExternal();
    const bool several = onRow && files.rowCount() > 1;
    const bool mayChange = rules_.ModAdjuntos && !rules_.auditor;
    const bool url = list_->isUrl();

    btnAdicionar->setEnabled(online_ && rules_.FInsert && rules_.ModAdjuntos);
    btnDescargar->setEnabled(onRow && !url);
    btnDescargarTodo->setEnabled(several && !url);
    btnAbrir->setEnabled(onRow);
    btnEliminar->setEnabled(onRow && rules_.FDelete && mayChange);
    btnEliminarTodo->setEnabled(several && rules_.FDelete && mayChange);
    DbgDetalle->readOnly = !url || !mayChange;
}

// btnAdicionar is not disabled for an auditor who has the right to insert, so this check is what
// stops him.
void TFrmAdjuntar::ValidarAuditor() {
    if (rules_.auditor)
        throw Error("Un Usuario Auditor no puede modificar Archivos Adjuntos.");
}

void TFrmAdjuntar::requireFile() const {
    if (list_->files().isEmpty())
        throw Error("Debe seleccionar un Archivo.");
}

// The waiting cursor is gone before the handler runs, so the message appears with the normal one.
// During FormShow the dialog is not visible yet, and the message belongs to its parent.
void TFrmAdjuntar::attempt(const std::function<void()>& work) try {
    const ScopedCursor waiting;
    work();
} catch (const Error& error) {
    showError(isVisible() ? this : parentWidget(), error.message(), applicationTitle());
}

// With a service, the user first picks a document type, and the types page goes on to
// attachFile().
void TFrmAdjuntar::btnAdicionarClick() {
    ValidarAuditor();
    if (service())
        showTypes(true);
    else
        attachFile();
}

void TFrmAdjuntar::attachFile() {
    DataSet& files = list_->files();
    // With a limit of 3, a fourth file is refused because rowCount() is already 3; a limit of 0
    // skips the test.
    if (const int limit = rules_.FMaximoArchivos; limit > 0 && files.rowCount() >= limit)
        return warn(this, QString("Máximo número de archivos permitidos: %1").arg(limit),
                    applicationTitle());
    if (files.isEditing())
        files.checkBrowseMode();
    const QString path = chooseFileToAttach(this, rules_.filter, QryGnPaplv["PES_ARCH"].asInt());
    if (path.isEmpty())
        return;
    if (service())
        service()->tip_docu = HxClntDtStBiDocum["COD_DOCU"].asInt();
    // Reading the file is inside attempt() too, so a failure there is shown as a message. The list
    // comes back either way, whereas cancelling the file dialog leaves the types page open.
    attempt([&] { list_->add(QFileInfo(path).fileName(), readFile(path)); });
    showTypes(false);
}

void TFrmAdjuntar::btnDescargarClick() {
    requireFile();
    if (DescargarArchivo(this, *list_) && !service())
        inform(this, "Archivo Descargado Correctamente.", applicationTitle());
}

void TFrmAdjuntar::btnAbrirClick() {
    requireFile();
    if (!list_->isUrl())
        openAttachment(*list_);
}

// False means only that the user said no, which btnEliminarTodoClick takes as the sign to stop.
// With a service no question is asked here.
bool TFrmAdjuntar::btnEliminarClick() {
    requireFile();
    const QString question = QString("Esta seguro de borrar %1 \"%2\"?")
                                 .arg(list_->isUrl() ? "la URL" : "el Archivo", list_->name());
    if (!service() && !confirm(this, question, "Adjuntar Archivos"))
        return false;
    ValidarAuditor();
    const ScopedCursor waiting;
    list_->remove();
    return true;
}

void TFrmAdjuntar::btnEliminarTodoClick() {
    if (service()) {
        const ScopedCursor waiting;
        return service()->removeAll();
    }
    DataSet& files = list_->files();
    files.first();
    // Each file is confirmed on its own: with three files, a yes and then a no leave two. An
    // exception also ends the loop.
    while (!files.isEmpty() && btnEliminarClick()) {
    }
}

void TFrmAdjuntar::BtnCerrarClick() {
    // A pending edit is settled before accept(), so if that throws, the dialog stays open.
    if (list_->files().isEditing())
        list_->files().checkBrowseMode();
    accept();
}

}  // namespace pelvar

/*
 * Keeps an icon in step with whether the current row of a data set has attachments, and guards
 * that row. A scroll arms a single-shot timer, whose timeout describes the row as an
 * AttachedRecord and looks for its files in the document service or, without one, in the row
 * store. The same lookup runs before a delete and before a post that changes the key, and stops
 * either by throwing Error. Service addresses are cached by company in services_ and dropped on
 * close, before a delete and on a click. setDataset must come first, as the other steps rely on
 * session_ and Dataset.
 */
#include "attachments/attachment_button.h"

#include "attachments/attachment_form.h"
#include "attachments/record_key.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// A click or the closing of the data set ends the rest early.
constexpr std::chrono::seconds kRestAfterFailure{30};
// While the grid hides the button, paging through it is not made to wait for a picture.
constexpr int kHiddenProbeDelayMs = 150;

// The right to insert or the right to edit is enough for ModAdjuntos. A user who may edit but not
// insert gets ModAdjuntos true and FInsert false, so he cannot add files but may still rename a
// URL.
AttachmentRules rulesOf(const Session& session) {
    const bool inserts = granted(session.gStPermInsertar);
    return {.FInsert = inserts,
            .FDelete = granted(session.gStPermBorrar),
            .ModAdjuntos = inserts || granted(session.gStPermEditar),
            .auditor = session.gStTipoUsuario == "A"};
}

}  // namespace

TAdjButton::TAdjButton(const QString& name)
    : SpeedButton(name, "ADJ", "Archivos adjuntos", [this] { Click(); }) {
    setCursor(Qt::PointingHandCursor);
    showPicture(false);
    // Starting a running timer sets its wait anew: with the button hidden, scrolls 50 ms apart end
    // in one probe, 150 ms after the last.
    probe_.setSingleShot(true);
    onSignal(&probe_, &QTimer::timeout, [this] { AdjAfterScroll(); });
}

void TAdjButton::setDataset(Session& session, HxClientDataSet& rows, const QString& table) {
    session_ = &session;
    Dataset = &rows;
    Table = table.trimmed().toUpper();
    // Even a delay of 0 waits for the event loop, so a form's own afterScroll handler has set
    // FieldsPrimary by the time the probe reads it.
    rows.afterScroll.add(this, [this] { probe_.start(isVisible() ? 0 : kHiddenProbeDelayMs); });
    rows.afterClose.add(this, [this] { AdjAfterClose(); });
    rows.beforeDelete.addFirst(this, [this] { AdjBeforeDelete(); });
    // The key is noted here because by beforePost the fields already hold the new values.
    rows.beforeEdit.addFirst(this,
                             [this] { keyBeforeEdit_ = RecordKey::ArmarLlave(*Dataset).gStLlave; });
    rows.beforePost.addFirst(this, [this] { refuseKeyChange(); });
}

void TAdjButton::AdjAfterScroll() {
    if (!Dataset || Dataset->isEmpty() || Dataset->isInserting() || !resting_.hasExpired())
        return showPicture(false);
    const AttachedRecord record = currentRecord();
    try {
        showPicture(hasAttachments(record));
    } catch (const Error&) {
        showPicture(false);  // a click or a delete tells what is wrong
        resting_.setRemainingTime(kRestAfterFailure);
    }
}

// Forgetting the rest lets the data set probe at once when it is opened again.
void TAdjButton::AdjAfterClose() {
    services_.clear();
    resting_ = {};
    showPicture(false);
}

void TAdjButton::AdjBeforeDelete() {
    const ScopedCursor waiting;
    const AttachedRecord record = currentRecord();
    // A delete cannot be taken back, so the service address is read afresh rather than taken from
    // the cache.
    services_.clear();
    bool attached = false;
    try {
        // Not knowing counts as having files: a failed lookup refuses the delete, whereas a failed
        // probe only shows the plain picture.
        attached = hasAttachments(record);
    } catch (const Error& error) {
        throw Error(
            "Registro no puede ser eliminado. No fue posible saber si tiene archivos adjuntos.\r" +
            error.message());
    }
    if (attached)
        throw Error("Registro no puede ser eliminado. Existen archivos adjuntos asociados.!!!");
}

// Outside the document service, files are found by the key alone: with another they would be lost.
void TAdjButton::refuseKeyChange() {
    if (FieldsManual || Dataset->isInserting())
        return;
    AttachedRecord record = currentRecord();
    // The exchange leaves the old key in the record, since the files are stored under it. When a
    // key goes from A to B, newKey is B and the lookup is for A. An unchanged key ends the test
    // below before any lookup is made.
    const QString newKey = std::exchange(record.rad_llav, keyBeforeEdit_.trimmed());
    if (newKey != record.rad_llav && !serviceOf(record.emp_codi) && hasAttachments(record))
        throw Error(
            "La llave del registro no puede ser modificada. Existen archivos adjuntos asociados.");
}

void TAdjButton::Click() {
    if (!Dataset)
        throw Error("La propiedad Dataset no ha sido asignada...");
    if (Dataset->isEmpty())
        throw Error("No ha seleccionado registros para asociar archivos...");
    if (Dataset->isInserting())
        return;
    if (Table.isEmpty())
        throw Error("No ha ingresado un valor para la propiedad Tabla...");

    // Runs however the rest of the method ends, by return or by exception, because the form may
    // have added or removed files.
    const auto probeAgain = qScopeGuard([this] {
        resting_ = {};
        probe_.start(0);
    });
    services_.clear();
    AttachedRecord record = currentRecord();
    // A copy, not a reference: the form runs an event loop, and if the data set closes meanwhile,
    // services_ is cleared.
    const std::optional<QString> service = serviceOf(record.emp_codi);
    GuidColumn guid(*Dataset, Table);
    // The id is read through guid only when there is a service and the row's own field is blank.
    // What is read goes into the record, so lacksGuid is true only if both are blank.
    const bool lacksGuid =
        service && record.GUID.isEmpty() && (record.GUID = guid.read()).isEmpty();

    AttachmentRules rules = rulesOf(*session_);
    rules.FMaximoArchivos = MaximoArchivos;
    rules.filter = Filter;
    // The form takes the record by reference, so an id given to it while files are attached is
    // seen in record.GUID after exec().
    TFrmAdjuntar form(this, session_->DCOMCnction, record, rules, service);
    form.FormShow();
    if (!FieldsManual && RecordKey::ArmarLlave(*Dataset).gBoNullValKeys)
        warnOfNullKeys();
    form.exec();

    if (!lacksGuid || record.GUID.isEmpty() || !form.service()->gBoAdjuntos)
        return;
    // Another user may have given the record its id while this one was attaching his first files.
    const QString stored =
        guid.claim(record.GUID, record.aud_usua, [&] { form.service()->removeAll(); });
    // A different id means that another one was stored first, and the files attached here have to
    // follow it to be found from the row.
    if (stored != record.GUID)
        form.service()->moveTo(stored);
}

// Describes the current row for every lookup. Unless FieldsManual is set, FieldsPrimary is rebuilt
// on each call; if it is set and the text is blank, the button is disabled and Error is thrown.
AttachedRecord TAdjButton::currentRecord() {
    if (!FieldsManual) {
        FieldsPrimary = RecordKey::ArmarLlave(*Dataset).gStLlave;
    } else if (FieldsPrimary.trimmed().isEmpty()) {
        setEnabled(false);
        throw Error(
            "Error en AdjButton: Se encuentra Activa la Propiedad FieldsManual, Pero No Se ha "
            "Asignado la Propiedad FieldsPrimary.\rDebe Asignarla en el Evento AfterScroll del "
            "DataSet " +
            Dataset->objectName());
    }
    const auto valueOf = [this](const char* name) {
        const Field* field = Dataset->findField(name);
        return field ? field->value() : Value();
    };
    // Among the rows of all companies, each one's files are still its own company's.
    const int company = session_->gSmEmpresaActual;
    // Company 0 stands for all of them: with 0 in the session and COD_EMPR 3 in the row the result
    // is 3, while with 2 in the session it is 2 whatever the row says. A missing column gives an
    // empty value.
    return {.emp_codi = company != 0 ? company : valueOf("COD_EMPR").toInt(),
            .pro_codi = session_->gStCodProg,
            .rad_tabl = Table,
            .rad_llav = FieldsPrimary.trimmed(),
            .GUID = valueOf("ADJ_GUID").toString().trimmed(),
            .aud_usua = session_->gStUsuario};
}

// "No service" is cached too, as an empty optional, and a data set without ADJ_GUID gets that
// without a query. The reference holds only until services_ is cleared.
const std::optional<QString>& TAdjButton::serviceOf(int company) {
    if (!services_.contains(company) && Dataset->findField("ADJ_GUID"))
        services_.emplace(company, LeerParametrosServicio(session_->DCOMCnction, company));
    return services_[company];
}

bool TAdjButton::hasAttachments(const AttachedRecord& record) {
    const std::optional<QString>& service = serviceOf(record.emp_codi);
    return service ? ServiceList::ConsultarAdjuntosServicio(*service, record)
                   : RowList::hasFiles(session_->DCOMCnction, record);
}

void TAdjButton::showPicture(bool attached) {
    // attached_ starts out empty, which equals neither true nor false, so the first call sets the
    // icon.
    if (std::exchange(attached_, attached) == attached)
        return;
    setIcon(picture(attached ? "ADJB" : "ADJ"));
    setAccessibleDescription(attached ? "Con archivos adjuntos" : "");
}

void TAdjButton::warnOfNullKeys() {
    showError(this,
              "En el DataSet \"" + Dataset->objectName() +
                  "\" tiene campos que se encuentran definidos como llave(InKey) y al menos uno de "
                  "estos tiene valor NULL. Posiblemente tiene campos llave(InKey) que no hacen "
                  "parte de la Llave(PK) de la tabla.\rEsto Provocará un mal funcionamiento en los "
                  "adjuntos. Antes de hacer cualquier prueba, por favor corrija los campos llave "
                  "en el DataSet.\r\rNOTA: Esta Advertencia se genera unicamente en DEBUG, sin "
                  "embargo, si no corrige los campos llave en el DataSet, se segira generando en "
                  "RELEASE y Testing le devolvera el Caso.",
              applicationTitle());
}

}  // namespace pelvar

// What the notes form does; notes_design.cpp has what it holds.
#include "notes/notes_form.h"

#include "controls/navigator.h"
#include "notes/alert_mail.h"
#include "notes/files_page.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/system/library.h"
#include "platform/widgets/bound_choices.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {

// The members are built in the order of the header: notes_ first, then source_, which points to
// it, then the navigator and the combo box, which point to source_. Moving a declaration there can
// hand out a pointer to something not yet built.
TFrmNotas::TFrmNotas(QWidget* owner, HxDCOMConnection& connection, NoteBinding binding,
                     QString screenTitle)
    : QDialog(owner),
      FTituloForma(std::move(screenTitle)),
      notes_(connection, std::move(binding)),
      DBNvgNotas(new TVxNavegador("DBNvgNotas", &source_)),
      alternateUser_(new DbComboBox("DBLCUsuAlte", &source_, "USU_ALTE")) {
    setObjectName("FrmNotas");
    design();
    // Added after design() because the handler uses files_ and looks up the radio group, which
    // design() creates.
    source_.onDataEvent.add(this, [this](DataEvent, Field*) { offerWhatTheUserMay(); });
    // Placed ahead of the handlers already in the chain, so that an Abort from a "no" stops the
    // delete before any of them has run.
    notes_.beforeDelete.addFirst(this, [this] { confirmDelete(); });
    notes_.afterDelete.add([this] { gBoModificado = true; });
    notes_.afterSave.add([this] {
        // Set before the mail is tried, so that a failure in sending does not hide that the note
        // was saved.
        gBoModificado = true;
        if (notes_["COR_ALER"].asString() == "S")
            sendAlertMail(notes_, this, FTituloForma);
    });
}

TFrmNotas::~TFrmNotas() {
    // Members are destroyed before the QDialog base, which would otherwise delete the child
    // widgets only after notes_ and source_ were gone.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));  // they use the data sets
}

void TFrmNotas::PGenerarNotas(const QString& pTituloCampo) {
    showNotes(visibleNotes(notes_.binding), caption(FTituloForma, pTituloCampo));
}

void TFrmNotas::PGenerarNotaUnica(const QString& pTituloCampo, int pRmtNota) {
    using enum TVxNavegador::Button;
    // With a single note there is nothing to page through or add to. The buttons are not shown
    // again, which suits a form made for one use.
    DBNvgNotas->hideButtons({First, Prior, Next, Last, Insert});
    showNotes(ownNoteNumbered(notes_.binding, pRmtNota),
              caption(notes_.binding.screen, pTituloCampo));
}

QString TFrmNotas::PVerNota(int pInRmtNota) {
    showNotes(noteNumbered(notes_.binding.screen, pInRmtNota), "Nota");
    // showNotes clears the flag before the form opens, and only the save and delete handlers set
    // it, so it tells what happened during this showing.
    return gBoModificado ? "S" : "N";
}

QString TFrmNotas::caption(const QString& screen, const QString& fieldTitle) const {
    const NoteBinding& binding = notes_.binding;
    // With a field, the screen "Clientes", the title "Ciudad" and the value "12" give
    // "Clientes-Ciudad-12"; without one, the screen alone is the caption.
    return binding.field.isEmpty() ? screen : screen + '-' + fieldTitle + '-' + binding.value;
}

void TFrmNotas::showNotes(const NoteFilter& filter, const QString& caption) {
    setWindowTitle(caption);
    notes_.openNotes(filter);
    listUsers();
    gBoModificado = false;
    // Blocks until the user closes the form, so the notes stay open exactly that long before the
    // close below. An error in opening them or in listing the users leaves before the form is
    // shown.
    exec();
    notes_.close();
}

void TFrmNotas::listUsers() {
    ClientDataSet users("QryGnUsuar", notes_.remoteServer(), "DtsPGnUsuar");
    users.openStatement("select cod_usua,nom_usua from gn_usuar order by nom_usua");
    Choices choices;
    users.forEachRow([&] {
        const QString code = users["cod_usua"].asString().trimmed();
        // The user reads the name with the code in brackets, as in "Ana (A1)", while the field
        // receives the bare code "A1".
        choices.push_back({users["nom_usua"].asString().trimmed() + " (" + code + ')', code});
    });
    alternateUser_->setChoices(choices);
}

// Of the note in view, what the user may do: change or delete it when it is his own or, but for an
// auditor, everyone's; say who sees it, and give it files, only when it is his own.
void TFrmNotas::offerWhatTheUserMay() {
    using enum TVxNavegador::Button;
    const NoteBinding& binding = notes_.binding;
    // False when the set is closed or empty, or a note is being inserted. Such a note counts as
    // the user's own below, so a new one can be filled in.
    const bool stored = notes_.isOpen() && !notes_.isEmpty() && !notes_.isInserting();
    const bool own =
        !stored || sameName(notes_["USU_NOTA"].asString().trimmed(), binding.user.trimmed());
    const bool everyones = stored && notes_["TIP_ALER"].asString().trimmed().toUpper() == "G";
    // Another user's "G" note is writable unless ownNotesOnly is set; another user's "U" note
    // never is.
    const bool writable = own || (everyones && !binding.ownNotesOnly);
    DBNvgNotas->refuse(Edit, !writable);
    DBNvgNotas->refuse(Delete, !writable);
    source_.autoEdit = writable;
    findChild<QWidget*>("DBRGTipo")->setEnabled(own);
    files_->allow(own, writable);
}

void TFrmNotas::confirmDelete() {
    // Abort carries no text, so a "no" ends the delete without an error box. The second question
    // comes only when the note has files.
    if (!confirm(this, "Desea Eliminar el Registro?", FTituloForma))
        throw Abort();
    if (notes_.files.rowCount() > 0 &&
        !confirm(this,
                 "La nota seleccionada contiene archivos asociados que serán eliminados.\r\n"
                 "Desea continuar?",
                 FTituloForma))
        throw Abort();
}

void TFrmNotas::deleteBareNote() {
    // Both checks come before remove(), so a refusal leaves the note and its details as they were.
    if (!notes_.employees.isEmpty())
        throw Error(
            "Existen detalles de correo que deben ser eliminados antes de eliminar la nota.");
    if (!notes_.files.isEmpty())
        throw Error(
            "Existen archivos asociados a la nota que deben ser eliminados antes de continuar.");
    notes_.remove();
}

void TFrmNotas::print() {
    using Text = const char16_t*;
    using Entry = void(WId, HxDCOMConnection*, Text, Text, Text, Text, Text, Text);
    const NoteBinding& binding = notes_.binding;
    // Without the entry nothing is printed. The window handed over is the one that holds the
    // form's parent or, lacking a parent, the form itself.
    if (auto* entry = Library("ZumNota.dll").entry<Entry>("PImprimirNota"))
        entry((parentWidget() ? parentWidget()->window() : this)->winId(), &notes_.connection(),
              wide(binding.user), wide(binding.screen), wide(binding.field), wide(binding.value),
              u"", wide(notes_.commandText()));
}

// One Escape too many must not close the form on a note that is still being written.
void TFrmNotas::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || !(notes_.isModified() || notes_.files.isModified()))
        QDialog::keyPressEvent(event);
}

}  // namespace pelvar

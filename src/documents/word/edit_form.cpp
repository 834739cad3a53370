/*
 * Lets the user pick one stored merge, fills the name and both paths from its row, and writes the
 * edited values back to that row. Selecting an entry loads it through CdsCWord; a change by the
 * user enables the accept button, which asks for confirmation and then calls store. The code of
 * the selected entry is the number of the merge, and loading and storing both start from it.
 */
#include "documents/word/edit_form.h"

#include "controls/form_heading.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/slots.h"

namespace pelvar {

TFrmEditarWord::TFrmEditarWord(Session& session, QWidget* parent)
    : QDialog(parent),
      CdsCWord(session),
      VxLC(new TQvListCodigo("VxLC")),
      EdtNomRepo(named("EdtNomRepo", new QLineEdit)),
      dataFile_(new FileChoice(FileChoice::DataFile, "Archivo de Datos")),
      template_(new FileChoice(FileChoice::Template, "Archivo Plantilla")),
      BitBtnAceptar(
          pushButton("BitBtnAceptar", "&Actualizar", "aceptar", [this] { BitBtnAceptarClick(); })) {
    setObjectName("FrmEditarWord");
    // The filter comes before listIn, so that the list holds just the rows that it leaves.
    CdsCWord.showChangeableOnly();
    CdsCWord.listIn(*VxLC);
    EdtNomRepo->setMaxLength(MergeDefinitions::kLongestName);
    BitBtnAceptar->setDefault(true);
    BitBtnAceptar->setEnabled(false);
    setLayout(column({
        formHeading("Editar", "Combinación con Word"),
        "Seleccione el Documento a Editar :",
        grow(VxLC),
        "Nuevo Nombre Reporte",
        EdtNomRepo,
        dataFile_,
        template_,
        row({stretch, BitBtnAceptar,
             pushButton("BitBtn2", "&Cancelar", "cancelar", [this] { reject(); })}),
    }));
    resize(520, 540);

    // Runs for changes by the user but not for those made by VxLCClick: setText does not emit
    // textEdited, and setPath does not raise onUserChange. Loading an entry therefore does not
    // enable the button.
    const auto changed = [this] { BitBtnAceptar->setEnabled(true); };
    onSignal(EdtNomRepo, &QLineEdit::textEdited, changed);
    dataFile_->onUserChange.add(changed);
    template_->onUserChange.add(changed);
    onSignal(VxLC, &QListWidget::itemSelectionChanged, [this] { VxLCClick(); });
}

std::optional<int> TFrmEditarWord::number() const {
    const QStringList selected = VxLC->selectedCodes();
    return selected.isEmpty() ? std::nullopt : std::optional(selected.first().toInt());
}

void TFrmEditarWord::VxLCClick() {
    if (!number())
        return;
    const Merge merge = CdsCWord.merge(*number());
    EdtNomRepo->setText(merge.name);
    dataFile_->setPath(merge.dataPath);
    template_->setPath(merge.templatePath);
}

void TFrmEditarWord::BitBtnAceptarClick() {
    if (!number())
        return;
    if (confirm(this, "Esta Seguro Desea Cambiar la Información de la Combinación con Word?",
                applicationTitle()))
        store(*number());
    // Not reached when store throws, so after a refused value the button stays enabled for another
    // try.
    BitBtnAceptar->setEnabled(false);
}

void TFrmEditarWord::store(int number) {
    // The form does not show the chosen fields, so they are carried over from the stored row;
    // without them change would empty CAM_GENE. Merge takes the template before the data file, the
    // reverse of their order on the form.
    const Merge merge{EdtNomRepo->text().trimmed(), template_->path(), dataFile_->path(),
                      CdsCWord.merge(number).fields};
    if (merge.name.isEmpty())
        throw Error("Nuevo Nombre del Reporte Inválido.");
    if (merge.dataPath.isEmpty())
        throw Error("Nombre Archivo de Datos Inválido.");
    if (merge.templatePath.isEmpty())
        throw Error("Nombre Archivo de Plantilla de Word Inválido.");
    CdsCWord.change(number, merge);
    // The entry is renamed only after the row has changed, and in place, so it stays selected.
    VxLC->selectedItems().first()->setText(merge.name);
}

}  // namespace pelvar

/*
 * Leads the user through a Word merge: choose fields, write the data file, make the template in
 * Word, then save the definition for the menu. The buttons for the last two steps stay disabled
 * until data has been generated, and are disabled again after a save. The name, paths and chosen
 * fields live in the controls themselves, and chosenMerge() gathers them afresh whenever a
 * definition is checked or stored.
 */
#include "documents/word/define_form.h"

#include <QDir>
#include <QStandardPaths>

#include "controls/form_heading.h"
#include "documents/word/merge_files.h"
#include "platform/core/error.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

// With its closing slash; empty when it cannot be created.
QString defaultFolder() {
    // The folder is created here if need be, so the proposed paths point to a place that exists.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) +
                           "/Pelvar Combinacion Word/";
    return QDir().mkpath(folder) ? folder : QString();
}

}  // namespace

// The screen must not be null: besides being the parent, it gives its object name to the proposed
// file names.
TFrmCrearWord::TFrmCrearWord(Session& session, DataSet& screenRows, QWidget* screen)
    : QDialog(screen),
      session_(session),
      gQrPrinc(screenRows),
      EdtNomRepo(named("EdtNomRepo", new QLineEdit)),
      picker_(new FieldPicker),
      dataFile_(new FileChoice(FileChoice::DataFile, "Archivo de Datos:")),
      template_(new FileChoice(FileChoice::Template, "Archivo Plantilla:")),
      BitBtnCrearP(
          pushButton("BitBtnCrearP", "&Plantilla", "word", [this] { BitBtnCrearPClick(); })),
      BitBtnGuardar(
          pushButton("BitBtnGuardar", "&Guardar", "guardar", [this] { GuardarReporte(); })) {
    setObjectName("FrmCrearWord");
    BitBtnCrearP->setDefault(true);
    BitBtnGuardar->setToolTip("Guardar en el Menú");
    EdtNomRepo->setMaxLength(MergeDefinitions::kLongestName);
    setLayout(column({
        formHeading("Generación de Datos", "para Combinación con Word"),
        row({"Nombre :", EdtNomRepo}),
        grow(picker_),
        dataFile_,
        template_,
        row({pushButton("BitBtn5", "&Generar", "texto", [this] { BitBtn5Click(); }), BitBtnCrearP,
             BitBtnGuardar, stretch,
             pushButton("BitBtn2", "&Salir", "salir", [this] { reject(); })}),
    }));
    resize(600, 620);
    setGenerated(false);
    CargarCampos();
    proposeNames(screen->objectName());
}

void TFrmCrearWord::CargarCampos() {
    picker_->offer(gQrPrinc, [this](const Field& field) {
        return isOfferedToDocuments(field, session_.gBoAuditor);
    });
    // Refuses the return of two particular fields and of codes that start with an ampersand; other
    // codes may go back.
    picker_->mayReturn = [](const QString& code) {
        return code != "DtfNmbEmpleado" && code != "DtfApeEmpleado" && !code.startsWith('&');
    };
}

void TFrmCrearWord::proposeNames(const QString& gStForma) {
    const QString gStDirectorio = defaultFolder();
    const QString number = QString::number(MergeDefinitions(session_).proposedNumber());
    // For number 3 and a screen named FrmX this gives "03_FrmX", hence "CW_Data03_FrmX.txt". The
    // padding only fills up to two digits, so 123 stays whole. If the folder is empty, the paths
    // are bare file names.
    const QString ending = number.rightJustified(2, '0') + '_' + gStForma;
    EdtNomRepo->setText("Combinación Word " + number);
    dataFile_->setPath(gStDirectorio + "CW_Data" + ending + ".txt");
    template_->setPath(gStDirectorio + "CW_Plan" + ending + ".docx");
}

void TFrmCrearWord::BitBtn5Click() {
    // Checked before writing, so an empty choice leaves the data file and the buttons as they
    // were.
    if (picker_->chosenFields().isEmpty())
        throw Error("No Ha Seleccionado ningun Campo.");
    GenerarArchivoPlano(this, dataFile_->path(), gQrPrinc, picker_->chosenFields());
    // Comes after the file is written, so a failure there does not enable the next steps. It
    // switches on both buttons, which is why the save button must be turned off again afterwards
    // when the definition cannot be kept.
    setGenerated(true);
    // The merge is the user's all the same; only the menu cannot keep it.
    if (const QString why = MergeDefinitions(session_).whyNotKept(chosenMerge()); !why.isEmpty()) {
        BitBtnGuardar->setEnabled(false);
        inform(this,
               "Los datos se generaron en " + dataFile_->path() +
                   ", y la plantilla puede hacerse con ellos, pero esta combinación no puede "
                   "guardarse en el menú. " +
                   why,
               applicationTitle());
    }
}

void TFrmCrearWord::BitBtnCrearPClick() {
    // With no path the button does nothing.
    if (!template_->path().isEmpty())
        AbrirAplicacionWord(this, template_->path());
}

void TFrmCrearWord::GuardarReporte() {
    if (!confirm(this, "Desea Guardar Esta Definición de Combinación con Word?",
                 applicationTitle()))
        return;
    // An enabled save button does not prove that the files are there: the paths can differ from
    // those used when generating, and the template is made in a separate step. Both are therefore
    // looked up on disk before anything is stored.
    if (!QFileInfo(dataFile_->path()).isFile())
        throw Error("Archivo de Datos no Existe o no ha sido Generado.");
    if (!QFileInfo(template_->path()).isFile())
        throw Error("Archivo de Plantilla de Word no Existe o no ha sido Creado.");
    prefixErrors("Ocurrió un error al momento de guardar la plantilla: ",
                 [this] { MergeDefinitions(session_).add(chosenMerge()); });
    // Clears the choice for a next merge. The old data file no longer fits it, so the user has to
    // generate again before saving.
    picker_->forgetChosen();
    setGenerated(false);
}

Merge TFrmCrearWord::chosenMerge() const {
    return {EdtNomRepo->text(), template_->path(), dataFile_->path(), picker_->chosenFields()};
}

void TFrmCrearWord::setGenerated(bool generated) {
    BitBtnCrearP->setEnabled(generated);
    BitBtnGuardar->setEnabled(generated);
}

}  // namespace pelvar

#include "attachments/local_files.h"

#include <QFileDialog>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/system/desktop.h"
#include "platform/system/files.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

QString chosenIn(QFileDialog& dialog, const char* name) {
    dialog.setObjectName(name);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void ValidarTamanoArchivo(const QFileInfo& file, int PES_ARCH) {
    if (PES_ARCH > 0 && file.size() > PES_ARCH * 1024LL)
        throw Error(
            QString("El Tamaño del Archivo Seleccionado Supera el Máximo Permitido %1 KBytes.")
                .arg(PES_ARCH));
}

QString replaceQuestion(const QString& path, char separator) {
    return "Ya existe un Archivo con el nombre \"" + path + "\"." + separator +
           "¿Desea reemplazar el archivo existente?";
}

void save(FileList& list, const QString& path) {
    const ScopedCursor waiting;
    replaceFile(path, list.fetch());
}

// False when any of them failed.
bool saveAll(QWidget* parent, FileList& list, const QDir& folder) {
    using enum QMessageBox::StandardButton;
    DataSet& files = list.files();
    const auto frozen = files.disableControls();
    bool complete = true;
    auto answer = Yes;
    for (files.first(); !files.eof() && answer != NoToAll; files.next()) {
        if (list.isUrl() || list.isExternal())
            continue;
        const QString path = folder.filePath(list.localName());
        if (answer != YesToAll && QFile::exists(path)) {
            answer = messageBox(parent, QMessageBox::Question, "Confirmación",
                                replaceQuestion(path, '\r'), Yes | No | NoToAll | YesToAll);
            if (answer != Yes && answer != YesToAll)
                continue;
        }
        try {
            save(list, path);
        } catch (const Error&) {
            complete = false;
        }
    }
    files.first();
    return complete;
}

}  // namespace

QString chooseFileToAttach(QWidget* parent, const QString& filter, int PES_ARCH) {
    QFileDialog dialog(parent, "Adjuntar Archivo", {}, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString path = chosenIn(dialog, "AbrirArchivo");
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (file.suffix().isEmpty())
        throw Error("El archivo a adjuntar debe tener una extensión.");
    ValidarTamanoArchivo(file, PES_ARCH);
    return path;
}

bool DescargarArchivo(QWidget* parent, FileList& list) {
    QFileDialog dialog(parent, "Descargar Archivo", {}, kAllFiles);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(list.localName());
    const QString path = chosenIn(dialog, "SalvarArchivo");
    if (path.isEmpty() ||
        (QFile::exists(path) && !confirm(parent, replaceQuestion(path, ' '), applicationTitle())))
        return false;
    save(list, path);
    return true;
}

void DescargarTodos(QWidget* parent, FileList& list) {
    if (list.files().isEmpty())
        throw Error("No existen Archivos para descargar.");
    QFileDialog dialog(parent, "Seleccione directorio destino");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString folder = chosenIn(dialog, "DirectorioDestino");
    if (folder.isEmpty())
        return;
    if (saveAll(parent, list, folder))
        inform(parent, "Proceso Terminado.", applicationTitle());
    else
        showError(parent, "Se presentaron errores durante la descarga.", applicationTitle());
}

void openAttachment(FileList& list) {
    QTemporaryDir folder(QDir::temp().filePath("pelvar-adjunto-XXXXXX"));  // its owner's alone
    if (!folder.isValid())
        throw Error("No fue posible crear una carpeta temporal en " + QDir::tempPath() + '.');
    const QString path = folder.filePath(list.localName());
    save(list, path);
    if (!desktop::start(desktop::Program::Opener, {path}))
        throw Error("No hay un programa con el cual abrir el archivo " + list.localName() + '.');
    folder.setAutoRemove(false);  // that program reads it later
}

}  // namespace pelvar

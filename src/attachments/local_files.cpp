/*
 * Moves attachments between the list and the local disk, with the dialogs around that. Saving one,
 * saving all and opening one end in save(), which fetches the current row of the list, so the
 * cursor decides which file is written. An empty path from a dialog means that the user cancelled,
 * while a file that breaks a rule is refused with an Error.
 */
#include "attachments/local_files.h"

#include <QDir>

#include "platform/core/error.h"
#include "platform/system/desktop.h"
#include "platform/system/files.h"
#include "platform/system/private_folder.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

void ValidarTamanoArchivo(const QFileInfo& file, int PES_ARCH) {
    // The long long factor keeps the product from overflowing an int at large limits. With
    // PES_ARCH at 2, a file of 2048 bytes passes and one of 2049 is refused.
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
    // As an argument, fetch() finishes before replaceFile() starts, so if it throws, nothing at
    // the path has been touched.
    replaceFile(path, list.fetch());
}

// False when any of them failed.
bool saveAll(QWidget* parent, FileList& list, const QDir& folder) {
    using enum QMessageBox::StandardButton;
    DataSet& files = list.files();
    const auto frozen = files.disableControls();
    bool complete = true;
    auto answer = Yes;
    // The answer outlives each row: YesToAll silences later questions, NoToAll ends the loop, and
    // No skips one file and asks again at the next clash.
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
            // One failed file does not stop the others; it only changes the closing message.
            complete = false;
        }
    }
    files.first();
    return complete;
}

}  // namespace

QString chooseFileToAttach(QWidget* parent, const QString& filter, int PES_ARCH) {
    const QString path = askFileToOpen(parent, "AbrirArchivo", "Adjuntar Archivo", filter);
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (file.suffix().isEmpty())
        throw Error("El archivo a adjuntar debe tener una extensión.");
    ValidarTamanoArchivo(file, PES_ARCH);
    return path;
}

bool DescargarArchivo(QWidget* parent, FileList& list) {
    const QString path = askFileToSave(parent, "SalvarArchivo", "Descargar Archivo", kAllFiles,
                                       list.localName(), Overwrite::CallerAsks);
    if (path.isEmpty() ||
        (QFile::exists(path) && !confirm(parent, replaceQuestion(path, ' '), applicationTitle())))
        return false;
    save(list, path);
    return true;
}

void DescargarTodos(QWidget* parent, FileList& list) {
    if (list.files().isEmpty())
        throw Error("No existen Archivos para descargar.");
    const QString folder = askFolder(parent, "DirectorioDestino", "Seleccione directorio destino");
    if (folder.isEmpty())
        return;
    if (saveAll(parent, list, folder))
        inform(parent, "Proceso Terminado.", applicationTitle());
    else
        showError(parent, "Se presentaron errores durante la descarga.", applicationTitle());
}

void openAttachment(FileList& list) {
    PrivateFolder folder;
    const QString path = folder.filePath(list.localName());
    save(list, path);
    desktop::openFile(path);
    // Comes last, so a throw from save() or openFile() skips it.
    folder.keep();
}

}  // namespace pelvar

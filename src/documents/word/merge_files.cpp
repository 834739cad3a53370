/*
 * Writes the rows of a data set as tab-separated text for a mail merge, and opens the template in
 * the word processor. GenerarArchivoPlano makes its checks before it touches the file, asks about
 * an existing one, and leaves the writing to writeDataFile. Opening the template is a separate
 * call, to be made once the data is there.
 */
#include "documents/word/merge_files.h"

#include <QFileInfo>

#include "export/text_export.h"
#include "platform/core/error.h"
#include "platform/office/docx_template.h"
#include "platform/system/desktop.h"
#include "platform/system/files.h"
#include "platform/widgets/cursor.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

// Follows a line whose values are already separated by tabs, so the values A and B come out as
// "A\tB\t\r\n".
constexpr char kLineEnd[] = "\t\r\n";

void writeDataFile(QWidget* parent, const QString& path, const DataSet& rows,
                   const Fields& fields) {
    std::optional<FileWriter> file;
    // Only a failure to open the file gets this text; errors while the rows are written pass
    // unchanged.
    prefixErrors(
        "Error Creando el Archivo de Datos. Verifique que el Directorio Exista y que el Nombre del "
        "Archivo este Correcto.\r\r",
        [&] { file.emplace(path); });
    QStringList titles;
    for (const Field* field : fields)
        titles << field->label();
    file->write(tabSeparated(titles) + kLineEnd);

    const ScopedCursor hourglass(Qt::BusyCursor);
    TFrmInfoP50 progress(parent);
    progress.Inicializar(rows.rowCount(), true);
    progress.MensajeDelProceso("Combinación con Word");
    // ContinuarProceso is asked before each row, so a stop takes effect between rows and never
    // leaves a line cut short.
    for (int index = 0; index < rows.rowCount() && progress.ContinuarProceso(); ++index) {
        progress.NombreItemActual("Generando Registros...");
        {
            // The peek lasts for this block only: the fields read the row at index while it lives,
            // and it ends before the progress form is called again.
            const auto peeking = rows.peek(index);
            file->write(tabSeparated(fields) + kLineEnd);
        }
        progress.ItemActualTerminado();
    }
    progress.Finalizar();
    // Reached after a stop by the user as well, which keeps the lines so far. An exception skips
    // it, and so the old file stays.
    file->commit();
}

}  // namespace

void GenerarArchivoPlano(QWidget* parent, const QString& path, DataSet& rows,
                         const QStringList& fieldNames) {
    if (!posted(rows).isOpen())
        throw Error("No Hay Datos Abiertos. Por Favor Abra el Query Haciendo QBE");
    if (rows.isEmpty())
        throw Error(
            "El Query QBE no Tiene Registros. Sin Registros Word no Permite Crear un Combinación.");
    if (path.isEmpty())
        throw Error("No Hay Definido Archivo de Datos.");
    // Each name is checked before the overwrite question, so an unknown field costs the user
    // neither an answer nor the existing file.
    for (const QString& name : fieldNames)
        if (!rows.findField(name))
            throw Error("El campo " + name + " no existe en la consulta.");

    // A new file needs no question. If the user declines, the old data stays and the function
    // still returns normally, so a caller goes on with that data.
    if (!QFileInfo::exists(path) ||
        confirm(parent, "Desea Sobreescribir el Archivo de Datos Existente?", applicationTitle()))
        writeDataFile(parent, path, rows, fieldsNamed(rows, fieldNames));
    rows.first();
}

void AbrirAplicacionWord(QWidget* parent, const QString& templatePath) {
    const QFileInfo file(templatePath);
    // The word processor is given a file to open, so a missing template has to be created first.
    if (!file.exists())
        writeEmptyDocx(templatePath);
    if (!desktop::start(desktop::Program::WordProcessor, {file.absoluteFilePath()}))
        showError(
            parent,
            "No Fue Posible Abrir la Aplicación Word\rPosiblemente No se encuentra instalado.",
            applicationTitle());
}

}  // namespace pelvar

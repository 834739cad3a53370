#include "notes/alert_files.h"

#include "platform/widgets/message_boxes.h"

namespace pelvar {

AttachedFiles filesToAttach(const NoteSet& note, QWidget* form, const QString& screenTitle) {
    AttachedFiles attached;
    QStringList others;
    note.files.forEachRow([&] {
        const QString path = note.files["RUT_FILE"].asString().trimmed();
        if (note.files.wasAddedHere(path))
            attached.insert(path);
        else if (!others.contains(path))
            others << path;
    });
    if (!others.isEmpty() &&
        confirm(form,
                "La nota tiene archivos que usted no agregó en este equipo:\r\r" +
                    others.join('\r') +
                    "\r\r¿Desea enviarlos adjuntos en el correo? Si responde No, el correo solo "
                    "llevará sus nombres.",
                screenTitle))
        attached.unite(AttachedFiles(others.begin(), others.end()));
    return attached;
}

}  // namespace pelvar

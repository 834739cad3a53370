/*
 * Splits a path into a folder, shown as a label, and a name that can be typed, and joins them
 * again on request. The folder text either is empty or ends in a slash, so path can simply put the
 * two together. Typing a name or choosing a folder raises onUserChange, while setPath stays
 * silent.
 */
#include "documents/word/file_choice.h"

#include "platform/widgets/buttons.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {

FileChoice::FileChoice(Kind kind, const QString& caption)
    : QGroupBox(caption),
      folder_(label(kind == DataFile ? "LblDireDatos" : "LblDirePlantilla")),
      name_(named(kind == DataFile ? "EdtFileDatos" : "EdtFilePlantilla", new QLineEdit)) {
    auto* button = new SpeedButton(kind == DataFile ? "SBFileData" : "SBFilePlantilla", "carpeta",
                                   "Seleccionar Carpeta", [this] { chooseFolder(); });
    folder_->setWordWrap(true);
    setLayout(column({folder_, tight(row({name_, button}))}));
    onSignal(name_, &QLineEdit::textEdited, [this] { onUserChange(); });
}

QString FileChoice::path() const {
    const QString name = name_->text().trimmed();
    // A folder without a name is no path, so the result is then empty and callers can test for
    // that alone.
    return name.isEmpty() ? name : folder_->text() + name;
}

void FileChoice::setPath(const QString& path) {
    // For "/a/b.txt" the last slash is at 2, so the name starts at 3 and the parts are "/a/" and
    // "b.txt". Without a slash lastIndexOf gives -1, the start is 0, and the whole text becomes
    // the name.
    const qsizetype nameStart = path.lastIndexOf('/') + 1;
    folder_->setText(path.left(nameStart));
    name_->setText(path.mid(nameStart));
}

void FileChoice::chooseFolder() {
    const QString folder = askFolder(this, "DlgCarpeta", "Seleccionar Carpeta", folder_->text());
    if (folder.isEmpty())
        return;
    // Adds the slash that path relies on, but not a second one when the folder already ends in it,
    // as a root does.
    folder_->setText(folder.endsWith('/') ? folder : folder + '/');
    onUserChange();
}

}  // namespace pelvar

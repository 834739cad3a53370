/*
 * Answers for whichever row files() stands on, so each result changes with the cursor.
 */
#include "attachments/file_list.h"

namespace pelvar {

QString FileList::name() {
    return files()["ADJ_NOMB"].asString().trimmed();
}

// `C:\docs\a.pdf` gives a.pdf; ".." or a name ending in a slash gives "adjunto_" and ADJ_CONT.
QString FileList::localName() {
    const QString last = name().remove(QChar::Null).replace('\\', '/').section('/', -1);
    const bool usable = !last.isEmpty() && last != "." && last != "..";
    return usable ? last : "adjunto_" + files()["ADJ_CONT"].asString();
}

bool FileList::isUrl() {
    return files()["ADJ_TIPO"].asString().trimmed() == "U";
}

bool FileList::isExternal() {
    const Field* integrated = files().findField("UPL_INTF");
    return integrated && integrated->asString() == "S";
}

}  // namespace pelvar

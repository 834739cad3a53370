// The user's side of a transfer: choosing a file to attach, and saving or opening attached ones.
// A local file is replaced only once the whole of the new one has arrived.
#pragma once

#include <QWidget>

#include "attachments/file_list.h"

namespace pelvar {

// The path of a file that has an extension and, when PES_ARCH is above 0, at most that many
// kilobytes. Empty when the user cancels.
QString chooseFileToAttach(QWidget* parent, const QString& filter, int PES_ARCH);

// Both are about the current file of the list. False when the user gives up.
bool DescargarArchivo(QWidget* parent, FileList& list);
void openAttachment(FileList& list);

void DescargarTodos(QWidget* parent, FileList& list);

}  // namespace pelvar

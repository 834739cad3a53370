#include "platform/widgets/file_dialogs.h"

#include <QFileDialog>

#include "platform/widgets/slots.h"

namespace pelvar {

QString askFileToSave(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& proposedName) {
    QFileDialog dialog(parent, title, QDir::home().filePath(proposedName), filters);
    dialog.setObjectName(name);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto takeExtension = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section("*.", 1, 1).section(')', 0, 0));
    };
    takeExtension(filters);
    onSignal(&dialog, &QFileDialog::filterSelected, takeExtension);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace pelvar

#include "platform/widgets/file_dialogs.h"

#include <QFileDialog>

#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

QString chosenIn(QFileDialog& dialog, const QString& name) {
    dialog.setObjectName(name);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString askFileToSave(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& proposedName, Overwrite overwrite) {
    QFileDialog dialog(parent, title, QDir::home().filePath(proposedName), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::CallerAsks);
    const auto takeExtension = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section("*.", 1, 1).section(')', 0, 0));
    };
    takeExtension(filters);
    onSignal(&dialog, &QFileDialog::filterSelected, takeExtension);
    return chosenIn(dialog, name);
}

QString askFileToOpen(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& startAt) {
    QFileDialog dialog(parent, title, startAt, filters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenIn(dialog, name);
}

QString askFolder(QWidget* parent, const QString& name, const QString& title,
                  const QString& startAt) {
    QFileDialog dialog(parent, title, startAt);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenIn(dialog, name);
}

}  // namespace pelvar

/*
 * Runs Qt's own file dialogs for saving, opening and picking a folder, each built on the stack and
 * closed before its function returns. The three public functions only configure a dialog and hand
 * it to chosenIn, which installs the proxy that rewrites two columns of the file list, sizes the
 * window, runs it and turns the outcome into a path. Configuration has to come first, because
 * chosenIn returns only once the dialog has closed.
 */
#include "platform/widgets/file_dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QSplitter>
#include <QTreeView>

#include "platform/core/formats.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// The file list writes kinds and times in the system's language; this one writes them in the
// user's, whatever the system speaks.
class SpanishFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        enum { Kind = 2, Modified = 3 };
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files ||
            (index.column() != Kind && index.column() != Modified))
            return QIdentityProxyModel::data(index, role);
        // The index belongs to this proxy, and the file system model accepts only its own, hence
        // the mapping.
        const QFileInfo file = files->fileInfo(mapToSource(index));
        if (index.column() == Modified)
            return formats::date(DateTime(file.lastModified().date())) + ' ' +
                   file.lastModified().toString("HH:mm");
        if (file.isDir())
            return "Carpeta";
        // Takes what follows the last dot: "informe.pdf" reads "Archivo PDF" and "datos.tar.gz"
        // reads "Archivo GZ".
        return file.suffix().isEmpty() ? "Archivo" : "Archivo " + file.suffix().toUpper();
    }
};

// Qt's own dialog, which speaks Spanish where the desktop's might not, with room for its columns.
QString chosenIn(QFileDialog& dialog, const QString& name) {
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new SpanishFileList(&dialog));
    dialog.resize(dialog.fontMetrics().horizontalAdvance('0') * 110,
                  dialog.fontMetrics().height() * 28);
    // "splitter" and "treeView" are names inside Qt's dialog. If either is not found, that part
    // just keeps Qt's widths.
    if (auto* places = dialog.findChild<QSplitter*>("splitter"))
        places->setSizes({dialog.fontMetrics().horizontalAdvance('0') * 22, dialog.width()});
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // The call above sets every column, so this exception for the name column has to follow
        // it.
        list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString askFileToSave(QWidget* parent, const QString& name, const QString& title,
                      const QString& filters, const QString& proposedName, Overwrite overwrite) {
    QFileDialog dialog(parent, title, QDir::home().filePath(proposedName), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, overwrite == Overwrite::CallerAsks);
    // From "Texto (*.txt)" the first cut leaves "txt)" and the second "txt". A filter without "*."
    // gives an empty suffix, and then nothing is appended to the name.
    const auto takeExtension = [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.section("*.", 1, 1).section(')', 0, 0));
    };
    // The signal tells only of later choices, so the suffix starts from the filter list, where the
    // first extension found counts.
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

// The user's side of an export: its dialogs, and the desktop program that receives the file.
#pragma once

#include <QFile>
#include <QListWidget>

#include "platform/system/files.h"
#include "support/test_widgets.h"

namespace pelvar::test {

// Stands for the program of a setting, whatever is installed. It keeps the file that it is given.
class DesktopProgram {
public:
    explicit DesktopProgram(const char* variable) : variable_(variable) {
        const QString script = scratchPath(variable);
        replaceFile(script, R"(cp "$1" "$0.part"
case "$1" in */pelvar-??????/*) rm "$1"; rmdir "${1%/*}" ;; esac
mv "$0.part" "$0.xlsx")");
        qputenv(variable, "/bin/sh " + script.toUtf8());
    }

    void uninstall() const { qputenv(variable_, "no-instalado"); }

    // The path of a copy of the next file that it opens.
    QString opened() const {
        const QString copy = scratchPath(variable_) + ".xlsx", taken = scratchPath("abierto.xlsx");
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(copy); }, 20000));
        QFile::remove(taken);
        QFile::rename(copy, taken);
        return taken;
    }

private:
    const char* variable_;
};

inline void saveAs(User& user, const QString& dialogName, const QString& path) {
    user.onDialog(dialogName,
                  [path](QWidget* dialog) { fill(dialog, "fileNameEdit", path + '\n'); });
}

inline QStringList entriesOf(const QWidget* form, const QString& listName) {
    QStringList texts;
    for (const auto* item : child<QListWidget>(form, listName)->findItems({}, Qt::MatchContains))
        texts << item->text();
    return texts;
}

inline void selectEntry(const QWidget* form, const QString& listName, const QString& text) {
    const int row = entriesOf(form, listName).indexOf(text);
    EXPECT_GE(row, 0) << text.toStdString();
    child<QListWidget>(form, listName)->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// In the field chooser, by their labels; all of them when none is given.
inline void chooseFields(User& user, const QStringList& labels = {}) {
    user.onDialog("FrmExcelex", [labels](QWidget* chooser) {
        for (const QString& label : labels) {
            selectEntry(chooser, "LstCdgDatos", label);
            click(chooser, "SpdBttnAsociaUno");
        }
        if (labels.isEmpty())
            click(chooser, "SpdBttnAsociaTodo");
        click(chooser, "BitBtn1");
    });
}

}  // namespace pelvar::test

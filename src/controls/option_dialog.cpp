/*
 * Asks a question in a modal dialog of radio buttons, and returns the position of the one checked
 * when it is accepted.
 */
#include "controls/option_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QRadioButton>

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

int InputOptionSelect(QWidget* parent, const QString& caption, const QStringList& options,
                      const QString& groupCaption, int selected) {
    QDialog dialog(parent);
    dialog.setObjectName("dlgInputSelect");
    dialog.setWindowTitle(caption.trimmed());

    QButtonGroup choice;
    LayoutItems buttons;
    for (int index = 0; const QString& option : options) {
        auto* button = new QRadioButton(option.trimmed());
        button->setChecked(index == selected);
        // The id is the option's position, so checkedId() below gives the index directly.
        choice.addButton(button, index++);
        buttons.push_back(button);
    }
    QPushButton* ok = pushButton("btnOk", "Aceptar", "aceptar", [&] { dialog.accept(); });
    ok->setDefault(true);
    const QString title = groupCaption.trimmed();
    dialog.setLayout(row({
        grow(group("rdgTipSele", title.isEmpty() ? "Seleccione una opción" : title,
                   column(buttons))),
        column({ok, pushButton("btnCancel", "Cancelar", "cancelar", [&] { dialog.reject(); }),
                stretch}),
    }));
    // Rejecting gives -1, and so does accepting with nothing checked, as when `selected` matches
    // no option and the user picks none.
    return dialog.exec() == QDialog::Accepted ? choice.checkedId() : -1;
}

}  // namespace pelvar

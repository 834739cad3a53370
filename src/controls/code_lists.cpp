/*
 * Fills and reads lists whose items carry a code in their user data beside the visible text.
 */
#include "controls/code_lists.h"

namespace pelvar {

TQvCmbCodigo::TQvCmbCodigo(const QString& name, const Choices& choices) {
    setObjectName(name);
    for (const auto& [text, code] : choices)
        add(text, code);
}

QStringList TQvCmbCodigo::Codigos() const {
    QStringList codes;
    for (int index = 0; index < count(); ++index)
        codes << itemData(index).toString();
    return codes;
}

// An item built with the list as parent is appended to it and owned by it.
void TQvListCodigo::add(const QString& text, const QString& code) {
    (new QListWidgetItem(text, this))->setData(Qt::UserRole, code);
}

QString TQvListCodigo::codeAt(int row) const {
    // With no current row, currentRow() is -1, item() gives null and code() is therefore empty.
    return item(row) ? item(row)->data(Qt::UserRole).toString() : QString();
}

QStringList TQvListCodigo::Codigos() const {
    QStringList codes;
    for (int row = 0; row < count(); ++row)
        codes << codeAt(row);
    return codes;
}

QStringList TQvListCodigo::selectedCodes() const {
    QStringList codes;
    // Goes by rows, not by selectedItems(), to keep the list's order.
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected())
            codes << codeAt(row);
    return codes;
}

}  // namespace pelvar

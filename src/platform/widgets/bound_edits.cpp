#include "platform/widgets/bound_edits.h"

#include "platform/widgets/slots.h"

namespace pelvar {

DbEdit::DbEdit(const QString& name, DataSource* source, const QString& fieldName)
    : Bound(name, source, fieldName) {
    onSignal(this, &QLineEdit::textEdited, [this] { userChanged(); });
    refresh();
}

void DbEdit::setWidthInCharacters(int characters) {
    characters_ = characters;
    updateGeometry();
}

QSize DbEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    if (characters_ > 0)
        size.setWidth(fontMetrics().horizontalAdvance('0') * (characters_ + 2));
    return size;
}

void DbEdit::showField(const Field* field) {
    const bool open = acceptsInput();
    if (isReadOnly() == open)
        setReadOnly(!open);
    setReadOnlyLook(this, looksReadOnly());
    setFocusPolicy(looksReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);  // Tab passes it by
    if (field)
        setAlignment(Qt::AlignVCenter | (isNumber(field->type()) ? Qt::AlignRight : Qt::AlignLeft));

    const QString shown = !field               ? QString()
                          : open && hasFocus() ? field->editText()
                                               : field->displayText();
    if (shown == text())
        return;
    setText(shown);
    if (hasFocus())
        selectAll();
    else
        setCursorPosition(0);
}

void DbEdit::writeField(Field& field) {
    try {
        field.setText(text());
    } catch (const Error&) {
        selectAll();  // to be typed over
        throw;
    }
}

DbMemo::DbMemo(const QString& name, DataSource* source, const QString& fieldName)
    : Bound(name, source, fieldName) {
    setTabChangesFocus(true);
    onSignal(this, &QPlainTextEdit::textChanged, [this] {
        if (!showing_)
            userChanged();
    });
    refresh();
}

void DbMemo::showField(const Field* field) {
    const QScopedValueRollback showing(showing_, true);
    if (isReadOnly() == acceptsInput())
        setReadOnly(!isReadOnly());
    setReadOnlyLook(this, looksReadOnly());
    if (const QString shown = field ? field->asString() : QString(); shown != toPlainText())
        setPlainText(shown);
}

DbText::DbText(const QString& name, DataSource* source, const QString& fieldName)
    : Bound(name, source, fieldName) {
    setTextFormat(Qt::PlainText);
    refresh();
}

void DbText::showField(const Field* field) {
    setText(field ? field->displayText().trimmed() : QString());
}

}  // namespace pelvar

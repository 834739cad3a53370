#include "platform/widgets/bound_choices.h"

#include <QGridLayout>
#include <QRadioButton>

#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

QString codeIn(const Field* field) {
    return field ? field->asString().trimmed() : QString();
}

}  // namespace

DbComboBox::DbComboBox(const QString& name, DataSource* source, const QString& fieldName,
                       const Choices& choices)
    : Bound(name, source, fieldName) {
    onSignal(this, &QComboBox::activated, [this] { userPicked(); });
    setChoices(choices);
}

void DbComboBox::setChoices(const Choices& choices) {
    clear();
    for (const auto& [text, code] : choices)
        addItem(text, code);
    refresh();
}

void DbComboBox::showField(const Field* field) {
    setReadOnlyLook(this, looksReadOnly());
    setCurrentIndex(findData(codeIn(field)));
}

DbRadioGroup::DbRadioGroup(const QString& name, DataSource* source, const QString& fieldName,
                           const QString& caption, const Choices& choices, int columns)
    : Bound(name, source, fieldName) {
    setTitle(caption);
    auto* layout = new QGridLayout(this);
    const int rows = (int(choices.size()) + columns - 1) / columns;
    for (int i = 0; const auto& [text, code] : choices) {
        auto* button = new QRadioButton(text);
        layout->addWidget(button, i % rows, i / rows);
        buttons_.addButton(button, i++);
        codes_ << code;
    }
    onSignal(&buttons_, &QButtonGroup::idClicked, [this] {
        if (codes_.value(buttons_.checkedId()) != codeIn(field()))
            userPicked();
    });
    refresh();
}

void DbRadioGroup::showField(const Field* field) {
    const int wanted = int(codes_.indexOf(codeIn(field)));
    if (wanted == buttons_.checkedId())
        return;
    if (wanted >= 0)
        return buttons_.button(wanted)->setChecked(true);
    buttons_.setExclusive(false);
    buttons_.checkedButton()->setChecked(false);
    buttons_.setExclusive(true);
}

DbCheckBox::DbCheckBox(const QString& name, DataSource* source, const QString& fieldName,
                       const QString& caption, QString checked, QString unchecked)
    : Bound(name, source, fieldName),
      checked_(std::move(checked)),
      unchecked_(std::move(unchecked)) {
    setText(caption);
    onClick(this, [this] { userPicked(); });
    refresh();
}

void DbCheckBox::showField(const Field* field) {
    setChecked(codeIn(field) == checked_);
}

}  // namespace pelvar

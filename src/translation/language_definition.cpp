/*
 * Puts the translations of a JSON text on the components of a form or a data module, and on the
 * field labels of the data sets they use. Translate goes over each component three times: by the
 * text shown, by the field that a label serves, and by the keys bound to the control. Each pass
 * may overwrite the one before, so a bound key beats a field name, and a field name beats the
 * plain text.
 */
#include "translation/language_definition.h"

#include <QLabel>

#include "platform/widgets/bound_widget.h"
#include "platform/widgets/db_grid.h"
#include "translation/component_texts.h"

namespace pelvar {
namespace {

// An unknown key leaves the text alone and gives false, by which applyBindings knows whether to go
// on.
bool replace(const TextSlot& slot, const Dictionary& dictionary, const QString& key) {
    const std::optional<QString> translation = dictionary.find(key);
    if (translation)
        slot.replace(*translation);
    return translation.has_value();
}

void applyTexts(QObject* component, const Dictionary& dictionary) {
    // All texts are read before the first is replaced, so a new caption is never looked up again
    // as a hint.
    const ComponentTexts texts = textsOf(component);
    for (const auto& slot : {texts.caption, texts.hint})
        if (slot)
            replace(*slot, dictionary, slot->text);
    for (const auto* list : {&texts.items, &texts.memos})
        for (const TextSlot& slot : *list)
            replace(slot, dictionary, slot.text);
}

DataSet* dataSetOf(QObject* component) {
    if (const auto* grid = dynamic_cast<DbGrid*>(component))
        return grid->dataSet();
    const auto* link = dynamic_cast<FieldLink*>(component);
    const auto* source = link ? link->dataSource() : dynamic_cast<DataSource*>(component);
    return source ? source->dataSet() : nullptr;
}

// Each once, so that no translation is taken for a text to translate.
QSet<DataSet*> dataSetsOf(const QObjectList& components) {
    // If A is translated as B, and B as C, a second pass over the same fields would turn A into C.
    QSet<DataSet*> dataSets;
    for (QObject* component : components)
        if (DataSet* rows = dataSetOf(component))
            dataSets << rows;
    return dataSets;
}

void labelFields(DataSet& rows, const Dictionaries& dictionaries) {
    // Held in a named variable so that it lasts until the loop over the fields is done.
    const auto quiet = rows.disableControls();
    for (const auto& field : rows.fields()) {
        // The field's name is tried first, and its present label only when the name has no
        // translation.
        if (const auto byName = dictionaries.FDcCampos.find(field->name()))
            field->setLabel(*byName);
        else if (const auto byText = dictionaries.FDcTextoPlano.find(field->label()))
            field->setLabel(*byText);
    }
}

// A label that serves a bound control takes the translation of that control's field.
void labelControl(QObject* component, const Dictionary& fields) {
    auto* label = qobject_cast<QLabel*>(component);
    const auto* link = label ? dynamic_cast<FieldLink*>(label->buddy()) : nullptr;
    if (const auto translation = link ? fields.find(link->fieldName()) : std::nullopt)
        label->setText(*translation);
}

}  // namespace

TVxLngDefi::TVxLngDefi(const QString& name, QObject* owner) : QObject(owner) {
    setObjectName(name);
}

void TVxLngDefi::Translate(QObject& owner) {
    if (JsonText.trimmed().isEmpty())
        return;
    // A text that does not parse leaves this empty, so the next call tries again with the JsonText
    // of that moment.
    if (!dictionaries_)
        dictionaries_ = Dictionaries::parse(JsonText);
    if (!dictionaries_)
        return;

    const QObjectList components = componentsOf(owner);
    for (QObject* component : components) {
        applyTexts(component, dictionaries_->FDcTextoPlano);
        labelControl(component, dictionaries_->FDcCampos);
        applyBindings(component);
    }
    for (DataSet* rows : dataSetsOf(components))
        labelFields(*rows, *dictionaries_);
}

void TVxLngDefi::applyBindings(QObject* component) const {
    std::optional<QString> key;
    QStringList itemKeys;
    // The last active binding of the component decides the key. The item keys come from the last
    // one whose Strings are not all blank, which may be a different binding.
    for (const TVxLngGdControlItem& binding : Controles) {
        if (!binding.Activo || binding.Control != component)
            continue;
        key = binding.Etiqueta.trimmed().isEmpty() ? component->objectName() : binding.Etiqueta;
        if (!binding.Strings.join(' ').trimmed().isEmpty())
            itemKeys = binding.Strings;
    }
    if (!key)
        return;

    // Translate is the only caller and has already checked that the dictionaries exist.
    const Dictionary& labels = dictionaries_->FDcEtiquetas;
    const ComponentTexts texts = textsOf(component);
    // One key serves one text. The hint gets it only when the component has no caption, as with an
    // edit box.
    for (const auto& slot : {texts.caption, texts.hint})
        if (slot && replace(*slot, labels, *key))
            break;
    // Keys and items pair up by position: with 3 keys and 5 items, the last 2 items are not
    // touched, and spare keys are ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(itemKeys.size(), texts.items.size()); ++i)
        replace(texts.items[i], labels, itemKeys[i]);
}

}  // namespace pelvar

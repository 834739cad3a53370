#include "platform/report/property_editor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/system/files.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

QComboBox* narrowCombo() {
    auto* combo = new QComboBox;
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    return combo;
}

PropertyEditor choiceEditor(const QStringList& choices, const StoreValue& store) {
    QComboBox* combo = narrowCombo();
    combo->addItems(choices);
    onSignal(combo, &QComboBox::activated, store);
    return {combo, [=](const QVariant& value) { combo->setCurrentIndex(value.toInt()); }};
}

PropertyEditor flagEditor(const StoreValue& store) {
    auto* box = new QCheckBox;
    onClick(box, [=] { store(box->isChecked()); });
    return {box, [=](const QVariant& value) { box->setChecked(value.toBool()); }};
}

PropertyEditor numberEditor(const PropertyInfo& property, const StoreValue& store) {
    auto* spin = new QDoubleSpinBox;
    spin->setRange(property.minimum, property.maximum);
    spin->setKeyboardTracking(false);
    onSignal(spin, &QDoubleSpinBox::valueChanged, store);
    return {spin, [=](const QVariant& value) {
                const QSignalBlocker quiet(spin);
                spin->setValue(value.toDouble());
            }};
}

PropertyEditor lineEditor(const StoreValue& store) {
    auto* edit = new QLineEdit;
    onSignal(edit, &QLineEdit::editingFinished, [=] {
        if (!edit->isModified())
            return;
        edit->setModified(false);  // an error box takes the focus, which ends the editing again
        store(edit->text());
    });
    return {edit, [=](const QVariant& value) { edit->setText(value.toString()); }};
}

PropertyEditor memoEditor(const StoreValue& store) {
    auto* memo = new QPlainTextEdit;
    memo->setTabChangesFocus(true);
    onSignal(memo, &QPlainTextEdit::textChanged, [=] { store(memo->toPlainText()); });
    return {memo, [=](const QVariant& value) {
                const QSignalBlocker quiet(memo);
                if (memo->toPlainText() != value.toString())
                    memo->setPlainText(value.toString());
            }};
}

PropertyEditor colorEditor(const StoreValue& store) {
    auto* button = pushButton({}, {}, {});
    auto* menu = new QMenu(button);
    const auto current = std::make_shared<QColor>();
    addMenuItem(menu, "ElegirColor", "&Elegir...", {}, [=] {
        const QColor start = current->alpha() > 0 ? *current : Qt::white;
        // Qt's own dialog speaks Spanish, where the desktop's might not.
        if (const QColor chosen =
                QColorDialog::getColor(start, button, {}, QColorDialog::DontUseNativeDialog);
            chosen.isValid())
            store(chosen);
    });
    addMenuItem(menu, "SinColor", "&Ninguno", {}, [=] { store(QColor(Qt::transparent)); });
    button->setMenu(menu);
    return {button, [=](const QVariant& value) {
                *current = value.value<QColor>();
                QPixmap swatch(16, 16);
                swatch.fill(*current);
                button->setIcon(swatch);
                button->setText(current->alpha() > 0 ? current->name() : "Ninguno");
            }};
}

PropertyEditor pictureEditor(const StoreValue& store) {
    auto* button = pushButton({}, "Cargar...", "abrir");
    onClick(button, [=] {
        const QString path = askFileToOpen(button, "DlgCargarImagen", "Cargar Imagen",
                                           "Imágenes (*.png *.jpg *.jpeg *.bmp)");
        if (path.isEmpty())
            return;
        const QByteArray bytes = readFile(path);
        if (QImage::fromData(bytes).isNull())
            throw Error(QString("El archivo %1 no es una imagen.").arg(path));
        store(bytes);
    });
    return {button, [](const QVariant&) {}};
}

PropertyEditor unnamedEditor(const PropertyInfo& property, const QVariant& sample,
                             const StoreValue& store) {
    switch (sample.typeId()) {
    case QMetaType::Int: return choiceEditor(property.choices, store);
    case QMetaType::Bool: return flagEditor(store);
    case QMetaType::Double: return numberEditor(property, store);
    case QMetaType::QColor: return colorEditor(store);
    case QMetaType::QByteArray: return pictureEditor(store);
    default: return property.multiline ? memoEditor(store) : lineEditor(store);
    }
}

}  // namespace

PropertyEditor editorFor(const PropertyInfo& property, const QVariant& sample, StoreValue store) {
    const PropertyEditor editor = unnamedEditor(property, sample, store);
    editor.widget->setObjectName(property.name);
    return editor;
}

PropertyEditor suggestingEditor(const PropertyInfo& property,
                                std::function<QStringList()> suggestions, StoreValue store) {
    QComboBox* combo = named(property.name, narrowCombo());
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const auto storeText = [=] { store(combo->currentText()); };
    onSignal(combo, &QComboBox::activated, storeText);
    onSignal(combo->lineEdit(), &QLineEdit::editingFinished, storeText);
    return {combo, [=](const QVariant& value) {
                combo->clear();
                combo->addItems(suggestions());
                combo->setCurrentIndex(combo->findText(value.toString()));
                combo->setEditText(value.toString());
            }};
}

}  // namespace pelvar::report

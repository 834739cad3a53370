/*
 * Builds one form row for each property of a band and of an item, once, and afterwards only shows,
 * hides and refills those rows. Each row leaves a function in refreshers_, and refresh() runs them
 * all whenever the draft changes. An edit takes the other way: the editor calls its store
 * function, which changes the draft under the property's name as topic, and the draft's onChange
 * brings the new values back to the form.
 */
#include "platform/report/designer/inspector.h"

#include <QFontDatabase>
#include <QScrollBar>

#include "platform/report/property_editor.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar::report {
namespace {

constexpr int kTextEditorHeight = 64;

bool applies(const QString& property, const Band& band) {
    if (property == "DataSet")
        return band.kind == BandKind::Data;
    if (property == "Condition" || property == "StartNewPage")
        return band.kind == BandKind::GroupHeader;
    if (property == "ReprintOnNewPage")
        return band.kind == BandKind::GroupHeader || band.kind == BandKind::ColumnHeader;
    return true;
}

bool applies(const QString& property, const Item& item) {
    static const QStringList textOnly = {"Text",  "Format",  "FontName", "FontSize",
                                         "Bold",  "Italic",  "HAlign",   "VAlign",
                                         "Color", "Stretch", "WordWrap"};
    // An item bound to a data field takes its content from there, so its fixed text or picture is
    // not offered.
    if (property == "Kind" ||
        (!item.dataField.isEmpty() && (property == "Text" || property == "Picture")))
        return false;
    return item.kind == ItemKind::Text ? property != "Picture" : !textOnly.contains(property);
}

// Scrolling the list must not edit what passes under the pointer.
void leaveWheelToParent(QWidget* editor) {
    // StrongFocus takes the focus by Tab or click but, unlike WheelFocus, not by the wheel.
    editor->setFocusPolicy(Qt::StrongFocus);
    filterEvents(editor, editor, [](QObject*, QEvent* event) {
        if (event->type() == QEvent::Wheel)
            event->ignore();
        return event->type() == QEvent::Wheel;
    });
}

}  // namespace

Inspector::Inspector(Draft& draft, Catalog& catalog)
    : draft_(draft), catalog_(catalog), form_(new QFormLayout) {
    setObjectName("Inspector");
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form_->setVerticalSpacing(3);
    setWidget(panel("Propiedades", form_));

    auto* hint = label("LblSinSeleccion", "Seleccione una banda o un objeto.");
    form_->addRow(hint);
    refreshers_.push_back([=, this] { form_->setRowVisible(hint, !draft_.band()); });
    // bandAlone() is null while an item is selected, so the band's rows and the item's are not
    // shown together.
    addEditors(&Draft::bandAlone, &Draft::changeBand);
    addEditors(&Draft::item, &Draft::changeItem);
    // There is no horizontal scroll bar, so the form must fit beside the vertical one.
    setMinimumWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width());

    draft.onChange.add(this, [this] { refresh(); });
    refresh();
}

template <class Owner>
void Inspector::addEditors(const Owner* (Draft::*selected)() const,
                           void (Draft::*change)(const std::function<void(Owner&)>&,
                                                 const QString&)) {
    for (const Property<Owner>& property : propertiesOf<Owner>()) {
        // The functions keep a reference to the property, so the table from propertiesOf() must
        // outlive the inspector.
        const auto store = [=, this, &property](const QVariant& value) {
            // A refused or ineffective change fires no onChange; the guard still runs then, also
            // on a throw, and puts the stored value back in the editor.
            const auto showWhatHolds = qScopeGuard([this] { refresh(); });
            if ((draft_.*selected)())
                (draft_.*change)([&](Owner& owner) { property.set(owner, value); }, property.name);
        };
        const auto suggestions = suggestionsFor(property.name);
        const PropertyEditor editor = suggestions ? suggestingEditor(property, suggestions, store)
                                                  : editorFor(property, property.get({}), store);
        if (property.multiline)
            editor.widget->setFixedHeight(kTextEditorHeight);
        // The prefix tells the band's editors from the item's of the same name; editContent()
        // looks for BandName.
        if constexpr (std::is_same_v<Owner, Band>)
            editor.widget->setObjectName("Band" + property.name);
        leaveWheelToParent(editor.widget);
        form_->addRow(property.label, editor.widget);

        // With no owner the editor keeps its old value, but its row is hidden.
        refreshers_.push_back([=, this, &property] {
            const Owner* owner = (draft_.*selected)();
            if (owner)
                editor.show(property.get(*owner));
            form_->setRowVisible(editor.widget, owner && applies(property.name, *owner));
        });
    }
}

// The lists come as functions, so each is built from the catalog as it stands when called. An
// empty function means that the property gets a plain editor.
std::function<QStringList()> Inspector::suggestionsFor(const QString& property) {
    if (property == "DataSet")
        return [this] { return catalog_.dataSets(); };
    // The empty entry lets the user unbind the item. An item must be selected when this runs.
    if (property == "DataField")
        return [this] { return QStringList{""} + catalog_.fieldsOf(draft_.item()->dataSet); };
    if (property == "Condition")
        return [this] { return catalog_.qualifiedFields(); };
    if (property == "Format")
        return [] { return QStringList{"", kMoneyFormat, "#,##0", "#,##0.00", "dd/MM/yyyy"}; };
    if (property == "FontName")
        return [] { return QFontDatabase::families(); };
    return {};
}

void Inspector::refresh() {
    for (const auto& refreshOne : refreshers_)
        refreshOne();
}

void Inspector::editContent() {
    // The first editor not hidden wins. A bound text hides Text and Picture, so DataField gets the
    // focus; a band alone hides all three and leaves BandName. isHidden() looks at the row's own
    // state, even if the window is not shown yet.
    for (const char* name : {"Text", "Picture", "DataField", "BandName"})
        if (auto* editor = findChild<QWidget*>(name); !editor->isHidden()) {
            ensureWidgetVisible(editor);
            return editor->setFocus();
        }
}

}  // namespace pelvar::report

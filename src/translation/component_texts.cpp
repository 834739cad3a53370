/*
 * Turns the texts of widgets, actions and reports into slots, each with a copy of the current text
 * and a function that writes a new one. textsOf finds the kind of a component by casts and gathers
 * its slots, while componentsOf walks the object tree to list the components to ask about. The
 * copies stay as they were read, but the functions point at the live objects, so slots must be
 * used up before a component is deleted or its items are moved.
 */
#include "translation/component_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/report/report.h"
#include "platform/widgets/bound_choices.h"

namespace pelvar {
namespace {

// The getter runs at once. The setter is bound to the raw pointer and runs only when the slot is
// replaced.
template <class Object, class Getter, class Setter>
TextSlot slot(Object* object, Getter get, Setter set) {
    return {std::invoke(get, object), std::bind_front(set, object)};
}

std::optional<TextSlot> pageTitleOf(QWidget* page) {
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is two parents
    // above the page.
    const auto* stack = qobject_cast<QStackedWidget*>(page->parent());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parent()) : nullptr;
    const int index = tabs ? tabs->indexOf(page) : -1;
    if (index < 0)
        return {};
    // The tab is bound by position: adding or removing a tab before it would make the slot write
    // to another one.
    return TextSlot{tabs->tabText(index), std::bind_front(&QTabWidget::setTabText, tabs, index)};
}

std::optional<TextSlot> captionOf(QWidget* widget) {
    // A label that is also a FieldLink shows data, not a caption, so it goes on to the later
    // tests.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !dynamic_cast<FieldLink*>(label))
        return slot(label, &QLabel::text, &QLabel::setText);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return slot(button, &QAbstractButton::text, &QAbstractButton::setText);
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return slot(group, &QGroupBox::title, &QGroupBox::setTitle);
    return pageTitleOf(widget);
}

std::vector<TextSlot> itemsOf(QWidget* widget) {
    std::vector<TextSlot> items;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(
                {combo->itemText(i), std::bind_front(&QComboBox::setItemText, combo, i)});
    if (auto* list = qobject_cast<QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i)
            items.push_back(slot(list->item(i), &QListWidgetItem::text, &QListWidgetItem::setText));
    return items;
}

std::vector<TextSlot> memosOf(report::Report& report) {
    std::vector<TextSlot> memos;
    // The functions hold references into the design, so no band or item may be added or removed
    // while these slots are in use.
    for (report::Band& band : report.design.bands)
        for (report::Item& item : band.items)
            memos.push_back({item.text, [&item](const QString& text) { item.text = text; }});
    return memos;
}

}  // namespace

ComponentTexts textsOf(QObject* component) {
    if (auto* widget = qobject_cast<QWidget*>(component))
        return {captionOf(widget), slot(widget, &QWidget::toolTip, &QWidget::setToolTip),
                itemsOf(widget)};
    if (auto* action = qobject_cast<QAction*>(component)) {  // a menu's title is its action's text
        ComponentTexts texts{slot(action, &QAction::text, &QAction::setText)};
        // For the text "&Abrir..." Qt derives "Abrir" as both icon text and default tool tip. Such
        // a tip follows a new text by itself, and setting it would end that.
        if (action->toolTip() != action->iconText())  // or it only repeats the text
            texts.hint = slot(action, &QAction::toolTip, &QAction::setToolTip);
        return texts;
    }
    if (auto* report = dynamic_cast<report::Report*>(component))
        return {.memos = memosOf(*report)};
    return {};
}

QObjectList componentsOf(const QObject& owner) {
    QObjectList components;
    // A dialog is skipped with all that it holds. Other children come before their own
    // descendants, and the owner itself is not listed.
    for (QObject* child : owner.children())
        if (!qobject_cast<QDialog*>(child))
            components << child << componentsOf(*child);
    return components;
}

}  // namespace pelvar

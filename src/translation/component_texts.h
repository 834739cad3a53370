// Where each kind of component keeps the texts that can be translated.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

namespace pelvar {

struct TextSlot {
    QString text;
    std::function<void(const QString&)> replace;
};

struct ComponentTexts {
    std::optional<TextSlot> caption;
    std::optional<TextSlot> hint;
    std::vector<TextSlot> items;  // of a list
    std::vector<TextSlot> memos;  // of a report
};

ComponentTexts textsOf(QObject* component);

// What a form or a data module holds, at any depth, less the other forms that it has opened.
QObjectList componentsOf(const QObject& owner);

}  // namespace pelvar

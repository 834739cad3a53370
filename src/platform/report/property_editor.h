// The widget that edits one property, chosen by the kind of its value.
#pragma once

#include <QWidget>

#include "platform/report/properties.h"

namespace pelvar::report {

struct PropertyEditor {
    QWidget* widget;
    // Never counts as a change by the user.
    std::function<void(const QVariant&)> show;
};

using StoreValue = std::function<void(const QVariant&)>;

// The widget is named after the property. `sample` is any value of it.
PropertyEditor editorFor(const PropertyInfo& property, const QVariant& sample, StoreValue store);

// For a text that is usually one of a list.
PropertyEditor suggestingEditor(const PropertyInfo& property,
                                std::function<QStringList()> suggestions, StoreValue store);

}  // namespace pelvar::report

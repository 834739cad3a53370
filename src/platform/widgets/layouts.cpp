/*
 * Builds Qt layouts from lists of LayoutItem, so that a form can be written as nested calls. row
 * and column share box, while grid places its items by cell; both pass each list to pairLabels
 * once its items are placed. Widgets made without a parent get one when the finished layout is set
 * on a widget, as group and panel do.
 */
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

// Looks one level deep: a nested layout that begins with another layout or with empty space gives
// null, and the caption before it gets no buddy.
QWidget* firstWidgetOf(const LayoutItem& item) {
    if (item.layout && item.layout->count() > 0)
        return item.layout->itemAt(0)->widget();
    return item.widget;
}

void pairLabels(const LayoutItems& items) {
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        auto* caption = qobject_cast<QLabel*>(items[i].widget);
        QWidget* next = firstWidgetOf(items[i + 1]);
        // A buddy lets the caption's mnemonic work, so Alt+D on "&Desde" moves to the field.
        // Widgets that refuse focus, such as a second label, are passed over.
        if (caption && next && next->focusPolicy() != Qt::NoFocus)
            caption->setBuddy(next);
    }
}

template <class Box>
Box* box(const LayoutItems& items) {
    auto* layout = new Box;
    for (const LayoutItem& item : items) {
        if (item.widget)
            layout->addWidget(item.widget, item.share);
        else if (item.layout)
            layout->addLayout(item.layout, item.share);
        else
            layout->addStretch(item.share);
    }
    pairLabels(items);
    return layout;
}

}  // namespace

QHBoxLayout* row(const LayoutItems& items) {
    return box<QHBoxLayout>(items);
}

QVBoxLayout* column(const LayoutItems& items) {
    return box<QVBoxLayout>(items);
}

QGridLayout* grid(const std::vector<LayoutItems>& rows) {
    auto* layout = new QGridLayout;
    for (int y = 0; const LayoutItems& items : rows) {
        for (int x = 0; const LayoutItem& item : items) {
            if (item.widget)
                layout->addWidget(item.widget, y, x, 1, item.columns);
            else if (item.layout)
                layout->addLayout(item.layout, y, x, 1, item.columns);
            // Only a positive share is applied, so that a plain item in a later row does not reset
            // the stretch an earlier row gave the column.
            if (item.share > 0)
                layout->setColumnStretch(x, item.share);
            // An item spanning 2 columns at 0 puts the next one at 2. An empty item places nothing
            // but still takes up its columns.
            x += item.columns;
        }
        pairLabels(items);
        ++y;
    }
    return layout;
}

QLabel* label(const QString& name, const QString& text) {
    auto* result = named(name, new QLabel(text));
    result->setTextFormat(Qt::PlainText);
    return result;
}

QGroupBox* group(const QString& name, const QString& caption, QLayout* contents) {
    auto* result = named(name, new QGroupBox(caption));
    result->setLayout(contents);
    return result;
}

QWidget* panel(const QString& name, QLayout* contents) {
    auto* result = named(name, new QWidget);
    result->setLayout(contents);
    return result;
}

void setBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void setTabOrder(const QWidgetList& widgets) {
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace pelvar

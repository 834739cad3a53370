// Forms written as nested rows and columns that read like the window:
//
//     setLayout(column({grid({{"&Desde", from}, {"&Hasta", to}}), row({stretch, ok, cancel})}));
#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace pelvar {

// A widget, a nested layout, a caption, or empty space. A label serves the widget that follows it.
struct LayoutItem {
    constexpr LayoutItem() = default;
    LayoutItem(QWidget* widget) : widget(widget) {}
    LayoutItem(QLayout* layout) : layout(layout) {}
    LayoutItem(const char* caption) : widget(new QLabel(caption)) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int share = 0;    // of the spare room
    int columns = 1;  // of a grid
};

using LayoutItems = std::vector<LayoutItem>;

// The item takes spare room; in a grid, its column does.
constexpr LayoutItem grow(LayoutItem item, int share = 1) {
    item.share = share;
    return item;
}

constexpr LayoutItem span(LayoutItem item, int columns) {
    item.columns = columns;
    return item;
}

inline constexpr LayoutItem stretch = grow({});

QHBoxLayout* row(const LayoutItems& items);
QVBoxLayout* column(const LayoutItems& items);
QGridLayout* grid(const std::vector<LayoutItems>& rows);

// With no margin and next to no spacing, as an edit and its button stand.
template <class Layout>
Layout* tight(Layout* layout, int spacing = 1) {
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    return layout;
}

template <class Object>
Object* named(const QString& name, Object* object) {
    object->setObjectName(name);
    return object;
}

// Its text is never read as markup.
QLabel* label(const QString& name, const QString& text = {});
QGroupBox* group(const QString& name, const QString& caption, QLayout* contents);
QWidget* panel(const QString& name, QLayout* contents);

void setBold(QWidget* widget);
// Makes Tab visit the widgets in this order.
void setTabOrder(const QWidgetList& widgets);

}  // namespace pelvar

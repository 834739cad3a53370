// A report once it has run: pages of placed values, ready to be shown, printed or exported.
#pragma once

#include <memory>

#include "platform/report/template.h"

namespace pelvar::report {

// Kept small, since a long report has millions.
struct Cell {
    float left, top, width, height;  // from the corner of the paper
    const Style* style;
    Value value;    // bytes are a picture
    bool isDetail;  // it comes from a data band

    QRectF rect() const { return {left, top, width, height}; }
    QString text() const;
};

using Page = std::vector<Cell>;
// What the cells of a run point at.
using Styles = std::vector<std::unique_ptr<const Style>>;

// Where a group begins, as the preview's outline lists it: the groups within a group follow it, one
// level deeper.
struct OutlineEntry {
    QString title;
    int level = 0;
    int page = 0;   // from zero
    float top = 0;  // on the paper

    bool operator==(const OutlineEntry&) const = default;
};

struct Document {
    PageSetup setup;
    std::vector<Page> pages;  // at least one
    Styles styles;
    std::vector<OutlineEntry> outline;  // in the order of the pages
};

// The value as a style's format writes it; a picture has no text.
QString formatted(const Value& value, const QString& format);

}  // namespace pelvar::report

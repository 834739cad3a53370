// A report once it has run: pages of placed values, ready to be shown, printed or exported.
#pragma once

#include <QHash>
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

// The pages of a run. A long report has thousands, so each is kept in a few bytes a cell, as a
// page file keeps it, and is laid out as cells again whenever it is shown, printed or exported.
class Pages {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Page;

        Iterator() = default;
        Iterator(const Pages* pages, size_t page) : pages_(pages), page_(page) {}
        Page operator*() const { return (*pages_)[page_]; }
        Iterator& operator++() {
            ++page_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++page_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const Pages* pages_ = nullptr;
        size_t page_ = 0;
    };

    void push_back(const Page& page);
    size_t size() const { return pages_.size(); }
    bool empty() const { return pages_.empty(); }
    Page operator[](size_t page) const;
    Page front() const { return (*this)[0]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    // Where a cell stands but for its height on the page, and how it looks. A report's cells have
    // a few dozen of them, one for each column of each band.
    struct Shape {
        float left, width, height;
        const Style* style;
        bool isDetail;
    };

    quint32 shapeNumber(const Cell& cell);
    quint32 pictureNumber(const QByteArray& picture);

    std::vector<QByteArray> pages_;  // compressed
    std::vector<Shape> shapes_;
    QHash<QByteArray, quint32> shapeNumbers_;  // by the shape's bytes
    std::vector<QByteArray> pictures_;         // each once, so that the pages share it
    QHash<QByteArray, quint32> pictureNumbers_;
};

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
    Pages pages;  // at least one
    Styles styles;
    std::vector<OutlineEntry> outline;  // in the order of the pages
};

// The value as a style's format writes it; a picture has no text.
QString formatted(const Value& value, const QString& format);

}  // namespace pelvar::report

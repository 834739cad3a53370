// The pages of a document one under another. Only those in view are painted.
#pragma once

#include <QAbstractScrollArea>
#include <deque>
#include <optional>

#include "platform/core/event.h"
#include "platform/report/output/cell_painter.h"

namespace pelvar::report {

class PageView : public QAbstractScrollArea {
public:
    explicit PageView(Document document, QWidget* parent = nullptr);

    const Document& document() const { return document_; }
    void setDocument(Document document);

    // Pages count from zero.
    int pageCount() const { return int(document_.pages.size()); }
    int currentPage() const;
    void showPage(int page);
    // Brings that height of the page, in report units, to the top of the view.
    void showPlace(int page, double top);

    void setZoom(double zoom);
    double zoomForWidth() const;
    double zoomForPage() const;

    // Marks and shows the next cell that holds the text, going round at the end.
    bool findNext(const QString& text);

    Event<> onScroll;

private:
    struct Place {
        int page;
        int cell;
    };

    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // Laid out from its compact form once while it stays in view.
    const Page& cellsOf(int page) const;
    QSize pageSize() const;
    int pagePitch() const;
    void updateScrollBars();
    void mark(Place place);

    Document document_;
    CellPainter cells_;
    double zoom_ = 1;
    std::optional<Place> found_;
    mutable std::deque<std::pair<int, Page>> inView_;  // the pages last painted
};

}  // namespace pelvar::report

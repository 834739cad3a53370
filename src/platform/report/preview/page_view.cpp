/*
 * Shows the pages as a column in which each takes the same height, its pagePitch(), so that a
 * page's place follows from its number and the scroll bars alone hold the position. Painting,
 * searching and the current page are all worked out from those bars and zoom_. Whatever changes
 * the zoom, the document or the view's size must renew the bars' ranges before it sets a position.
 */
#include "platform/report/preview/page_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace pelvar::report {
namespace {

constexpr int kGap = 12;
constexpr int kScrollStep = 32;
const QColor kDesk(0x80, 0x86, 0x8d);
// The last number is the opacity: the marker is painted over the cell and its text must show
// through.
const QColor kMarker(0xff, 0xd5, 0x00, 0x70);

}  // namespace

PageView::PageView(Document document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(std::move(document)) {
    // A bar that came and went would change the width of the view, and with it the zoom that fits
    // the width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kScrollStep);
    horizontalScrollBar()->setSingleStep(kScrollStep);
}

void PageView::setDocument(Document document) {
    document_ = std::move(document);
    // The mark and the cached pages refer to the old document by number, so both go before
    // anything is painted.
    found_.reset();
    inView_.clear();
    updateScrollBars();
    showPage(0);
    // Moving the bar to 0 raises nothing if it is there already, yet the number of pages may have
    // changed.
    onScroll();
}

QSize PageView::pageSize() const {
    return (document_.setup.paper() * zoom_).toSize();
}

int PageView::pagePitch() const {
    return pageSize().height() + kGap;
}

int PageView::currentPage() const {
    // The current page is the one at the middle of the view, or half a page down when several fit.
    // With a pitch of 262 and a view 800 high the line is at 131, so page 0 is current at the top;
    // half the view, 400, would give page 1.
    const int reading = std::min(viewport()->height(), pagePitch()) / 2;
    return std::min((verticalScrollBar()->value() + reading) / pagePitch(), pageCount() - 1);
}

void PageView::showPage(int page) {
    verticalScrollBar()->setValue(std::clamp(page, 0, pageCount() - 1) * pagePitch());
}

void PageView::showPlace(int page, double top) {
    showPage(page);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(top * zoom_));
}

void PageView::setZoom(double zoom) {
    // Kept in pages, since pixels change with the zoom: 1518 at a pitch of 1012 is 1.5 pages,
    // which at a pitch of 2012 is 3018. The new range is set before the value, which it would
    // otherwise cut short.
    const double position = double(verticalScrollBar()->value()) / pagePitch();
    zoom_ = zoom;
    updateScrollBars();
    verticalScrollBar()->setValue(qRound(position * pagePitch()));
}

double PageView::zoomForWidth() const {
    return std::max(1, viewport()->width() - 2 * kGap) / document_.setup.paper().width();
}

double PageView::zoomForPage() const {
    return std::min(zoomForWidth(), std::max(1, viewport()->height() - 2 * kGap) /
                                        document_.setup.paper().height());
}

void PageView::updateScrollBars() {
    const QSize view = viewport()->size();
    // The last page can always be brought to the top, however small it is.
    const int lastPage = std::max(0, pagePitch() + kGap - view.height());
    // For 3 pages with a pitch of 1012 in a view 800 high, lastPage is 224 and the range ends at
    // 2248.
    verticalScrollBar()->setRange(0, (pageCount() - 1) * pagePitch() + lastPage);
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, pageSize().width() + 2 * kGap - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    viewport()->update();
}

bool PageView::findNext(const QString& text) {
    // Goes on after the last mark; without one, -1 makes the current page start at its first cell.
    const Place from = found_.value_or(Place{currentPage(), -1});
    // One step more than there are pages, so that the starting page is seen again from its first
    // cell, up to and including the old mark.
    for (int step = 0; step <= pageCount(); ++step) {
        const int page = (from.page + step) % pageCount();
        const Page& cells = document_.pages[page];
        for (int cell = step == 0 ? from.cell + 1 : 0; cell < std::ssize(cells); ++cell)
            if (cells[cell].text().contains(text, Qt::CaseInsensitive)) {
                mark({page, cell});
                return true;
            }
    }
    found_.reset();
    viewport()->update();
    return false;
}

void PageView::mark(Place place) {
    found_ = place;
    const QPointF centre = document_.pages[place.page][place.cell].rect().center() * zoom_;
    horizontalScrollBar()->setValue(qRound(centre.x()) - viewport()->width() / 2);
    // Centres the cell, but never scrolls above the top of its page.
    verticalScrollBar()->setValue(place.page * pagePitch() +
                                  std::max(0, qRound(centre.y()) - viewport()->height() / 2));
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), kDesk);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    const int top = verticalScrollBar()->value();
    const int left = std::max(kGap, (viewport()->width() - pageSize().width()) / 2) -
                     horizontalScrollBar()->value();
    const int last = std::min(pageCount() - 1, (top + viewport()->height()) / pagePitch());
    for (int page = top / pagePitch(); page <= last; ++page) {
        painter.save();
        painter.translate(left, kGap + page * pagePitch() - top);
        painter.fillRect(QRect({}, pageSize()), Qt::white);
        painter.setClipRect(QRect({}, pageSize()));
        painter.scale(zoom_, zoom_);
        const Page& cells = cellsOf(page);
        cells_.paint(painter, cells);
        if (found_ && found_->page == page)
            painter.fillRect(cells[found_->cell].rect(), kMarker);
        painter.restore();
    }
}

const Page& PageView::cellsOf(int page) const {
    constexpr size_t kPagesInView = 4;  // a view at its smallest zoom shows about as many
    for (const auto& [number, cells] : inView_)
        if (number == page)
            return cells;
    if (inView_.size() == kPagesInView)
        inView_.pop_front();
    // A deque keeps references to its other elements valid when one is added or dropped at the
    // ends.
    return inView_.emplace_back(page, document_.pages[page]).second;
}

void PageView::resizeEvent(QResizeEvent*) {
    updateScrollBars();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        showPage(event->key() == Qt::Key_Home ? 0 : pageCount() - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    onScroll();
}

}  // namespace pelvar::report

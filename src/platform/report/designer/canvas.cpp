/*
 * Paints the bands of a draft as a stack and turns mouse and key events into changes of that
 * draft. Painting, hit testing and dragging share placeOf, which turns band and item positions
 * into widget coordinates. A press selects and may start a drag, moves alter only the drag's
 * outline, and the release writes the result to the draft. The draft's onChange then brings the
 * canvas up to date through fitToDesign.
 */
#include "platform/report/designer/canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/core/error.h"
#include "platform/report/properties.h"

namespace pelvar::report {
namespace {

constexpr double kMargin = 10;
constexpr double kCaptionHeight = 20;
// The reach of a grip to either side of an edge, so a painted grip is 6 wide.
constexpr double kGrip = 3;
// Both the least size an edge can be pulled to and the distance at which a press turns into a
// move.
constexpr double kSmallest = 4;
const QColor kAccent(0x1d, 0x72, 0xc2);
const QColor kCaptionFill(0xdd, 0xe3, 0xea);

// Rounds to an even number, halves away from zero: 5.2 gives 6, and a key step of -1 gives -2.
double snapped(double position) {
    return std::round(position / 2) * 2;
}

// Snaps the distance and not the position, so an item at an odd place keeps its odd offset. A
// pulled edge stops kSmallest short of the opposite one, which stays put: with left 10 and right
// 50, pulling the left edge by 60 leaves it at 46.
QRectF dragged(QRectF rect, Qt::Edges edges, QPointF by) {
    by = {snapped(by.x()), snapped(by.y())};
    if (!edges)
        return rect.translated(by);
    if (edges & Qt::LeftEdge)
        rect.setLeft(std::min(rect.left() + by.x(), rect.right() - kSmallest));
    if (edges & Qt::RightEdge)
        rect.setWidth(std::max(rect.width() + by.x(), kSmallest));
    if (edges & Qt::TopEdge)
        rect.setTop(std::min(rect.top() + by.y(), rect.bottom() - kSmallest));
    if (edges & Qt::BottomEdge)
        rect.setHeight(std::max(rect.height() + by.y(), kSmallest));
    return rect;
}

Qt::CursorShape cursorFor(Qt::Edges edges) {
    const bool across = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Equal flags mean top left, or neither of the two and so bottom right; both corners lie on
    // the same diagonal.
    if (across && upright)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor
                                                                           : Qt::SizeBDiagCursor;
    return across ? Qt::SizeHorCursor : upright ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

Value sampleOf(const Item& item) {
    if (!item.dataField.isEmpty())
        return '[' + item.dataField + ']';
    return item.kind == ItemKind::Picture ? Value::fromBytes(item.picture) : item.text;
}

}  // namespace

Canvas::Canvas(Draft& draft, QWidget* parent) : QWidget(parent), draft_(draft) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    draft.onChange.add(this, [this] { fitToDesign(); });
    fitToDesign();
}

void Canvas::fitToDesign() {
    const int bands = int(draft_.design().bands.size());
    // With no bands there is no last one to place, and placeOf needs a valid band index.
    setMinimumSize(qRound(draft_.design().page.printArea().width() + 2 * kMargin),
                   qRound((bands > 0 ? placeOf({bands - 1}).bottom() : 0) + kMargin));
    update();
}

// Adds up the heights and captions of the bands above. With heights 30 and 50, the second band's
// body starts at 10 + 20 + 30 + 20 = 80. A negative item stands for the band itself.
QRectF Canvas::placeOf(Selection object) const {
    const Template& design = draft_.design();
    QPointF corner(kMargin, kMargin + kCaptionHeight);
    for (int above = 0; above < object.band; ++above)
        corner.ry() += design.bands[above].height + kCaptionHeight;
    const Band& band = design.bands[object.band];
    return object.item < 0 ? QRectF(corner, QSizeF(design.page.printArea().width(), band.height))
                           : band.items[object.item].rect().translated(corner);
}

// A caption belongs to the band below it: with heights 30 and 50, a y of 65 is in the second band,
// whose caption starts at 60. Points above the first band count as in it, points below the last as
// in the last, and without bands the result is -1.
int Canvas::bandAt(double y) const {
    int band = int(draft_.design().bands.size()) - 1;
    while (band > 0 && y < placeOf({band}).top() - kCaptionHeight)
        --band;
    return band;
}

Selection Canvas::objectAt(QPointF point) const {
    Selection object{bandAt(point.y())};
    if (object.band < 0 || point.y() > placeOf(object).bottom())
        return {};
    // Goes from the last item back, since later items are painted over earlier ones. If none is
    // hit the index ends at -1, which selects the band.
    object.item = int(draft_.design().bands[object.band].items.size()) - 1;
    while (object.item >= 0 && !placeOf(object).contains(point))
        --object.item;
    return object;
}

Qt::Edges Canvas::edgesAt(QPointF point) const {
    if (!draft_.band())
        return {};
    const QRectF rect = placeOf(draft_.selection());
    if (!rect.adjusted(-kGrip, -kGrip, kGrip, kGrip).contains(point))
        return {};
    Qt::Edges edges;
    edges.setFlag(Qt::BottomEdge, point.y() >= rect.bottom() - kGrip);
    if (draft_.item()) {
        // Bottom wins over top, and right over left below, because the grips of a small item
        // overlap and opposite edges must not be pulled together.
        edges.setFlag(Qt::TopEdge, !edges && point.y() <= rect.top() + kGrip);
        edges.setFlag(Qt::RightEdge, point.x() >= rect.right() - kGrip);
        edges.setFlag(Qt::LeftEdge, !(edges & Qt::RightEdge) && point.x() <= rect.left() + kGrip);
    }
    return edges;
}

bool Canvas::event(QEvent* event) {
    bool taken = true;
    guarded([&] {
        // Called only in the mouse cases, where the cast holds.
        const auto point = [&] { return static_cast<QMouseEvent*>(event)->position(); };
        switch (event->type()) {
        case QEvent::MouseButtonPress: return press(point());
        case QEvent::MouseMove: return move(point());
        case QEvent::MouseButtonRelease: return release();
        case QEvent::MouseButtonDblClick: return onEditRequest();
        case QEvent::KeyPress: taken = pressKey(*static_cast<QKeyEvent*>(event)); return;
        default: taken = false;
        }
    });
    // Whatever is not taken, painting included, goes on to QWidget, which calls paintEvent.
    return taken || QWidget::event(event);
}

void Canvas::press(QPointF point) {
    // The edges of the current selection come first, so that pulling one does not select another
    // object under the pointer. A band pressed elsewhere than on its lower edge starts no drag.
    const Qt::Edges edges = edgesAt(point);
    draft_.select(edges ? draft_.selection() : objectAt(point));
    if (draft_.item() || edges)
        drag_ = Drag{point, placeOf(draft_.selection()), edges};
}

void Canvas::move(QPointF point) {
    if (!drag_)
        return setCursor(cursorFor(edgesAt(point)));
    // Measured from the press and applied to the rectangle of that moment, so rounding does not
    // add up from move to move.
    const QPointF by = point - drag_->start;
    // Once there is an outline the distance no longer counts, so an item can be brought back close
    // to its start.
    if (drag_->outline || drag_->edges || by.manhattanLength() >= kSmallest)  // more than a click
        drag_->outline = dragged(drag_->rect, drag_->edges, by);
    update();
}

void Canvas::release() {
    // The drag ends before the draft changes, so a repaint shows the object's new place and not
    // the old outline.
    const std::optional<Drag> drag = std::exchange(drag_, {});
    update();
    if (!drag || !drag->outline || !draft_.band())
        return;
    if (!draft_.item())
        return draft_.changeBand([&](Band& band) {
            // A band cannot be made shorter than its lowest item: pulled to 20 with an item ending
            // at 35, it gets 35.
            band.height = drag->outline->height();
            for (const Item& item : band.items)
                band.height = std::max(band.height, item.rect().bottom());
        });
    // A resized item stays in its band, while a moved one goes to the band under its top edge.
    // With bands of 30 and 50, a top of 58 counts as 61, in the second caption; relative to that
    // band it is -22, which placeSelectedItem raises to 0.
    const int band = drag->edges ? draft_.selection().band : bandAt(drag->outline->top() + kGrip);
    placeSelectedItem(band, drag->outline->translated(-placeOf({band}).topLeft()));
}

void Canvas::placeSelectedItem(int band, QRectF rect, const QString& topic) {
    const double room = draft_.design().page.printArea().width() - rect.width();
    // The outer max comes last, so an item wider than the print area, with negative room, starts
    // at 0.
    rect.moveTo(std::max(0.0, std::min(rect.left(), room)), std::max(0.0, rect.top()));
    draft_.placeItem(band, rect, topic);
}

// Arrows go from object to object; with Ctrl they move the item, and with Shift they resize it.
bool Canvas::pressKey(const QKeyEvent& key) {
    const QPoint by((key.key() == Qt::Key_Right) - (key.key() == Qt::Key_Left),
                    (key.key() == Qt::Key_Down) - (key.key() == Qt::Key_Up));
    // Shift wins when Ctrl is down too. With a band selected neither matters, and the arrows
    // select.
    const bool resizes = key.modifiers() & Qt::ShiftModifier;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        onEditRequest();
    else if (by.isNull())
        return false;
    else if (draft_.item() && (resizes || key.modifiers() & Qt::ControlModifier))
        placeSelectedItem(draft_.selection().band,
                          dragged(draft_.item()->rect(),
                                  resizes ? Qt::RightEdge | Qt::BottomEdge : Qt::Edges(), by),
                          "keys");
    else
        selectNeighbour(by.x() + by.y());
    return true;
}

void Canvas::selectNeighbour(int step) {
    std::vector<Selection> objects;
    for (int band = 0; band < std::ssize(draft_.design().bands); ++band)
        for (int item = -1; item < std::ssize(draft_.design().bands[band].items); ++item)
            objects.push_back({band, item});
    const auto at = std::ranges::find(objects, draft_.selection()) - objects.begin();
    // Wraps round at both ends: from the first of 5 objects, a step of -1 gives (0 - 1 + 5) % 5 =
    // 4. With nothing selected, the first object is taken.
    if (const auto count = std::ssize(objects); count > 0)
        draft_.select(objects[at == count ? 0 : (at + step + count) % count]);
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int band = 0; band < std::ssize(draft_.design().bands); ++band)
        paintBand(painter, band);
    // Painted last, so that an outline dragged across bands stays on top.
    paintSelection(painter);
}

void Canvas::paintBand(QPainter& painter, int index) {
    const Band& band = draft_.design().bands[index];
    const QRectF body = placeOf({index});
    const QRectF caption(body.left(), body.top() - kCaptionHeight, body.width(), kCaptionHeight);
    const bool selected = draft_.selection().band == index;
    painter.fillRect(body, Qt::white);
    painter.fillRect(caption, selected ? kAccent : kCaptionFill);
    painter.setPen(selected ? Qt::white : Qt::black);
    const QRectF words = caption.adjusted(6, 0, -6, 0);
    painter.drawText(words, Qt::AlignVCenter, bandKindNames()[int(band.kind)] + ": " + band.name);
    painter.drawText(words, Qt::AlignVCenter | Qt::AlignRight,
                     band.kind == BandKind::Data ? band.dataSet : band.condition);

    // Each cell points to its item in the draft, so the design must not change until they are
    // painted.
    std::vector<Cell> cells;
    for (const Item& item : band.items) {
        const QRectF box = item.rect().translated(body.topLeft());
        cells.push_back({float(box.left()), float(box.top()), float(box.width()),
                         float(box.height()), &item, sampleOf(item)});
    }
    cells_.paint(painter, cells);
    painter.setPen(QPen(Qt::gray, 0, Qt::DotLine));
    for (const Cell& cell : cells)
        painter.drawRect(cell.rect());
}

void Canvas::paintSelection(QPainter& painter) const {
    if (!draft_.band())
        return;
    const QRectF rect = drag_ && drag_->outline ? *drag_->outline : placeOf(draft_.selection());
    painter.setPen(kAccent);
    painter.drawRect(rect);
    const auto grip = [&](QPointF at) {
        painter.fillRect(QRectF(at.x() - kGrip, at.y() - kGrip, 2 * kGrip, 2 * kGrip), kAccent);
    };
    // A band gets one grip, as only its lower edge can be pulled.
    if (!draft_.item())
        return grip({rect.center().x(), rect.bottom()});
    for (const QPointF at :
         {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()})
        grip(at);
}

}  // namespace pelvar::report

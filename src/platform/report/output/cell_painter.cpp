/*
 * Paints cells in two passes: fills, pictures and frames in report units, then all texts in the
 * magnified units of ShapedText. Frames gather in one path that is stroked once, after the last
 * fill. Glyphs come from the shaper's cache and pictures from a hash by their bytes, so what
 * repeats in a document is prepared less often.
 */
#include "platform/report/output/cell_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace pelvar::report {
namespace {

void addFrame(QPainterPath& frames, const Cell& cell) {
    const QRectF box = cell.rect();
    const auto addSide = [&](bool wanted, QPointF from, QPointF to) {
        if (!wanted)
            return;
        // The sides run clockwise, each from where the one before ended, so a full frame is one
        // line with joined corners. A missing side leaves a gap, and the next one starts anew.
        if (frames.isEmpty() || frames.currentPosition() != from)
            frames.moveTo(from);
        frames.lineTo(to);
    };
    addSide(cell.style->frameTop, box.topLeft(), box.topRight());
    addSide(cell.style->frameRight, box.topRight(), box.bottomRight());
    addSide(cell.style->frameBottom, box.bottomRight(), box.bottomLeft());
    addSide(cell.style->frameLeft, box.bottomLeft(), box.topLeft());
}

// The share of the spare room that goes before the text.
double leadOf(HAlign align) {
    return align == HAlign::Center ? 0.5 : align == HAlign::Right ? 1 : 0;
}

double leadOf(VAlign align) {
    return align == VAlign::Center ? 0.5 : align == VAlign::Bottom ? 1 : 0;
}

}  // namespace

// In layers, so that the painter's state seldom changes: that is most of the cost of a PDF.
void CellPainter::paint(QPainter& painter, std::span<const Cell> cells) {
    QPainterPath frames;
    for (const Cell& cell : cells) {
        if (cell.style->fill.alpha() > 0)
            painter.fillRect(cell.rect(), cell.style->fill);
        if (cell.value.kind() == Value::Kind::Bytes)
            paintPicture(painter, cell);
        addFrame(frames, cell);
    }
    // Stroked after the loop, since the fill of a neighbouring cell would otherwise cover half of
    // a shared edge.
    painter.strokePath(frames, QPen(QColor(0x50, 0x50, 0x50), 0.6));

    painter.save();
    painter.scale(1 / ShapedText::kMagnification, 1 / ShapedText::kMagnification);
    for (const Cell& cell : cells)
        paintText(painter, cell);
    painter.restore();
}

void CellPainter::paintText(QPainter& painter, const Cell& cell) {
    const Style& style = *cell.style;
    const QRectF box = cell.rect().adjusted(ShapedText::kPadding, 0, -ShapedText::kPadding, 0);
    if (cell.value.isNull() || box.width() <= 0)
        return;
    if (painter.pen().color() != style.color)
        painter.setPen(style.color);

    // The reference points into the shaper's cache and holds only until the next call of shape.
    const ShapedText& shaped = shaper_.shape(cell);
    // The shaped height includes the padding, half of which goes above the text. A text taller
    // than its cell starts at the top whatever its alignment.
    const double top = box.top() + ShapedText::kPadding / 2 +
                       std::max(0.0, box.height() - shaped.height) * leadOf(style.vAlign);
    for (const ShapedText::Line& line : shaped.lines) {
        // The first line is drawn even when the cell is too low for it; a later one only when it
        // fits whole.
        if (&line != &shaped.lines.front() && line.bottom > box.height())
            break;
        const double spare = box.width() - line.width;
        QPointF origin(box.left() + std::max(0.0, spare) * leadOf(style.hAlign), top);
        origin *= ShapedText::kMagnification;

        // A figure that is cut off would read as another figure.
        const bool narrowed = spare < 0;
        if (narrowed) {
            painter.save();
            // Moving to the line's start and drawing from zero makes the squeeze leave that start
            // in place. A line of 50 units in a box of 40 is scaled to 0.8 of its width.
            painter.translate(std::exchange(origin, {}));
            painter.scale(box.width() / line.width, 1);
        }
        for (const QGlyphRun& glyphs : line.glyphs)
            painter.drawGlyphRun(origin, glyphs);
        if (narrowed)
            painter.restore();
    }
}

void CellPainter::paintPicture(QPainter& painter, const Cell& cell) {
    const QByteArray bytes = cell.value.toBytes();
    auto picture = pictures_.constFind(bytes);
    // Bytes that cannot be decoded are kept as a null image, so they are tried only once.
    if (picture == pictures_.cend())
        picture = pictures_.insert(bytes, QImage::fromData(bytes));
    if (picture->isNull())
        return;
    // A picture of 200 by 100 in a cell of 50 by 50 becomes 50 by 25, with 12.5 free above and
    // below.
    QRectF target({}, QSizeF(picture->size()).scaled(cell.rect().size(), Qt::KeepAspectRatio));
    target.moveCenter(cell.rect().center());
    painter.drawImage(target, *picture);
}

}  // namespace pelvar::report

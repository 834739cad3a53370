// The bands of a draft, one under another, where objects are selected, moved and resized with the
// mouse or the keyboard.
#pragma once

#include <QWidget>
#include <optional>

#include "platform/report/designer/draft.h"
#include "platform/report/output/cell_painter.h"

namespace pelvar::report {

class Canvas : public QWidget {
public:
    explicit Canvas(Draft& draft, QWidget* parent = nullptr);

    // Where a band, without its caption, or an item is shown.
    QRectF placeOf(Selection object) const;

    // A double click or Enter.
    Event<> onEditRequest;

private:
    struct Drag {
        QPointF start;
        QRectF rect;      // as it was then
        Qt::Edges edges;  // those being pulled; none moves the whole item
        std::optional<QRectF> outline;
    };

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void paintBand(QPainter& painter, int index);
    void paintSelection(QPainter& painter) const;

    void press(QPointF point);
    void move(QPointF point);
    void release();
    bool pressKey(const QKeyEvent& key);
    void selectNeighbour(int step);

    int bandAt(double y) const;
    Selection objectAt(QPointF point) const;
    Qt::Edges edgesAt(QPointF point) const;
    void placeSelectedItem(int band, QRectF rect, const QString& topic = {});
    void fitToDesign();

    Draft& draft_;
    CellPainter cells_;
    std::optional<Drag> drag_;
};

}  // namespace pelvar::report

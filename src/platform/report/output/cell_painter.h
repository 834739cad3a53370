// Draws cells on any paint device, with a painter that is scaled to report units.
#pragma once

#include <QImage>
#include <span>

#include "platform/report/document.h"
#include "platform/report/output/text_shaper.h"

namespace pelvar::report {

// Keep one for a whole document: it remembers shaped texts and decoded pictures.
class CellPainter {
public:
    void paint(QPainter& painter, std::span<const Cell> cells);

private:
    void paintText(QPainter& painter, const Cell& cell);
    void paintPicture(QPainter& painter, const Cell& cell);

    TextShaper shaper_;
    QHash<QByteArray, QImage> pictures_;
};

}  // namespace pelvar::report

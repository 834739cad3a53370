#include "controls/data_grid.h"

namespace pelvar {
namespace {

// A column given one of these keeps it in every row.
constexpr QColor kKeptColors[] = {kFixedColumnColor, QColor(191, 205, 219), QColor(200, 200, 200),
                                  QColor(128, 128, 128)};

}  // namespace

TPelvarDBgrid::TPelvarDBgrid(const QString& name, DataSource* source) : DbGrid(name, source) {
    EstablecerColores(false, 'G');
}

void TPelvarDBgrid::EstablecerColores(bool pBoDefault, char pChItem, const QColor& pColor) {
    switch (pChItem) {
    case 'A': ColorFilaA = pColor; break;
    case 'B': ColorFilaB = pColor; break;
    case 'F': ColorFoco = pColor; break;
    case 'G':
        ColorFilaA = pBoDefault ? kInfoBackground : QColor(Qt::white);
        ColorFilaB = kInfoBackground;
        if (!pBoDefault)
            ColorFoco = palette().highlight().color();
    }
    viewport()->update();
}

DbGrid::CellColors TPelvarDBgrid::cellColors(int row, const GridColumn& column,
                                             bool currentRow) const {
    // The row colours are light whatever the desktop's theme, so their text is black.
    if (std::ranges::count(kKeptColors, column.color) > 0)
        return {column.color, Qt::black};
    if (currentRow)
        return {ColorFoco, palette().highlightedText().color()};
    return {row % 2 == 0 ? ColorFilaA : ColorFilaB, Qt::black};
}

}  // namespace pelvar

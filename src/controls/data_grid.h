// The data grid of every form: rows in two alternating colours, and the current row in a third.
#pragma once

#include "platform/widgets/db_grid.h"

namespace pelvar {

// The suite's light yellow of tool tips and editable cells, and its grey of fixed ones.
inline constexpr QColor kInfoBackground(255, 255, 225);
inline constexpr QColor kFixedColumnColor(0xE9, 0xE9, 0xE9);

class TPelvarDBgrid : public DbGrid {
public:
    TPelvarDBgrid(const QString& name, DataSource* source);

    QColor ColorFilaA;  // of the odd rows, counted from 1
    QColor ColorFilaB;
    QColor ColorFoco;

    // Item 'A', 'B' or 'F' takes the colour. 'G' switches the row colours off with `pBoDefault`,
    // and without it restores all three.
    void EstablecerColores(bool pBoDefault, char pChItem, const QColor& pColor = {});

protected:
    CellColors cellColors(int row, const GridColumn& column, bool currentRow) const override;
};

}  // namespace pelvar

// The pop-up menu of the master form's grid: its colours, and a way to each of its columns.
#pragma once

#include <QMenu>

#include "controls/data_grid.h"

namespace pelvar {

class GridMenu : public QMenu {
public:
    explicit GridMenu(TPelvarDBgrid* grid);

    // When the colours were changed, asks whether to keep them in the suite's settings file.
    void offerToSaveColors();

private:
    void CustomColor(char item, const QColor& current);
    void setColors(bool switchOff, char item, const QColor& color = {});
    void GuardarColoresGrilla() const;
    void listColumns();

    TPelvarDBgrid* grid_;
    qsizetype fixedEntries_;
    bool gBoColoresCambiados = false;
};

}  // namespace pelvar

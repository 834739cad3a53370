// The dialog of a group update, where the user types new values for some fields.
#pragma once

#include <QDialog>
#include <QTableWidget>

#include "framework/group/selection.h"

namespace pelvar {

class TFrmGnUpdate : public QDialog {
public:
    TFrmGnUpdate(QWidget* parent, const HxClientDataSet& rows);

    // Both give nothing when the user declines. For the update row by row, a value of blanks
    // clears its field; a single statement leaves it out, and takes no field of an unknown type.
    std::vector<Assignment> FboGn_EstructurarCambios() { return ask(false); }
    std::vector<Assignment> FboGn_EstructurarUpdate() { return ask(true); }

private:
    std::vector<Assignment> ask(bool oneStatement);
    void SpeedButton1Click();
    void EdtCamposChange(const QString& text);

    std::vector<const Field*> fields_;
    QTableWidget* StrngGrdUpdate;
    bool oneStatement_ = false;
    std::vector<Assignment> changes_;
};

}  // namespace pelvar

// The dialog in which the user picks the fields of an export and their order.
#pragma once

#include <QDialog>

#include "controls/field_picker.h"

namespace pelvar {

class TFrmExcelex : public QDialog {
public:
    explicit TFrmExcelex(QWidget* owner);

    // Each shows the dialog and, when it is accepted, exports: to Excel, and to Access.
    void PStGn_CamposExp(DataSet& rows, const QString& userType);
    void AccessExport(DataSet& rows, const QString& userType);

private:
    bool choose(const DataSet& rows, const QString& userType, bool calculatedToo);

    FieldPicker* picker_;
};

}  // namespace pelvar

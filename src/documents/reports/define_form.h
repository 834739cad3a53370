// The form in which a user makes a list report out of the screen's fields, and stores it.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "controls/field_picker.h"
#include "documents/reports/user_report.h"

namespace pelvar {

class TFrmUDRepor : public QDialog {
public:
    TFrmUDRepor(Session& session, const DataSet& screenRows, const QString& formTitle,
                QWidget* parent);

    bool CreoReporte() const { return gBoCreoReporte; }

private:
    void CargarCampos(const DataSet& screenRows);
    void generate();
    void save();
    void setGenerated(bool generated);

    Session& session_;
    QString gStTituloForma;
    bool gBoCreoReporte = false;
    UserReport frxRptDesign;

    QLineEdit* EdtNomRepo;
    FieldPicker* picker_;
    QPushButton *BitBtnPreview, *BitBtnDiseno, *BitBtnGuardar;
};

}  // namespace pelvar

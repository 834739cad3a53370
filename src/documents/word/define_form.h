// The form in which a user picks the fields of a Word merge, writes its files and stores it.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "controls/field_picker.h"
#include "data/session.h"
#include "documents/word/file_choice.h"
#include "documents/word/merge_definitions.h"

namespace pelvar {

class TFrmCrearWord : public QDialog {
public:
    // The proposed file names end in the component name of the screen.
    TFrmCrearWord(Session& session, DataSet& screenRows, QWidget* screen);

private:
    void CargarCampos();
    void proposeNames(const QString& gStForma);
    void BitBtn5Click();
    void BitBtnCrearPClick();
    void GuardarReporte();
    void setGenerated(bool generated);
    Merge chosenMerge() const;

    Session& session_;
    DataSet& gQrPrinc;

    QLineEdit* EdtNomRepo;
    FieldPicker* picker_;
    FileChoice *dataFile_, *template_;
    QPushButton *BitBtnCrearP, *BitBtnGuardar;
};

}  // namespace pelvar

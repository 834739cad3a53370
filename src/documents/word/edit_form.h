// The form in which a user renames a Word merge, or tells it where its files now are.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "documents/word/file_choice.h"
#include "documents/word/merge_definitions.h"

namespace pelvar {

class TFrmEditarWord : public QDialog {
public:
    TFrmEditarWord(Session& session, QWidget* parent);

private:
    // Of the selected entry.
    std::optional<int> number() const;
    void VxLCClick();
    void BitBtnAceptarClick();
    void store(int number);

    MergeDefinitions CdsCWord;
    TQvListCodigo* VxLC;
    QLineEdit* EdtNomRepo;
    FileChoice *dataFile_, *template_;
    QPushButton* BitBtnAceptar;
};

}  // namespace pelvar

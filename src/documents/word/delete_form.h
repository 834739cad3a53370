// The form in which a user picks the Word merges to delete.
#pragma once

#include <QDialog>

#include "documents/word/merge_definitions.h"

namespace pelvar {

class TFrmEliminarWord : public QDialog {
public:
    TFrmEliminarWord(const MergeDefinitions& definitions, QWidget* parent);

    // Whether the user has confirmed the deletion of those selected.
    bool EliminoPlantilla() const { return gBoEliminoPlantilla; }
    QStringList selectedNumbers() const { return VxLC->selectedCodes(); }

private:
    void BitBtn1Click();

    TQvListCodigo* VxLC;
    bool gBoEliminoPlantilla = false;
};

}  // namespace pelvar

// Two lists between which the user moves fields, to say which ones he wants and in what order.
#pragma once

#include "controls/code_lists.h"

namespace pelvar {

class FieldPicker : public QWidget {
public:
    // By default those of the Word merge and the user reports.
    struct Names {
        const char* availableCaption = "Campos Disponibles";
        const char* chosenCaption = "Campos Seleccionados";
        const char* available = "VxLCDisp";
        const char* chosen = "VxLCSele";
        const char* chooseSome = "SpeedButton1";
        const char* chooseAll = "SpeedButton2";
        const char* returnSome = "SpeedButton3";
        const char* returnAll = "SpeedButton4";
    };

    FieldPicker() : FieldPicker(Names{}) {}
    explicit FieldPicker(const Names& names);

    // Empties both lists, and makes available the fields that it accepts, by their labels.
    void offer(const DataSet& dataSet, const std::function<bool(const Field&)>& accepts);
    QStringList chosenFields() const { return chosen_->Codigos(); }
    QStringList chosenTitles() const;
    // They do not become available again.
    void forgetChosen() { chosen_->clear(); }

    // A field that it refuses leaves the chosen list without going back to the other.
    std::function<bool(const QString& fieldName)> mayReturn;

private:
    void move(TQvListCodigo* from, bool all);

    TQvListCodigo* available_;
    TQvListCodigo* chosen_;
};

// ACT_USUA, ACT_HORA or ACT_ESTA.
bool isAuditField(const Field& field);
// Whether a Word merge or a user report may hold the field.
bool isOfferedToDocuments(const Field& field, bool auditor);

}  // namespace pelvar

// The button that opens the notes of a screen, or of the value of one of its fields, and whose
// picture tells whether there are any.
#pragma once

#include "notes/note_binding.h"
#include "platform/widgets/buttons.h"

namespace pelvar {

class TVxNotas : public SpeedButton {
public:
    explicit TVxNotas(const QString& name, QString campo = {});

    const QString Campo;  // empty for the screen as a whole
    QString TituloForma;
    QString Forma;
    QString Usuario;
    bool ownNotesOnly = false;  // the user's, an auditor's
    HxDCOMConnection* Servidor = nullptr;

    void setDataSet(DataSet* dataSet);

    // Whether the screen as a whole has notes.
    bool ExistenNotas() const;
    void showGlyph(bool notesExist);

private:
    void Click();
    void followRow();
    void showEvent(QShowEvent* event) override;
    NoteBinding binding() const;

    QPointer<DataSet> dataSet_;
    const QIcon withNotes_;
    const QIcon withoutNotes_;
};

}  // namespace pelvar

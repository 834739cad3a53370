// The modal form that lists, edits and deletes notes. One is made for each use.
#pragma once

#include <QDialog>

#include "notes/note_set.h"
#include "platform/dataset/data_source.h"

namespace pelvar {

class DbComboBox;
class FilesPage;
class TVxNavegador;

class TFrmNotas : public QDialog {
public:
    TFrmNotas(QWidget* owner, HxDCOMConnection& connection, NoteBinding binding,
              QString screenTitle = {});
    ~TFrmNotas() override;

    // All the notes that the user sees for the binding.
    void PGenerarNotas(const QString& pTituloCampo);
    // One of his own notes.
    void PGenerarNotaUnica(const QString& pTituloCampo, int pRmtNota);
    // Any note of the screen. "S" when it was saved or deleted, else "N".
    QString PVerNota(int pInRmtNota);

private:
    void design();
    QLayout* notePage();
    QWidget* alertGroup();
    QWidget* hiddenButtons();
    QLayout* statusBar() const;

    QString caption(const QString& screen, const QString& fieldTitle) const;
    void showNotes(const NoteFilter& filter, const QString& caption);
    void listUsers();
    void offerWhatTheUserMay();
    void confirmDelete();
    void deleteBareNote();
    void print();
    void keyPressEvent(QKeyEvent* event) override;

    const QString FTituloForma;
    NoteSet notes_;
    DataSource source_{"DtsGnNotas", &notes_};
    TVxNavegador* const DBNvgNotas;
    DbComboBox* const alternateUser_;
    FilesPage* files_ = nullptr;
    bool gBoModificado = false;
};

}  // namespace pelvar

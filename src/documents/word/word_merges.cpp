/*
 * Runs the menu actions for merges: each opens its form or, for run, writes the data and opens the
 * template. Every action works inside during, which puts the stage that failed in front of the
 * error text. Definitions are opened afresh from the session for each action, so nothing is kept
 * between them.
 */
#include "documents/word/word_merges.h"

#include <QFileInfo>

#include "documents/word/define_form.h"
#include "documents/word/delete_form.h"
#include "documents/word/edit_form.h"
#include "documents/word/merge_files.h"
#include "platform/core/error.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

// The stage is placed after "la", so it has to be a feminine noun, such as "creación".
void during(const QString& stage, const std::function<void()>& work) {
    prefixErrors(
        "Se produjo un error durante la " + stage + " de la combinación de correspondencia: ",
        work);
}

void showForm(QDialog& form) {
    form.setWindowTitle("Pelvar - " + applicationTitle());
    form.exec();
}

void requireFile(const QString& description, const QString& path) {
    // isFile also refuses a path that names a folder.
    if (!QFileInfo(path).isFile())
        throw Error(description + ' ' + path + " no Encontrato.");
}

}  // namespace

void WordMerges::define() const {
    during("creación", [this] {
        TFrmCrearWord form(session, screenRows, screen);
        showForm(form);
    });
}

void WordMerges::remove() const {
    during("eliminación", [this] {
        MergeDefinitions definitions(session);
        definitions.showChangeableOnly();
        TFrmEliminarWord form(definitions, screen);
        showForm(form);
        // The form has closed by now but still exists, and its list still holds the selection.
        // Removal goes one merge at a time: if one throws, those before it are already gone and
        // those after it are kept.
        if (form.EliminoPlantilla())
            for (const QString& number : form.selectedNumbers())
                definitions.removeWithFiles(number.toInt());
    });
}

void WordMerges::edit() const {
    during("apertura", [this] {
        TFrmEditarWord form(session, screen);
        showForm(form);
    });
}

void WordMerges::run(int number) const {
    during("apertura", [&] {
        // Both files are required before anything is written. The data file must therefore already
        // exist, which means that GenerarArchivoPlano will ask before replacing it. If it throws,
        // the template is not opened.
        const Merge merge = MergeDefinitions(session).merge(number);
        requireFile("Archivo de Plantilla de Word", merge.templatePath);
        requireFile("Archivo de Datos para Combinación", merge.dataPath);
        GenerarArchivoPlano(screen, merge.dataPath, screenRows, merge.fields);
        AbrirAplicacionWord(screen, merge.templatePath);
    });
}

}  // namespace pelvar

/*
 * Keeps Word merges as rows of a table, limited to those of the session's program, and converts
 * between a row and a Merge. Reading, changing and removing first move to the row by its number,
 * and adding appends a numbered one; both ways of writing end in store. The object has one current
 * row, so each of these calls moves it.
 */
#include "documents/word/merge_definitions.h"

#include <QFile>

#include "platform/core/error.h"

namespace pelvar {
namespace {

// The last number is the longest text that the column takes, which whyNotKept checks against. The
// key is program and number together, but as the rows opened belong to one program, goToNumber can
// search by number alone.
constexpr Column kColumns[] = {
    {"FOR_CWOR", Type::Text, "Programa", Key},
    {"RMT_CWOR", Type::Int32, "Número", Key},
    {"NOM_CWOR", Type::Text, "Nombre", 0, StoredDefinitions::kLongestName},
    {"RUT_PLAN", Type::Text, "Archivo Plantilla", 0, 150},
    {"RUT_DATA", Type::Text, "Archivo de Datos", 0, 150},
    {"CAM_GENE", Type::Text, "Campos Seleccionados", 0, 255},
};

}  // namespace

MergeDefinitions::MergeDefinitions(Session& session)
    : StoredDefinitions("CdsCWord", session, "DtsPCWord", "GN_CWORD", "CWOR") {
    addFields(kColumns);
    reopenWith({{"FORCWOR", session.gStCodProg}});
}

void MergeDefinitions::listIn(TQvListCodigo& list) const {
    // The number goes in as text; the forms turn it back with toInt.
    forEachRow(
        [&] { list.add(field("NOM_CWOR").asString().trimmed(), field("RMT_CWOR").asString()); });
}

void MergeDefinitions::add(const Merge& merge) {
    appendNumbered();
    sign();
    store(merge);
}

Merge MergeDefinitions::merge(int number) {
    goToNumber(number);
    const auto text = [this](const char* name) { return field(name).asString().trimmed(); };
    // Reverses the join in columnsOf: "A,B" gives two fields. An empty column gives an empty list,
    // not a list with one blank name.
    return {text("NOM_CWOR"), text("RUT_PLAN"), text("RUT_DATA"),
            text("CAM_GENE").split(',', Qt::SkipEmptyParts)};
}

void MergeDefinitions::change(int number, const Merge& merge) {
    goToNumber(number);
    edit();
    store(merge);
}

// The row goes first, so that a merge that stays in the menu still has its files.
void MergeDefinitions::removeWithFiles(int number) {
    // Read before the row is removed, since the paths are gone with it.
    const Merge removed = merge(number);
    remove();
    // A file that is already missing is passed over. The first one that cannot be deleted ends the
    // loop with an error, so a failure on the template leaves the data file in place too.
    for (const QString& path : {removed.templatePath, removed.dataPath})
        if (QFile::exists(path) && !QFile::remove(path))
            throw Error("No fue posible borrar el archivo " + path + '.');
}

void MergeDefinitions::goToNumber(int number) {
    if (!locate({{"RMT_CWOR", number}}))
        throw Error(QString("La combinación con Word %1 ya no existe.").arg(number));
}

NamedValues MergeDefinitions::columnsOf(const Merge& merge) {
    return {{"NOM_CWOR", merge.name.trimmed()},
            {"RUT_PLAN", merge.templatePath},
            {"RUT_DATA", merge.dataPath},
            {"CAM_GENE", merge.fields.join(',')}};
}

// Measures the texts exactly as store would write them and reports the first that is too long. Ten
// field names of 25 letters make 250 characters plus 9 commas, 259 in all, which is over the 255
// of CAM_GENE.
QString MergeDefinitions::whyNotKept(const Merge& merge) const {
    for (const auto& [column, value] : columnsOf(merge)) {
        const Field& kept = field(column);
        if (const qsizetype length = value.toString().size(); length > kept.size()) {
            const QString change =
                column == "CAM_GENE"
                    ? "Los nombres de los campos elegidos, con sus comas, suman %1 caracteres, y "
                      "el menú guarda %2: elija menos campos y genere de nuevo."
                    : "La ruta del " + kept.label().toLower() +
                          " tiene %1 caracteres, y el menú guarda %2: elija una carpeta o un "
                          "nombre más corto y genere de nuevo.";
            return change.arg(length).arg(kept.size());
        }
    }
    return {};
}

// Needs a row that is already being added or edited. If setting a value or posting fails, the
// pending row is cancelled, so that no half-filled one stays behind, and the caller still gets the
// error.
void MergeDefinitions::store(const Merge& merge) {
    try {
        for (const auto& [column, value] : columnsOf(merge))
            field(column).set(value);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

}  // namespace pelvar

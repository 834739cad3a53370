#include "notes/notes_button.h"

#include "notes/notes_form.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/widgets/icons.h"

namespace pelvar {
namespace {

// Notes are stored under this text, so a number is written the same on every computer.
QString valueAsText(const Field& field) {
    if (field.isNull() || field.type() == Type::Memo || field.type() == Type::Blob)
        return {};
    return field.type() == Type::Float ? formats::plainNumber(field.asFloat()) : field.asString();
}

}  // namespace

TVxNotas::TVxNotas(const QString& name, QString campo)
    : SpeedButton(name, "NOTAS", "Notas", [this] { Click(); }),
      Campo(std::move(campo)),
      withNotes_(picture("NOTASB")),
      withoutNotes_(icon()) {}

void TVxNotas::setDataSet(DataSet* dataSet) {
    for (const auto event : {&DataSet::afterScroll, &DataSet::afterPost}) {
        if (dataSet_)
            (dataSet_->*event).remove(this);
        if (dataSet)
            (dataSet->*event).add(this, [this] { followRow(); });
    }
    dataSet_ = dataSet;
}

bool TVxNotas::ExistenNotas() const {
    return Servidor && PExistenNotas(*Servidor, {Usuario, Forma});
}

void TVxNotas::showGlyph(bool notesExist) {
    setIcon(notesExist ? withNotes_ : withoutNotes_);
}

NoteBinding TVxNotas::binding() const {
    if (Campo.isEmpty())
        return {Usuario, Forma, {}, {}, ownNotesOnly};
    if (!dataSet_)
        throw Error("La propiedad DataSet no ha sido asiganda.");
    return {Usuario, Forma, Campo, valueAsText(dataSet_->field(Campo)), ownNotesOnly};
}

void TVxNotas::Click() {
    const NoteBinding bound = binding();
    if (!Servidor)
        throw Error("No se ha asignado el servidor de aplicaciones");
    TFrmNotas(window(), *Servidor, bound, TituloForma)
        .PGenerarNotas(Campo.isEmpty() ? QString() : dataSet_->field(Campo).label());
    showGlyph(PExistenNotas(*Servidor, bound));
}

// Only while the button can be seen, so that paging through a grid does not pay for it.
void TVxNotas::followRow() try {
    if (isVisible() && Servidor && dataSet_ && !Campo.isEmpty() && !dataSet_->field(Campo).isNull())
        showGlyph(PExistenNotas(*Servidor, binding()));
} catch (const Error&) {
    // A picture is not worth stopping a move or a save.
}

void TVxNotas::showEvent(QShowEvent*) {
    guarded([this] { followRow(); });
}

}  // namespace pelvar

#include "notes/note_set.h"

#include "platform/core/error.h"

namespace pelvar {
namespace {

constexpr Column kNoteColumns[] = {
    {"FOR_NOTA", Type::Text, nullptr, Key},
    {"RMT_NOTA", Type::Int32, nullptr, Key},
    {"CAM_NOTA", Type::Text},
    {"CON_CAMP", Type::Text},
    {"ALE_NOTA", Type::Text, "Alerta"},
    {"TIP_ALER", Type::Text},
    {"FEC_ALER", Type::DateTime, "Fecha Alerta"},
    {"CUM_ALER", Type::Text, "Cumplio Alerta"},
    {"TEM_NOTA", Type::Text, "Tema Nota"},
    {"PRI_ALER", Type::Text, "Prioridad Alerta"},
    {"COR_ALER", Type::Text, "Correo Alerta"},
    {"USU_NOTA", Type::Text},
    {"USU_ALTE", Type::Text},
    {"FEC_NOTA", Type::DateTime, "Fecha Nota"},
    {"DES_NOT1", Type::Text, "Nota Uno"},
    {"DES_NOT2", Type::Text, "Nota Dos"},
    {"DES_NOT3", Type::Text, "Nota Tres"},
    {"DES_NOT4", Type::Text, "Nota Cuatro"},
    {"DES_NOT5", Type::Text, "Nota Cinco"},
    {"MOS_NOTA", Type::Text},
    {"LIT_NOTA", Type::Memo},
    {"ACT_USUA", Type::Text},
    {"ACT_HORA", Type::DateTime},
    {"ACT_ESTA", Type::Text},
};

void setFields(DataSet& row, const NamedValues& values) {
    for (const auto& [name, value] : values)
        row[name].set(value);
}

void require(Field& field, const char* complaint) {
    if (!field.isNull())
        return;
    field.focusControl();
    throw Error(complaint);
}

}  // namespace

NoteSet::NoteSet(HxDCOMConnection& connection, NoteBinding binding)
    : HxClientDataSet("QryGnNotas", &connection, "DtsPGnNotas"), binding(std::move(binding)) {
    HxMainTable = "GN_NOTAS";
    addFields(kNoteColumns);
    onNewRecord.add([this] { fillDefaults(); });
    field("ALE_NOTA").onChange.add([this](Field&) { switchAlert(); });
    afterEdit.add([this, &connection] {
        setFields(*this, {{"ACT_ESTA", "M"}, {"ACT_HORA", connection.BuscarFechaServidor()}});
    });
    beforePost.add([this] {
        if (files.isEditing())
            files.checkBrowseMode();
        check();
        if (isInserting())
            field("RMT_NOTA").set(nextNumber());
    });
    // The number may be given again, so nothing of a deleted note can stay behind.
    beforeDelete.add([this] {
        files.cancel();
        carry({files.deletion(), employees.deletion()});
    });
    afterScroll.add([this] { followNote(); });
    onReconcileError = [this](const ReconcileError& error) {
        numberTaken_ = error.kind == UpdateKind::Insert && nextNumber() > field("RMT_NOTA").asInt();
        return numberTaken_ ? ReconcileAction::Abort : TorvuReconcileError(error);
    };
}

void NoteSet::openNotes(const NoteFilter& filter) {
    QStringList names;
    for (const Column& column : kNoteColumns)
        names << column.name;
    openStatement("SELECT " + names.join(", ") + " FROM GN_NOTAS WHERE " + filter.condition +
                      " ORDER BY RMT_NOTA",
                  filter.parameters);
}

bool NoteSet::post() {
    // Whoever loses a number to another user takes the next one.
    for (numberTaken_ = false; !HxClientDataSet::post();) {
        if (std::exchange(numberTaken_, false))
            continue;
        if (!isEditing())  // the user gave the note up
            followNote();
        return false;
    }
    files.storeWaitingRows();
    employees.followNote();
    afterSave();
    return true;
}

void NoteSet::fillDefaults() {
    const auto quiet = disableControls();  // the key or click that began the note must still count
    const DateTime now = DateTime::now();
    setFields(*this, {{"ALE_NOTA", "N"},
                      {"MOS_NOTA", "S"},
                      {"USU_NOTA", binding.user},
                      {"USU_ALTE", binding.user},
                      {"FOR_NOTA", binding.screen},
                      {"FEC_NOTA", now},
                      {"TIP_ALER", "U"},
                      {"ACT_USUA", binding.user},
                      {"ACT_ESTA", "A"},
                      {"ACT_HORA", now}});
    field("CAM_NOTA").setText(binding.field.trimmed());
    field("CON_CAMP").setText(binding.value);
    field("TEM_NOTA").setText(binding.value.left(field("TEM_NOTA").size()));
}

void NoteSet::switchAlert() {
    const Field& alert = field("ALE_NOTA");
    if (alert.isNull())
        return;
    setFields(*this, {{"CUM_ALER", "N"}, {"COR_ALER", "N"}});
    if (alert.asString() == "N")
        setFields(*this, {{"FEC_ALER", {}}, {"PRI_ALER", {}}, {"MOS_NOTA", "N"}});
    else
        setFields(*this, {{"PRI_ALER", "1"}, {"MOS_NOTA", "S"}});
}

void NoteSet::check() {
    if (field("ALE_NOTA").asString() == "S") {
        require(field("FEC_ALER"), "No Existe Fecha de Control Para Cumplimiento de Alerta!!");
        require(field("PRI_ALER"), "No Existe Prioridad de Alerta!!");
    }
    require(field("TEM_NOTA"), "No Existe Tema/Objeto de NOTA/ALERTA!!!");
}

int NoteSet::nextNumber() const {
    ClientDataSet highest("QryGeneral", remoteServer());
    highest.openStatement(
        "SELECT MAX(RMT_NOTA) AS RMT_NOTA FROM GN_NOTAS WHERE UPPER(FOR_NOTA) = UPPER(:P_FOR_NOTA)",
        {{"P_FOR_NOTA", binding.screen}});
    return highest["RMT_NOTA"].asInt() + 1;
}

void NoteSet::followNote() {
    files.followNote();
    employees.followNote();
}

}  // namespace pelvar

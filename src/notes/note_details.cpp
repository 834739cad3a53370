#include "notes/note_details.h"

#include "notes/note_binding.h"
#include "platform/core/error.h"

namespace pelvar {
namespace {

constexpr Column kSharedColumns[] = {
    {"FOR_NOTA", Type::Text, nullptr, Key},
    {"RMT_NOTA", Type::Int32, nullptr, Key},
    {"ACT_USUA", Type::Text},
    {"ACT_HORA", Type::DateTime},
    {"ACT_ESTA", Type::Text},
};

constexpr Column kFileColumns[] = {
    {"RUT_FILE", Type::Text, "Archivos", Required | Key},
    {"DES_FILE", Type::Text, "Descripción"},
};

constexpr Column kEmployeeColumns[] = {
    {"COD_EMPR", Type::Int16, nullptr, Key},
    {"COD_EMPL", Type::Float, "Identificación", Key},
    {"DtfNmbEmpleado", Type::Text, "Nombre Empleado", Calculated, 50},
};

NoteFilter currentNoteOf(const DataSet& notes) {
    return noteNumbered(notes["FOR_NOTA"].asString(), notes["RMT_NOTA"].asInt());
}

}  // namespace

NoteDetails::NoteDetails(const QString& name, const QString& provider, QString table,
                         HxClientDataSet& notes, QString user)
    : HxClientDataSet(name, &notes.connection(), provider), notes_(notes), user_(std::move(user)) {
    HxMainTable = std::move(table);
    addFields(kSharedColumns);
    onNewRecord.add([this] {
        stamp("A");
        for (const char* key : {"FOR_NOTA", "RMT_NOTA"})
            field(key).set(notes_[key].value());
    });
    afterEdit.add([this] { stamp("M"); });
}

void NoteDetails::stamp(const char* state) {
    field("ACT_USUA").set(user_);
    field("ACT_HORA").set(connection().BuscarFechaServidor());
    field("ACT_ESTA").set(state);
}

void NoteDetails::followNote() {
    if (isEditing() && AutoApply)  // the row being typed is the previous note's
        guarded([this] { checkBrowseMode(); });
    close();
    if (notes_.isEmpty())
        return;
    AutoApply = !notes_.isInserting();
    const auto [condition, parameters] = currentNoteOf(notes_);
    openStatement("SELECT * FROM " + HxMainTable + " WHERE " + condition, parameters);
}

void NoteDetails::storeWaitingRows() {
    if (AutoApply)
        return;
    std::vector<NamedValues> waiting;
    forEachRow([&] {
        NamedValues& row = waiting.emplace_back();
        for (const auto& own : fields())
            if (own->isData() && !own->isNamed("RMT_NOTA"))
                row.push_back({own->name(), own->value()});
    });
    followNote();
    for (const NamedValues& row : waiting) {
        append();
        for (const auto& [name, value] : row)
            field(name).set(value);
        if (!post())
            cancel();  // the user has been told why
    }
}

Command NoteDetails::deletion() const {
    const auto [condition, parameters] = currentNoteOf(notes_);
    return {"DELETE FROM " + HxMainTable + " WHERE " + condition,
            {parameters[0].value, parameters[1].value}};
}

NoteFiles::NoteFiles(HxClientDataSet& notes, const QString& user)
    : NoteDetails("QryGnNfile", "DtsPGnNfile", "GN_NFILE", notes, user) {
    addFields(kFileColumns);
    field("RUT_FILE").onChange.add([this](Field& path) {
        if (!path.isNull())
            addedHere_.insert(path.asString().trimmed());
    });
}

LinkedEmployees::LinkedEmployees(HxClientDataSet& notes, const QString& user)
    : NoteDetails("QryGnConot", "DtsPGnConot", "GN_CONOT", notes, user),
      employee_("QryEmpleado", &notes.connection()) {
    addFields(kEmployeeColumns);
    const auto requireSavedNote = [this] {
        if (notes_.isEditing())
            throw Abort();
    };
    beforeInsert.add(requireSavedNote);
    beforeEdit.add(requireSavedNote);
    field("COD_EMPL").onValidate.add([this](Field&) {
        if (findActiveEmployee())
            field("COD_EMPR").set(employee_["COD_EMPR"].value());
    });
    onCalcFields.add([this] {
        if (findActiveEmployee())
            field("DtfNmbEmpleado")
                .set(employee_["APE_EMPL"].asString().trimmed() + ' ' +
                     employee_["NOM_EMPL"].asString().trimmed());
    });
}

bool LinkedEmployees::findActiveEmployee() {
    if (field("COD_EMPL").isNull())
        return false;
    employee_.openStatement(
        "SELECT E.COD_EMPR, E.COD_EMPL, E.NOM_EMPL, E.APE_EMPL, C.IND_ACTI FROM BI_EMPLE E"
        " JOIN NM_CONTR C ON C.COD_EMPR = E.COD_EMPR AND C.COD_EMPL = E.COD_EMPL"
        " WHERE E.COD_EMPL = :P_COD_EMPL ORDER BY E.COD_EMPR",
        {{"P_COD_EMPL", field("COD_EMPL").value()}});
    return employee_.locate({{"IND_ACTI", "A"}});
}

}  // namespace pelvar

#include "notes/note_binding.h"

namespace pelvar {
namespace {

// Names are compared for equality: a "%" or "_" in one must not match anybody else's.
constexpr char kOfScreen[] = "UPPER(FOR_NOTA) = UPPER(:PST_FOR_NOTA)";
constexpr char kOfUser[] = "UPPER(USU_NOTA) = UPPER(:PST_USU_NOTA)";

QString valueCondition(const QString& value) {
    if (value.isEmpty())
        return "COALESCE(CON_CAMP, '') = :PST_CON_CAMP";
    // A code without letters is found through the index, which UPPER would rule out.
    return value.toUpper() == value.toLower() ? "CON_CAMP = :PST_CON_CAMP"
                                              : "UPPER(CON_CAMP) = UPPER(:PST_CON_CAMP)";
}

}  // namespace

NoteFilter visibleNotes(const NoteBinding& binding) {
    NoteFilter filter{
        QString("%1 AND (%2 OR UPPER(TIP_ALER) = :PST_TIP_ALER)").arg(kOfScreen, kOfUser),
        {{"PST_FOR_NOTA", binding.screen}, {"PST_USU_NOTA", binding.user}, {"PST_TIP_ALER", "G"}}};
    if (binding.field.trimmed().isEmpty()) {
        filter.condition += " AND CAM_NOTA IS NULL";
        return filter;
    }
    filter.condition +=
        " AND UPPER(CAM_NOTA) = UPPER(:PST_CAM_NOTA) AND " + valueCondition(binding.value);
    filter.parameters.push_back({"PST_CAM_NOTA", binding.field});
    filter.parameters.push_back({"PST_CON_CAMP", binding.value});
    return filter;
}

NoteFilter noteNumbered(const QString& screen, int number) {
    return {QString(kOfScreen) + " AND RMT_NOTA = :PIN_RMT_NOTA",
            {{"PST_FOR_NOTA", screen}, {"PIN_RMT_NOTA", number}}};
}

NoteFilter ownNoteNumbered(const NoteBinding& binding, int number) {
    NoteFilter filter = noteNumbered(binding.screen, number);
    filter.condition += QString(" AND ") + kOfUser;
    filter.parameters.push_back({"PST_USU_NOTA", binding.user});
    return filter;
}

bool PExistenNotas(HxDCOMConnection& connection, const NoteBinding& binding) {
    const auto [condition, parameters] = visibleNotes(binding);
    ClientDataSet count("QryExiste", &connection, "DtsPExiste");
    count.openStatement("SELECT COUNT(FOR_NOTA) AS EXISTE FROM GN_NOTAS WHERE " + condition,
                        parameters);
    return count["EXISTE"].asInt() > 0;
}

}  // namespace pelvar

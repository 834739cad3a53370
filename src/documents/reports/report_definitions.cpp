/*
 * Holds the stored reports of the session's program as editable rows, with the design kept as
 * bytes in REP_PLAN. Adding a report and storing a template both go through post(), whose handler
 * checks the name and signs the row. The template methods work on the current row, so callers must
 * position the set first.
 */
#include "documents/reports/report_definitions.h"

#include "platform/core/error.h"
#include "platform/report/template_stream.h"

namespace pelvar {
namespace {

constexpr Column kColumns[] = {
    {"FOR_DREP", Type::Text, "Programa", Required | Key | Hidden},
    {"RMT_DREP", Type::Int32, "Número", Required | Key | Hidden},
    {"NOM_DREP", Type::Text, "Nombre del Reporte", 0, ReportDefinitions::kLongestName},
    {"RUT_DREP", Type::Text, "Ruta", Required | Hidden},
    {"REP_PLAN", Type::Blob, "Plantilla", Hidden},
};

}  // namespace

ReportDefinitions::ReportDefinitions(Session& session, const QString& provider)
    : StoredDefinitions("QrDRepo", session, provider, "GN_DREPO", "DREP") {
    addFields(kColumns);
    beforePost.add([this] { QrDRepoBeforePost(); });
    // Both sides are put in upper case, so the program's code matches whatever its case.
    openStatement(
        " SELECT ACT_USUA, ACT_HORA, ACT_ESTA,  FOR_DREP, RMT_DREP, NOM_DREP,  RUT_DREP, REP_PLAN "
        " FROM GN_DREPO  WHERE UPPER (FOR_DREP) = UPPER (:FORDREP) ",
        {{"FORDREP", session.gStCodProg}});
}

void ReportDefinitions::add(const QString& name, const report::Template& design) {
    appendNumbered();
    field("NOM_DREP").set(name);
    // RUT_DREP is a required column, so it gets a fixed text although the design itself goes into
    // REP_PLAN.
    field("RUT_DREP").set("PLANTILLA DINAMICA FASTREPORTS");
    field("REP_PLAN").set(Value::fromBytes(report::saveTemplate(design)));
    post();
}

report::Template ReportDefinitions::storedTemplate() const {
    return report::loadTemplate(field("REP_PLAN").asBytes());
}

void ReportDefinitions::storeTemplate(const report::Template& design) {
    edit();
    field("REP_PLAN").set(Value::fromBytes(report::saveTemplate(design)));
    post();
}

void ReportDefinitions::QrDRepoBeforePost() {
    // A name of blanks alone counts as empty. Throwing here comes before signing, so a refused row
    // keeps its old audit fields.
    if (field("NOM_DREP").asString().trimmed().isEmpty())
        throw Error("Nuevo Nombre del Reporte Inválido.");
    sign();
}

}  // namespace pelvar

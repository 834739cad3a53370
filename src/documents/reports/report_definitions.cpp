#include "documents/reports/report_definitions.h"

#include "platform/core/error.h"
#include "platform/report/template_stream.h"

namespace pelvar {
namespace {

constexpr Column kColumns[] = {
    {"ACT_USUA", Type::Text, "Usuario", Required | Hidden},
    {"ACT_HORA", Type::DateTime, "Hora", Required | Hidden},
    {"ACT_ESTA", Type::Text, "Estado", Required | Hidden},
    {"FOR_DREP", Type::Text, "Programa", Required | Key | Hidden},
    {"RMT_DREP", Type::Int32, "Número", Required | Key | Hidden},
    {"NOM_DREP", Type::Text, "Nombre del Reporte", 0, ReportDefinitions::kLongestName},
    {"RUT_DREP", Type::Text, "Ruta", Required | Hidden},
    {"REP_PLAN", Type::Blob, "Plantilla", Hidden},
};

constexpr int kUserCodeSize = 8;

}  // namespace

ReportDefinitions::ReportDefinitions(Session& session, const QString& provider)
    : HxClientDataSet("QrDRepo", &session.DCOMCnction, provider), session_(session) {
    addFields(kColumns);
    onReconcileError = PelvarReconcileError;
    beforePost.add([this] { QrDRepoBeforePost(); });
    openStatement(
        " SELECT ACT_USUA, ACT_HORA, ACT_ESTA,  FOR_DREP, RMT_DREP, NOM_DREP,  RUT_DREP, REP_PLAN "
        " FROM GN_DREPO  WHERE UPPER (FOR_DREP) = UPPER (:FORDREP) ",
        {{"FORDREP", session.gStCodProg}});
}

int ReportDefinitions::proposedNumber() const {
    int number = rowCount() + 1;
    while (indexOf({{"RMT_DREP", number}}) >= 0)
        ++number;
    return number;
}

int ReportDefinitions::nextNumber() {
    HxClientDataSet QrTemporal("QrTemporal", &session_.DCOMCnction);
    QrTemporal.openStatement(
        "SELECT MAX(RMT_DREP) AS MAXIMO FROM GN_DREPO WHERE UPPER(FOR_DREP) = UPPER(:FORDREP) ",
        {{"FORDREP", session_.gStCodProg}});
    return QrTemporal["MAXIMO"].asInt() + 1;
}

void ReportDefinitions::add(const QString& name, const report::Template& design) {
    const int number = nextNumber();
    append();
    field("FOR_DREP").set(session_.gStCodProg);
    field("RMT_DREP").set(number);
    field("NOM_DREP").set(name);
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
    if (field("NOM_DREP").asString().trimmed().isEmpty())
        throw Error("Nuevo Nombre del Reporte Inválido.");
    field("ACT_ESTA").set(isInserting() ? "A" : "M");
    field("ACT_HORA").set(connection().BuscarFechaServidor());
    field("ACT_USUA").set(session_.gStUsuario.left(kUserCodeSize));
}

}  // namespace pelvar

/*
 * Checks a vacation row against the contract, other absences, postponements and acting posts. A
 * check that passes simply returns, and one that fails throws an Error with the text for the user.
 * Some cases are left to the user, through a question or a warning. The checks read the row's
 * present values, so its dates must be set before they are called.
 */
#include "vacation/rules/save_checks.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"

namespace pelvar {
namespace {

// Whether the contract's latest postponement is still to be enjoyed.
bool hasOpenPostponement(RuleContext& context) {
    const VacationRow& row = context.row;
    VacationQueries& queries = context.queries;
    // Three lookups lead to the record: the sequence, the postponement number within it, then the
    // postponement itself. A sequence or number of zero or less means there is none, and the
    // search stops there.
    const int sequence = queries.QryAplSecEmpl.fetch(row.contractKey())["SEC_EMPL"].asInt();
    if (sequence <= 0)
        return false;
    const int number = queries.QryAplSecAplv.fetch(row.contractKey({sequence}))["SEC_APLA"].asInt();
    if (number <= 0)
        return false;
    const DataSet& postponement = queries.QryConAplva.fetch(row.contractKey({sequence, number}));
    const QString resumed = postponement["IND_REAN"].asString().trimmed();
    // An empty IND_REAN counts as still open. Fields of an empty set also read as empty, so
    // without the isEmpty test a missing record would pass for an open postponement.
    return !postponement.isEmpty() && (resumed == "N" || resumed.isEmpty());
}

}  // namespace

bool hasCollectiveRegime(RuleContext& context) {
    // Without this company setting the contract's variable is not even read.
    if (!context.company().gBoV0000008)
        return false;
    const DataSet& variable =
        context.queries.QryNmDecon.fetch(context.row.contractKey({"TIP_VACA"}));
    // A contract without the variable reads as empty here and so is not collective.
    return variable["VAL_VARI"].asString() == "C";
}

void confirmCollectiveRegime(RuleContext& context) {
    if (context.prompts.confirm(
            "El Empleado es del Régimen de Vacaciones Colectivas y Tiene Derecho a Disfrute Según "
            "Periodo Causación. Autoriza la Solicitud de estas Vacaciones?"))
        return;
    // A refusal discards the pending edit before the error is thrown, whereas the other checks
    // leave the row as it was.
    context.row.dataSet.cancel();
    throw Error("No se Grabó Registro");
}

void requireActiveReplacement(RuleContext& context) {
    const Field& replacement = context.row.cod_reem;
    // The replacement is optional, so a null one passes without a query.
    if (!replacement.isNull() &&
        context.queries.QryNmContrA.fetch({context.companyCode(), replacement.value()}).isEmpty())
        throw Error("El Empleado de Reemplazo no tiene un Contrato Activo.");
}

void requireFreeSpan(RuleContext& context) {
    const VacationRow& row = context.row;
    // Without an end date the span is a single day: a start of 10 March is checked from 10 March
    // to 10 March.
    const Value last = row.fec_dis2.isNull() ? row.fec_dis1.value() : row.fec_dis2.value();
    const ValueList span = row.contractKey({row.fec_dis1.value(), last});
    if (!context.queries.QryVerifiFecDis.fetch(span).isEmpty())
        throw Error(
            "El rango de fecha establecido para el disfrute de vacaciones ha sido programado "
            "anteriormente para este empleado.");
    // If several absences cross the span, the message names only the one the data set stands on.
    if (const DataSet& absence = context.queries.QryVerifDIASN.fetch(span); !absence.isEmpty())
        throw Error(
            QString("El rango de fecha establecido para el disfrute de vacaciones se cruza con la "
                    "programación establecida para %1 desde: %2 hasta: %3")
                .arg(absence["nom_conc"].asString(), absence["fec_desd"].asString(),
                     absence["fec_hast"].asString()));
}

void checkContractEnd(RuleContext& context) {
    const VacationRow& row = context.row;
    const DataSet& contract = context.contract();
    const DateTime end = contract["FEC_VENC"].asDate();
    // Only contracts of type "F" are checked, against the later of the two dates. If the contract
    // ends on 30 June, a vacation up to 30 June passes, and one up to 1 July goes on to the
    // refusal or warning below.
    if (contract["TIP_CONT"].asString() != "F" ||
        end >= std::max(row.fec_dis1.asDate(), row.fec_dis2.asDate()))
        return;
    const QString day = formats::date(end, "dd/MM/yyyy");
    // Anything but "S" refuses, an empty flag included.
    if (context.parameters().VAL_VECO != "S")
        throw Error(
            "El rango de fechas establecido para el disfrute de vacaciones\n\r"
            " supera la fecha de finalización del contrato '" +
            day + "'\n\r Modifique las fechas para continuar.");
    context.prompts.warn(
        "Programación Vacaciones",
        "Se grabará el registro, pero el contrato vence el día " + day + "\rValide por favor.");
}

void requireProbationOver(RuleContext& context) {
    const DataSet& contract = context.employee();
    // Probation must end before the first day of enjoyment: an end on 31 May passes for a start on
    // 1 June, but not for one on 31 May.
    if (contract["FEC_PPRU"].asDate() < context.row.fec_dis1.asDate())
        return;
    const DataSet& scale =
        context.queries.QryNmEscar.fetch({context.companyCode(), contract["COD_ESCA"].value()});
    // A probation still running blocks the vacation only on scales marked "U"; on others the check
    // passes.
    if (scale["IND_ESCA"].asString() == "U")
        throw Error("El empleado se encuentra en período de prueba.");
}

void ValidarAplazamientosEncargos(RuleContext& context) {
    const VacationRow& row = context.row;
    // An open postponement refuses the row outright, so it is tested first and the user is not
    // asked about acting posts in vain.
    if (hasOpenPostponement(context))
        throw Error(
            "Este Funcionario Tiene Aplazamientos o Interrupciones sin Disfrutar, Validar el "
            "Programa VxNmAplva");
    const DataSet& actingPosts = context.queries.QryNmEncar.fetch(
        row.contractKey({row.fec_dis1.value(), row.fec_dis2.value()}));
    // An acting post in the span does not forbid the vacation; the error comes only if the user
    // declines.
    if (!actingPosts.isEmpty() &&
        !context.prompts.confirm("Este Funcionario Tiene un Encargo Activo a la Fecha de Disfrute. "
                                 "Desea grabar la programación?"))
        throw Error("Validar Encargos");
}

}  // namespace pelvar

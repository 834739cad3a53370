/*
 * Prepares the surroundings in which a user's template runs: named rows, variables, a function and
 * a server for its queries. The design is not set here; the owner assigns it before previewing or
 * opening the designer. Templates find all of this by name, so renaming an entry breaks designs
 * that are already stored.
 */
#include "documents/reports/user_report.h"

#include "documents/reports/amount_in_words.h"
#include "documents/reports/letterhead.h"
#include "documents/reports/list_layout.h"
#include "documents/reports/preview_hook.h"
#include "platform/core/formats.h"

namespace pelvar {
namespace {

// An amount that is missing, as a field with no value, is written as nothing.
report::Function ValorEscrito() {
    return {"ValorEscrito", "Function ValorEscrito(pExValor:Extended):string;", "Funciones Pelvar",
            "Convierte un valor numérico a Letras", [](const ValueList& arguments) -> Value {
                // Blank is told apart from zero: an empty value gives an empty text, while 0 goes
                // on to be written in words.
                if (arguments.empty() || arguments.front().toString().trimmed().isEmpty())
                    return QString();
                return MontoEnLetras(arguments.front().toDouble());
            }};
}

}  // namespace

UserReport::UserReport(Session& session, const DataSet& screenRows, const QString& formTitle)
    : Report("frxRptDesign"), CdsGnEmpre("CdsGnEmpre", &session.DCOMCnction, "DtsGnEmpre") {
    openCompany(session.gSmEmpresaActual);
    report::offer(environment, kCompanyRows, CdsGnEmpre);
    report::offer(environment, kScreenRows, screenRows);
    // These are the same six names that the automatic layout declares in a new design.
    environment.variables = {{"gStCodUsua", session.gStUsuario},
                             {"gStNomProg", session.gStCodProg},
                             {"gStTitulo", "Reporte Dinámico " + formTitle},
                             {"gStDefinicion", ""},
                             {"gSmCodEmpr", session.gSmEmpresaActual},
                             {"gStDateFormat", formats::shortDate()}};
    environment.functions = {ValorEscrito()};
    // The template's own queries share the session's connection.
    QmFrxDBComponents1.DefaultDatabase = &session.DCOMCnction;
    environment.queryServer = &QmFrxDBComponents1;
    QmAsignarRptPreview({this});
}

// Company 0 means that none is chosen, so the row marked as default is read with a statement of
// its own. For another number, say 5, the data set's provider is opened with 5 as its parameter.
void UserReport::openCompany(int company) {
    if (company == 0)
        return CdsGnEmpre.openStatement(
            " SELECT COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR  FROM GN_EMPRE "
            " WHERE (EMP_DEFA='S')");
    CdsGnEmpre.params().declare("PSM_COD_EMPR", Type::Int16).set(company);
    CdsGnEmpre.open();
}

}  // namespace pelvar

#include "vacation/rules/company_settings.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr int kDefaultCountry = 1;
constexpr int kCountryThatSellsVacations = 6;

const DataSet& companyRow(RuleQuery& query, int company) {
    query.openStatement("SELECT PAI_EMPR, NIT_EMPR FROM GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR",
                        {{"PSM_COD_EMPR", company}});
    return query;
}

bool hasSpecialTaxId(RuleQuery& query, int company) {
    const auto special = formats::parseNumber(setting("NitEmpresaEspecial"));
    return special && companyRow(query, company)["NIT_EMPR"].value() == *special;
}

}  // namespace

QString ValBronFlag(RuleQuery& QryTemporal, int company, const QString& code) {
    const auto closing = qScopeGuard([&] { QryTemporal.close(); });
    const int country = companyRow(QryTemporal, company)["PAI_EMPR"].asInt();
    try {
        QryTemporal.openStatement(
            " SELECT COD_VARI, VAL_VARI, TIP_DATO \n"
            " FROM GN_BRONF \n"
            " WHERE (PAI_VARI = :P_PAI_VARI OR PAI_VARI = 0) \n"
            "   AND (EMP_VARI = :P_EMP_VARI OR EMP_VARI = 0) \n"
            "   AND (COD_VARI = :P_COD_VARI ) ",
            {{"P_PAI_VARI", country}, {"P_EMP_VARI", company}, {"P_COD_VARI", code}});
        return QryTemporal.isEmpty() ? "0" : QryTemporal["VAL_VARI"].asString().trimmed();
    } catch (const std::exception& error) {
        throw Error("Error leyendo BRONFLAG '" + code + "': " + messageOf(error));
    }
}

int GetPaisEmpresa(RuleQuery& QryTemporal, int company) {
    const DataSet& row = companyRow(QryTemporal, company);
    return row.isEmpty() ? kDefaultCountry : row["PAI_EMPR"].asInt();
}

CompanySettings::CompanySettings(Session& session, RuleQuery& QryTemporal, int company)
    : gSmPaiEmpr(GetPaisEmpresa(QryTemporal, company)),
      gBoV0000017(ValBronFlag(QryTemporal, company, "V0000017") == "S"),
      gBoV0000008(ValBronFlag(QryTemporal, company, "V0000008") == "S"),
      gBoV0000224(ValBronFlag(QryTemporal, company, "V0000224") == "S"),
      isSpecial(hasSpecialTaxId(QryTemporal, company)),
      gUValUsuario(session.DCOMCnction, company, session.gStUsuario) {}

QString CompanySettings::compensationCaption() const {
    return gSmPaiEmpr == kCountryThatSellsVacations ? "Venta de Vacaciones"
                                                    : "Compensación en Dinero";
}

}  // namespace pelvar

/*
 * Reads a company's country, tax id and configuration flags from the database and turns them into
 * the settings that the rules and the screen consult. The public constructor loads the company row
 * first and hands it to a private one, which looks up each flag with that row's country. All the
 * statements share one temporary query, so each result must be copied out before the next
 * statement opens.
 */
#include "vacation/rules/company_settings.h"

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/settings.h"

namespace pelvar {
namespace {

constexpr int kDefaultCountry = 1;
constexpr int kCountryThatSellsVacations = 6;

// Returns the query itself, so the row is gone once the query is closed or reopened.
const DataSet& companyRow(RuleQuery& query, int company) {
    query.openStatement("SELECT PAI_EMPR, NIT_EMPR FROM GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR",
                        {{"PSM_COD_EMPR", company}});
    return query;
}

// A setting that does not parse as a number makes no company special.
bool hasSpecialTaxId(const Value& taxId) {
    const auto special = formats::parseNumber(setting("NitEmpresaEspecial"));
    return special && taxId == *special;
}

// A flag row applies when its country and its company each match or are 0, which stands for all of
// them.
QString flagOf(RuleQuery& QryTemporal, int country, int company, const QString& code) {
    // Closes the query on the error path too, leaving it free for the next lookup.
    const auto closing = qScopeGuard([&] { QryTemporal.close(); });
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

}  // namespace

// The company's row, read once for all of its settings.
struct CompanySettings::Row {
    Row(RuleQuery& query, int company) {
        const DataSet& row = companyRow(query, company);
        exists = !row.isEmpty();
        country = row["PAI_EMPR"].asInt();  // 0 for none, as the flags are looked up with
        taxId = row["NIT_EMPR"].value();
        // The fields are already copied, and flagOf needs the same query next.
        query.close();
    }
    bool exists;
    int country;
    Value taxId;
};

QString ValBronFlag(RuleQuery& QryTemporal, int company, const QString& code) {
    return flagOf(QryTemporal, CompanySettings::Row(QryTemporal, company).country, company, code);
}

CompanySettings::CompanySettings(Session& session, RuleQuery& QryTemporal, int company)
    : CompanySettings(session, QryTemporal, company, Row(QryTemporal, company)) {}

// A company that does not exist gets country 1 in gSmPaiEmpr, but its flags are looked up with the
// row's own country, 0.
CompanySettings::CompanySettings(Session& session, RuleQuery& QryTemporal, int company,
                                 const Row& row)
    : gSmPaiEmpr(row.exists ? row.country : kDefaultCountry),
      gBoV0000017(flagOf(QryTemporal, row.country, company, "V0000017") == "S"),
      gBoV0000008(flagOf(QryTemporal, row.country, company, "V0000008") == "S"),
      gBoV0000224(flagOf(QryTemporal, row.country, company, "V0000224") == "S"),
      isSpecial(hasSpecialTaxId(row.taxId)),
      gUValUsuario(session.DCOMCnction, company, session.gStUsuario) {}

QString CompanySettings::compensationCaption() const {
    return gSmPaiEmpr == kCountryThatSellsVacations ? "Venta de Vacaciones"
                                                    : "Compensación en Dinero";
}

}  // namespace pelvar

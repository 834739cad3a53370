/*
 * Finds the configuration flags recorded for the running program and lists their values in a
 * read-only grid. The codes that programFlagCodes returns are in the form that
 * showConfigurationFlags takes, which turns them into the condition of a second query. That query
 * also depends on the current company and its country, both reached through the session.
 */
#include "framework/dialogs/configuration_flags.h"

#include "data/hx_client_data_set.h"
#include "framework/dialogs/grid_dialog.h"
#include "platform/sql/tokenizer.h"

namespace pelvar {
namespace {

constexpr Column kFlagColumns[] = {
    {"COD_VARI", Type::Text, "Código"},
    {"DES_VARI", Type::Memo, nullptr, Hidden},
    {"DtfDesVari", Type::Text, "Descripción", Calculated},
    {"VAL_VARI", Type::Text, "Valor"},
};

// A company without a row counts as being in country 1, so the flag query still has a country to
// compare with.
int countryOfCompany(Session& session) {
    HxClientDataSet company("QryTemporal", &session.DCOMCnction);
    company.openStatement("SELECT * FROM GN_EMPRE WHERE COD_EMPR = :CODEMPR",
                          {{"CODEMPR", session.gSmEmpresaActual}});
    return company.isEmpty() ? 1 : company["PAI_EMPR"].asInt();
}

}  // namespace

QStringList programFlagCodes(Session& session) {
    ClientDataSet rows("CdsTemporal", &session.DCOMCnction);
    rows.openStatement(
        " SELECT COD_VARI FROM GN_DBRON \r\n WHERE UPPER(LTRIM(RTRIM(COD_PROG))) = :P_COD_PROG ",
        {{"P_COD_PROG", session.gStCodProg.trimmed().toUpper()}});
    QStringList codes;
    rows.forEachRow([&] { codes << rows["COD_VARI"].asString().trimmed().toUpper(); });
    return codes;
}

void showConfigurationFlags(QWidget* parent, Session& session, const QStringList& codes) {
    if (codes.isEmpty())
        return;
    QStringList conditions;
    for (const QString& code : codes)
        conditions << "(COD_VARI = " + sql::quote(code) + ')';

    HxClientDataSet flags("QryGnBronf", &session.DCOMCnction);
    flags.addFields(kFlagColumns);
    flags.setReadOnly(true);
    // The description is a memo, kept hidden; this copies it into a calculated text field that the
    // grid can show in a cell.
    flags.onCalcFields.add([&] { flags["DtfDesVari"].set(flags["DES_VARI"].asString()); });
    // Zero in EMP_VARI or PAI_VARI means any company or any country. For company 5 in country 2,
    // rows marked (5, 2), (5, 0), (0, 2) and (0, 0) all match, so one code can appear more than
    // once.
    flags.openStatement(
        " SELECT COD_VARI, DES_VARI, VAL_VARI  FROM GN_BRONF "
        " WHERE ((EMP_VARI = :EMPVARI) OR (EMP_VARI = 0)) AND "
        "       ((PAI_VARI = :PAIVARI) OR (PAI_VARI = 0)) AND (" +
            conditions.join(" OR ") + ')',
        {{"EMPVARI", session.gSmEmpresaActual}, {"PAIVARI", countryOfCompany(session)}});

    GridDialog{"DlgBronflags",
               "Bronflags asociados al proceso",
               "DbgGnBronf",
               {{"COD_VARI", {}, 10}, {"DtfDesVari", {}, 70}, {"VAL_VARI", {}, 12}}}
        .show(parent, flags);
}

}  // namespace pelvar

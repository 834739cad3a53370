/*
 * Finds the language code of a user or a company in the database, fetches the program's
 * translations in that language from the web service, and gives them to the definitions of the
 * form. InicLanguage only stores the JSON text and Traducir puts it on the components, so they
 * must be called in that order, as followCompany does.
 */
#include "translation/form_language.h"

#include "platform/core/error.h"
#include "translation/service_client.h"

namespace pelvar {

FormLanguage::FormLanguage(QObject& form, HxDCOMConnection& connection)
    : form_(form), connection_(connection) {
    // The form owns the definition and deletes it. No pointer is kept, as definitions() finds it
    // again among the form's children.
    new TVxLngDefi("VxLngDefiPelvar", &form);
}

void FormLanguage::InicLanguage(const QString& user, const QString& program) {
    load("SELECT COD_LANG FROM GN_USUAR WHERE UPPER(COD_USUA) = UPPER(:PST_COD_USUA)",
         {"PST_COD_USUA", user}, program);
}

void FormLanguage::InicLanguage(int company, const QString& program) {
    load("SELECT COD_LANG FROM GN_EMPRE WHERE COD_EMPR = :PSM_COD_EMPR", {"PSM_COD_EMPR", company},
         program);
}

void FormLanguage::load(const QString& languageQuery, const NamedValue& parameter,
                        const QString& program) {
    ClientDataSet row("CdsTemporal", &connection_);
    row.openStatement(languageQuery, {parameter});
    const int language = row["COD_LANG"].asInt();
    // A code of zero or less means no language, and ends here without a call to the service.
    if (language <= 0)
        return;

    const TQINTLClientObject client{serviceAddress()};
    QVariantList answer;
    QString error;
    // The address is tested first because a client with an empty URL would turn to the service on
    // this computer. After a failure the definitions keep the text they had.
    if (client.URL.isEmpty() || client.Especificacion({language, program}, answer, error) != 0)
        return;
    for (TVxLngDefi* definition : definitions())
        definition->JsonText = answer.first().toString();
}

QString FormLanguage::serviceAddress() const {
    ClientDataSet services("CdsTemporal", &connection_);
    services.openStatement("SELECT WES_URLU FROM GN_WEBSE WHERE UPPER(TIP_SERV) = :PST_TIP_SERV",
                           {{"PST_TIP_SERV", "EML"}});
    // Rows with a blank address are passed over, and the first usable one wins.
    for (; !services.eof(); services.next())
        if (const QString address = services["WES_URLU"].asString().trimmed(); !address.isEmpty())
            return address;
    return {};
}

void FormLanguage::Traducir(QObject& owner) const {
    for (TVxLngDefi* definition : definitions())
        definition->Translate(owner);
}

void FormLanguage::followCompany(int company, const QString& program) try {
    // An Error here skips the translating below, so the form keeps the texts that it shows.
    InicLanguage(company, program);
    Traducir(form_);
    for (QObject* module : dataModules)
        Traducir(*module);
} catch (const Error&) {
    // The screen works as well in Spanish.
}

std::vector<TVxLngDefi*> FormLanguage::definitions() const {
    std::vector<TVxLngDefi*> found;
    // Only direct children count. The class has no Q_OBJECT macro, so qobject_cast could not pick
    // it out.
    for (QObject* child : form_.children())
        if (auto* definition = dynamic_cast<TVxLngDefi*>(child))
            found.push_back(definition);
    return found;
}

}  // namespace pelvar

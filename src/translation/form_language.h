// The language of a form: fetches the translations for a user or a company, and applies them
// through the shared definition and through those that the form has of its own.
#pragma once

#include "data/hx_connection.h"
#include "translation/language_definition.h"

namespace pelvar {

class FormLanguage {
public:
    FormLanguage(QObject& form, HxDCOMConnection& connection);

    // Without a language, a service or a good answer from it, nothing changes.
    void InicLanguage(const QString& user, const QString& program);
    void InicLanguage(int company, const QString& program);
    // A form or a data module.
    void Traducir(QObject& owner) const;

    // What a change of company does to the form and its data modules. It never fails.
    void followCompany(int company, const QString& program);
    QObjectList dataModules;

private:
    void load(const QString& languageQuery, const NamedValue& parameter, const QString& program);
    QString serviceAddress() const;
    std::vector<TVxLngDefi*> definitions() const;

    QObject& form_;
    HxDCOMConnection& connection_;
};

}  // namespace pelvar

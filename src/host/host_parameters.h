// What the host gives the module when it loads it.
#pragma once

#include "data/session.h"

namespace pelvar {

struct HostParameters {
    QString protocol;
    QString sessionText;
    QString server;
    QString user;
    QString password;
    QString rights;
    QString filter;
    QString versionAndDate;

    void storeIn(Session& session) const;
};

// The last word or double-quoted phrase that begins with AND, in any letter case.
QString ExtraerFiltro(const QString& text);

}  // namespace pelvar

#include "host/host_parameters.h"

#include <QRegularExpression>

namespace pelvar {

void HostParameters::storeIn(Session& session) const {
    session.gStProtocolo = protocol;
    session.gStIdSesion = sessionText;
    session.gStServidor = server;
    session.gStUsuaHost = user;
    session.gStClaveHost = password;
    session.gStPermisos = rights;
    session.gStFiltroHost = filter.trimmed().isEmpty() ? filter : ExtraerFiltro(filter);
    session.gStVersionCliente = versionAndDate.section(';', 0, 0);
    session.gStFechaCliente = versionAndDate.section(';', 1);
    session.gStPublicKeyToken = PELVAR_PUBLIC_KEY_TOKEN;
}

QString ExtraerFiltro(const QString& text) {
    static const QRegularExpression phraseOrWord(R"re("([^"]*)"?|([^ "]+))re");
    QString filter;
    for (const QRegularExpressionMatch& match : phraseOrWord.globalMatch(text))
        if (const QString word = (match.captured(1) + match.captured(2)).trimmed();
            word.startsWith("AND", Qt::CaseInsensitive))
            filter = word;
    return filter;
}

}  // namespace pelvar

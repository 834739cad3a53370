#include "platform/net/endpoint.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/core/error.h"

namespace pelvar {

Endpoint Endpoint::parse(const QString& text, int defaultPort) {
    QUrl url;
    url.setAuthority(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || text.contains('@'))
        throw Error('\'' + text + "' no es una dirección de la forma equipo[:puerto].");
    return {url.host(), url.port(defaultPort)};
}

bool Endpoint::isLoopback() const {
    static const QRegularExpression loopback(R"(^(localhost|::1|127(\.\d{1,3}){3})$)");
    return loopback.match(host).hasMatch();
}

QString Endpoint::text() const {
    return (host.contains(':') ? '[' + host + ']' : host) + ':' + QString::number(port);
}

}  // namespace pelvar

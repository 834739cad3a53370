// A small HTTP and HTTPS client. It follows no redirection.
#pragma once

#include <functional>
#include <string_view>

#include "platform/net/curl.h"

namespace pelvar {

struct HttpRequest {
    QString url;
    QStringList headers;  // "Name: value"
    QByteArray body;
    std::chrono::seconds patience{30};  // for the whole exchange
    // libcurl sends a request again when a connection that it kept turns out to be dead. One that
    // must not arrive twice therefore gets a new connection.
    bool repeatable = false;
    // When given, takes the body of a successful answer as it arrives, in place of the response;
    // what it throws ends the exchange and comes out of post().
    std::function<void(std::string_view)> takeBody;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

class HttpClient {
public:
    // With a file of certificates, those are trusted in place of the system's.
    explicit HttpClient(QString trustedCertificates = {})
        : trustedCertificates_(std::move(trustedCertificates)) {}

    // Any status is an answer. Throws NetworkError when there is none.
    HttpResponse post(const HttpRequest& request);

    // Of the last answer; empty when it had none of that name.
    QString header(const char* name) const;
    // Whether any of the last request left this machine.
    bool hasSent() const { return curl_.number(CURLINFO_REQUEST_SIZE) > 0; }

private:
    QString trustedCertificates_;
    Curl curl_;
};

}  // namespace pelvar

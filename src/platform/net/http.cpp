#include "platform/net/http.h"

namespace pelvar {

HttpResponse HttpClient::post(const HttpRequest& request) {
    curl_.prepare(request.url, "http,https", request.patience);
    curl_.set(CURLOPT_TIMEOUT, long(request.patience.count()));
    curl_.set(CURLOPT_HTTPHEADER, request.headers + QStringList{"Expect:"});
    curl_.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_.set(CURLOPT_POSTFIELDS, request.body.constData());
    curl_.set(CURLOPT_FRESH_CONNECT, long(!request.repeatable));
    curl_.trustOnly(trustedCertificates_);
    QByteArray body = curl_.perform();
    return {int(curl_.number(CURLINFO_RESPONSE_CODE)), std::move(body)};
}

QString HttpClient::header(const char* name) const {
    curl_header* found = nullptr;
    const CURLHcode code = curl_easy_header(curl_.handle(), name, 0, CURLH_HEADER, -1, &found);
    return code == CURLHE_OK ? QString::fromUtf8(found->value) : QString();
}

}  // namespace pelvar

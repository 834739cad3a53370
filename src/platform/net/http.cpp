/*
 * Posts requests through one libcurl handle that lives as long as the client. The write callback
 * gathers the body or hands it to the request's taker, and holds what the taker throws until
 * post() can throw it again. header() reads what the last post() left on the handle.
 */
#include "platform/net/http.h"

namespace pelvar {
namespace {

// The answer, unless its body goes to the request's taker.
struct Receiving {
    Curl& curl;
    const HttpRequest& request;
    QByteArray body;
    std::exception_ptr failure;
};

// An exception must not cross libcurl's C code, so it is stored here and rethrown once perform()
// has failed.
size_t receive(char* bytes, size_t, size_t count, void* receiving) noexcept {
    auto& [curl, request, body, failure] = *static_cast<Receiving*>(receiving);
    try {
        // A 404 gives 4 here, so an error's body still reaches the caller in the response.
        if (request.takeBody && curl.number(CURLINFO_RESPONSE_CODE) / 100 == 2)
            request.takeBody({bytes, count});
        else
            body.append(bytes, qsizetype(count));
        return count;
    } catch (...) {
        failure = std::current_exception();
        return 0;  // which ends the transfer
    }
}

}  // namespace

HttpResponse HttpClient::post(const HttpRequest& request) {
    curl_.prepare(request.url, "http,https", request.patience);
    curl_.set(CURLOPT_TIMEOUT, long(request.patience.count()));
    // An Expect header without a value stops libcurl from sending its own and waiting for a 100
    // answer.
    curl_.set(CURLOPT_HTTPHEADER, request.headers + QStringList{"Expect:"});
    curl_.set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    // libcurl keeps only this pointer, so the request's body must stay unchanged until perform()
    // returns.
    curl_.set(CURLOPT_POSTFIELDS, request.body.constData());
    curl_.set(CURLOPT_FRESH_CONNECT, long(!request.repeatable));
    curl_.trustOnly(trustedCertificates_);
    Receiving receiving{curl_, request, {}, {}};
    curl_.set(CURLOPT_WRITEFUNCTION, &receive);
    curl_.set(CURLOPT_WRITEDATA, &receiving);
    try {
        curl_.perform();
    } catch (const NetworkError&) {
        if (receiving.failure)
            std::rethrow_exception(receiving.failure);
        throw;
    }
    return {int(curl_.number(CURLINFO_RESPONSE_CODE)), std::move(receiving.body)};
}

QString HttpClient::header(const char* name) const {
    curl_header* found = nullptr;
    const CURLHcode code = curl_easy_header(curl_.handle(), name, 0, CURLH_HEADER, -1, &found);
    return code == CURLHE_OK ? QString::fromUtf8(found->value) : QString();
}

}  // namespace pelvar

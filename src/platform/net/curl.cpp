#include "platform/net/curl.h"

#include <QUrl>

#include "platform/net/endpoint.h"

namespace pelvar {
namespace {

constexpr std::chrono::seconds kConnectLimit{10};

size_t receive(char* bytes, size_t, size_t count, void* received) noexcept try {
    static_cast<QByteArray*>(received)->append(bytes, qsizetype(count));
    return count;
} catch (const std::bad_alloc&) {
    return 0;
}

QString explain(CURLcode code) {
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return "la dirección no es válida";
    case CURLE_COULDNT_RESOLVE_HOST: return "no se encontró ese nombre";
    case CURLE_COULDNT_CONNECT: return "no acepta conexiones";
    case CURLE_OPERATION_TIMEDOUT: return "no respondió a tiempo";
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return "se interrumpió la conexión";
    case CURLE_PEER_FAILED_VERIFICATION: return "su certificado no es de confianza";
    case CURLE_SSL_CACERT_BADFILE: return "no se pudo leer el archivo de certificados de confianza";
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR: return "no se pudo establecer una conexión cifrada";
    case CURLE_LOGIN_DENIED: return "rechazó el usuario o la clave";
    default: return curl_easy_strerror(code);
    }
}

}  // namespace

Curl::Curl() : handle_(curl_easy_init(), &curl_easy_cleanup) {
    if (!handle_)
        throw Error("No fue posible iniciar la biblioteca de red.");
}

void Curl::prepare(const QString& url, const char* protocols, std::chrono::seconds patience) {
    curl_easy_reset(handle_.get());
    lists_.clear();
    if (url != url_) {  // a client most often calls the same address again
        url_ = url;
        host_ = QUrl(url).host();
    }
    set(CURLOPT_URL, url);
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXCONNECTS, 1L);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));  // or any newer one
    set(CURLOPT_CONNECTTIMEOUT, long(std::min(kConnectLimit, patience).count()));
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, long(patience.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, long(patience.count()));
    set(CURLOPT_WRITEFUNCTION, &receive);
    set(CURLOPT_WRITEDATA, &received_);
    if (Endpoint{host_}.isLoopback())
        set(CURLOPT_PROXY, "");
}

void Curl::set(CURLoption option, const QStringList& lines) {
    curl_slist* list = nullptr;
    for (const QString& line : lines)
        list = curl_slist_append(list, line.toUtf8().constData());
    set(option, lists_.emplace_back(list, &curl_slist_free_all).get());
}

void Curl::trustOnly(const QString& certificates) {
    if (certificates.isEmpty())
        return;
    set(CURLOPT_CAINFO, certificates);
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
}

QByteArray Curl::perform() {
    const CURLcode code = curl_easy_perform(handle_.get());
    QByteArray received = std::exchange(received_, {});
    check(code);
    return received;
}

long Curl::number(CURLINFO info) const {
    long value = 0;
    check(curl_easy_getinfo(handle_.get(), info, &value));
    return value;
}

void Curl::check(CURLcode code, const QString& explanation) const {
    if (code != CURLE_OK)
        throw NetworkError("Falló la comunicación con " + host_ + ": " +
                               (explanation.isEmpty() ? explain(code) : explanation) + '.',
                           code);
}

}  // namespace pelvar

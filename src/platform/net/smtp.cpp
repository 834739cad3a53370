#include "platform/net/smtp.h"

#include <QBuffer>
#include <QUrl>

namespace pelvar {
namespace {

constexpr std::chrono::seconds kPatience{30};
constexpr int kFirstRefusal = 400;  // of the reply codes

size_t readMessage(char* bytes, size_t size, size_t count, void* message) {
    return size_t(static_cast<QBuffer*>(message)->read(bytes, qint64(size * count)));
}

}  // namespace

void SmtpClient::prepare() {
    QUrl url;
    url.setScheme("smtp");
    url.setHost(account_.host);
    if (account_.port != 0)
        url.setPort(account_.port);
    curl_.prepare(url.toString(), "smtp", kPatience);
    curl_.set(CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_.trustOnly(account_.trustedCertificates);
    if (account_.logIn == SmtpLogIn::None)
        return;
    curl_.set(CURLOPT_USERNAME, account_.user);
    curl_.set(CURLOPT_PASSWORD, account_.password);
    curl_.set(CURLOPT_LOGIN_OPTIONS, account_.logIn == SmtpLogIn::Sasl
                                         ? "AUTH=CRAM-MD5;AUTH=DIGEST-MD5;AUTH=PLAIN;AUTH=LOGIN"
                                         : "AUTH=LOGIN;AUTH=PLAIN");
}

void SmtpClient::connect() {
    prepare();
    curl_.set(CURLOPT_CUSTOMREQUEST, "NOOP");
    curl_.set(CURLOPT_NOBODY, 1L);
    curl_.perform();
}

void SmtpClient::send(const MailMessage& message) {
    QBuffer mime;
    mime.setData(message.toMime());
    mime.open(QIODevice::ReadOnly);
    QStringList recipients;
    for (const MailAddress& recipient : message.recipients())
        recipients << recipient.address;

    try {
        prepare();
        curl_.set(CURLOPT_MAIL_FROM, message.from.address);
        curl_.set(CURLOPT_MAIL_RCPT, recipients);
        curl_.set(CURLOPT_UPLOAD, 1L);
        curl_.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
        curl_.set(CURLOPT_READFUNCTION, &readMessage);
        curl_.set(CURLOPT_READDATA, &mime);
        curl_.perform();
    } catch (const NetworkError& error) {
        const long reply = curl_.number(CURLINFO_RESPONSE_CODE);
        throw MailError(reply >= kFirstRefusal
                            ? QString("El servidor rechazó el mensaje (respuesta %1).").arg(reply)
                            : error.message());
    }
}

}  // namespace pelvar

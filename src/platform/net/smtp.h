// A small SMTP client. It turns to TLS whenever the server offers it, and then insists on a
// certificate that it trusts.
#pragma once

#include "platform/net/curl.h"
#include "platform/net/mail_message.h"

namespace pelvar {

enum class SmtpLogIn {
    None,
    Password,  // LOGIN or PLAIN
    Sasl,      // also CRAM-MD5 and DIGEST-MD5, which are preferred
};

struct SmtpAccount {
    QString host;
    quint16 port = 0;  // 0 for the usual one
    SmtpLogIn logIn = SmtpLogIn::Password;
    QString user;
    QString password;
    QString trustedCertificates;  // a file of them, in place of the system's
};

class SmtpClient {
public:
    explicit SmtpClient(SmtpAccount account) : account_(std::move(account)) {}

    // Connects and logs in. Throws NetworkError.
    void connect();
    // Throws MailError.
    void send(const MailMessage& message);

private:
    void prepare();

    SmtpAccount account_;
    Curl curl_;
};

}  // namespace pelvar

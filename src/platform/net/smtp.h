// A small SMTP client. It turns to TLS whenever the server offers it, and then insists on a
// certificate that it trusts; a log-in goes only over TLS, so that no password crosses the network
// in the clear.
#pragma once

#include <optional>

#include "platform/net/mail_message.h"
#include "platform/net/smtp_connection.h"

namespace pelvar {

enum class SmtpLogIn {
    None,
    Password,  // PLAIN, else LOGIN
    Sasl,      // the first that the server offers of saslMechanisms()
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

    // Connects and logs in. Throws NetworkError, or Error when the server's part of a log-in makes
    // no sense.
    void connect();
    // Connects unless connected, sends and leaves. Throws MailError.
    void send(const MailMessage& message);

private:
    QStringList greet();
    void logIn(const QStringList& offered);
    void authenticate(const QString& mechanism);
    void transfer(const MailMessage& message, const QByteArray& mime);

    SmtpAccount account_;
    Curl curl_;
    std::optional<SmtpConnection> connection_;
};

}  // namespace pelvar

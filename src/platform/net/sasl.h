// The SASL mechanisms with which a mail client logs in, each as the responses it gives to the
// server's challenges. The exchange itself, and the choice among them, is the SMTP client's.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace pelvar {

struct SaslCredentials {
    QString user;
    QString password;
};

// A mechanism's answer to one challenge. Throws Error when the challenge makes no sense, or the
// server proves not to know the password.
using SaslStep = std::function<QByteArray(const QByteArray& challenge)>;

struct SaslMechanism {
    QString name;
    std::optional<QByteArray> initialResponse;  // sent with the command itself
    SaslStep respond;
};

// The whole list, in the order of preference: CRAM-MD5, CRAM-SHA1, DIGEST-MD5, OTP, PLAIN, SKEY,
// LOGIN and ANONYMOUS.
QStringList saslMechanisms();
// Only those that send the user's own name and password: PLAIN, then LOGIN.
QStringList passwordMechanisms();

// The first of the wanted that the server offers, if any.
std::optional<QString> chooseMechanism(const QStringList& wanted, const QStringList& offered);

// One of the above. DIGEST-MD5 names the service on the host, "smtp/mail.example.co".
SaslMechanism saslMechanism(const QString& name, const SaslCredentials& credentials,
                            const QString& digestUri);

// The steps that take their own randomness or speak for a whole mechanism, apart, so that they can
// be checked against the published examples.
QByteArray cramResponse(const QString& name, const SaslCredentials& credentials,
                        const QByteArray& challenge);
// Returns the response, and the server's proof that it expects.
std::pair<QByteArray, QByteArray> digestMd5Response(const QByteArray& challenge,
                                                    const SaslCredentials& credentials,
                                                    const QString& digestUri,
                                                    const QByteArray& clientNonce);
// "otp-md5 499 ke1234 ext" gives "hex:" and the 16 hexadecimal digits of the password.
QByteArray otpResponse(const QByteArray& challenge, const QString& passphrase);
// "95 Qa58308" gives the password's eight bytes.
QByteArray skeyResponse(const QByteArray& challenge, const QString& passphrase);

}  // namespace pelvar

/*
 * Builds, for a mechanism's name, the first response and the function that answers the server's
 * challenges. saslMechanism() binds the credentials into that function, which passes each
 * challenge to the matching response function or, for LOGIN and DIGEST-MD5, to a closure that
 * remembers how far the exchange has come. Such a mechanism serves for one log-in only. Challenges
 * and responses are raw bytes here; base64 is left to the caller.
 */
#include "platform/net/sasl.h"

#include <QHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <memory>

#include "platform/core/error.h"
#include "platform/net/one_time_password.h"

namespace pelvar {
namespace {

// Each step of a sequence costs one more digest, so this bounds the work that a challenge can ask
// for.
constexpr int kMaximumSequence = 9999;

// Being noreturn, it can end a lambda or a switch branch that would otherwise have to return a
// value.
[[noreturn]] void refuse(const QString& mechanism) {
    throw Error("El servidor envió un desafío de " + mechanism + " que no se entiende.");
}

QByteArray md5(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// The directives of a DIGEST-MD5 challenge: name=value or name="value", with \ quoting. Of a
// directive given twice, such as a second realm, the first counts.
QHash<QByteArray, QByteArray> directivesOf(const QByteArray& challenge) {
    QHash<QByteArray, QByteArray> directives;
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < challenge.size() &&
               (challenge[at] == ' ' || challenge[at] == '\t' || challenge[at] == ',' ||
                challenge[at] == '\r' || challenge[at] == '\n'))
            ++at;
    };
    for (skipBlanks(); at < challenge.size(); skipBlanks()) {
        // For realm="a,b",qop=auth the first round takes realm with the value a,b, comma included,
        // and the second takes qop with auth.
        const qsizetype equals = challenge.indexOf('=', at);
        if (equals < 0)
            refuse("DIGEST-MD5");
        const QByteArray name = challenge.mid(at, equals - at).trimmed().toLower();
        QByteArray value;
        at = equals + 1;
        if (at < challenge.size() && challenge[at] == '"') {
            for (++at; at < challenge.size() && challenge[at] != '"'; ++at) {
                // The character after a backslash is taken as it is, even a quote. The backslash
                // may be the last byte, hence the second check of the bounds.
                if (challenge[at] == '\\')
                    ++at;
                if (at < challenge.size())
                    value += challenge[at];
            }
            // Reaching the end here means that the closing quote is absent; otherwise this steps
            // over it.
            if (at++ >= challenge.size())
                refuse("DIGEST-MD5");
        } else {
            const qsizetype comma = challenge.indexOf(',', at);
            value = challenge.mid(at, comma < 0 ? -1 : comma - at).trimmed();
            at = comma < 0 ? challenge.size() : comma;
        }
        if (!directives.contains(name))
            directives.insert(name, value);
    }
    return directives;
}

// Backslashes are doubled first, or those put before the quotes would be doubled too: a"b\c
// becomes "a\"b\\c".
QByteArray quoted(QByteArray value) {
    return '"' + value.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

// The client's response and the server's proof are both this sum and differ only in a2. The secret
// comes in as hexadecimal digits already.
QByteArray digestSum(const QByteArray& hashedSecret, const QByteArray& noncesAndQop,
                     const QByteArray& a2) {
    return md5(hashedSecret + ':' + noncesAndQop + ':' + md5(a2).toHex()).toHex();
}

// "499 ke1234", with what may follow, as a sequence number and a seed.
std::pair<int, QByteArray> sequenceAndSeed(const QList<QByteArray>& words, qsizetype from,
                                           const QString& mechanism) {
    bool isNumber = false;
    // value() gives an empty array past the end of the list, so a challenge that is too short
    // fails the checks below instead of reading out of range.
    const int sequence = words.value(from).toInt(&isNumber);
    const QByteArray seed = words.value(from + 1);
    if (!isNumber || sequence < 0 || sequence > kMaximumSequence || seed.isEmpty())
        refuse(mechanism);
    return {sequence, seed};
}

// For mechanisms that say everything in their initial response: any challenge after it is refused.
SaslStep none(const QString& mechanism) {
    return [=](const QByteArray&) -> QByteArray { refuse(mechanism); };
}

SaslStep login(const SaslCredentials& credentials) {
    // The count is shared because std::function may copy the closure, and all copies must go on
    // from the same step. The prompts are not read: the first challenge gets the user, the second
    // the password, and a third is refused.
    auto asked = std::make_shared<int>(0);
    return [=](const QByteArray&) {
        switch ((*asked)++) {
        case 0: return credentials.user.toUtf8();
        case 1: return credentials.password.toUtf8();
        default: refuse("LOGIN");
        }
    };
}

SaslStep digestMd5(const SaslCredentials& credentials, const QString& digestUri) {
    // Empty until the first challenge is answered; from then on it holds the sum that the server
    // must send back as rspauth.
    auto proof = std::make_shared<std::optional<QByteArray>>();
    return [=](const QByteArray& challenge) {
        if (!*proof) {
            // 128 random bits written in base 36, whose letters and digits need no quoting in the
            // response.
            const QByteArray nonce =
                QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
                QByteArray::number(QRandomGenerator::system()->generate64(), 36);
            auto [response, expected] = digestMd5Response(challenge, credentials, digestUri, nonce);
            *proof = expected;
            return response;
        }
        if (directivesOf(challenge).value("rspauth") != **proof)
            throw Error("El servidor de correo no demostró conocer la clave del buzón.");
        // The server's proof asks for nothing more, but the exchange still needs an empty answer
        // to go on.
        return QByteArray();
    };
}

}  // namespace

QStringList saslMechanisms() {
    return {"CRAM-MD5", "CRAM-SHA1", "DIGEST-MD5", "OTP", "PLAIN", "SKEY", "LOGIN", "ANONYMOUS"};
}

QStringList passwordMechanisms() {
    return {"PLAIN", "LOGIN"};
}

// The order of wanted decides, not the server's. The name is returned as wanted spells it, so a
// server's "plain" still becomes the "PLAIN" that saslMechanism() compares exactly.
std::optional<QString> chooseMechanism(const QStringList& wanted, const QStringList& offered) {
    for (const QString& name : wanted)
        if (offered.contains(name, Qt::CaseInsensitive))
            return name;
    return std::nullopt;
}

// An initial response of nullopt means that the server speaks first, while an empty one is still a
// response and is sent as such.
SaslMechanism saslMechanism(const QString& name, const SaslCredentials& credentials,
                            const QString& digestUri) {
    const QByteArray user = credentials.user.toUtf8();
    if (name.startsWith("CRAM-"))
        return {name, std::nullopt, [=](const QByteArray& challenge) {
                    return cramResponse(name, credentials, challenge);
                }};
    if (name == "DIGEST-MD5")
        return {name, std::nullopt, digestMd5(credentials, digestUri)};
    if (name == "OTP")
        return {name, '\0' + user, [=](const QByteArray& challenge) {
                    return otpResponse(challenge, credentials.password);
                }};
    // The empty field before the first zero byte is the identity to act as, left to the server to
    // derive from the user: \0ana\0secret.
    if (name == "PLAIN")
        return {name, '\0' + user + '\0' + credentials.password.toUtf8(), none(name)};
    if (name == "SKEY")
        return {name, user, [=](const QByteArray& challenge) {
                    return skeyResponse(challenge, credentials.password);
                }};
    if (name == "LOGIN")
        return {name, std::nullopt, login(credentials)};
    if (name == "ANONYMOUS")  // the address only tells the server whom to thank
        return {name, user.isEmpty() ? QByteArray("anonymous") : user, none(name)};
    throw Error("No se conoce el método de autenticación " + name + '.');
}

QByteArray cramResponse(const QString& name, const SaslCredentials& credentials,
                        const QByteArray& challenge) {
    // The name picks only the hash; the response is the user, a space and the keyed digest of the
    // whole challenge in hexadecimal.
    const auto algorithm = name == "CRAM-SHA1" ? QCryptographicHash::Sha1 : QCryptographicHash::Md5;
    return credentials.user.toUtf8() + ' ' +
           QMessageAuthenticationCode::hash(challenge, credentials.password.toUtf8(), algorithm)
               .toHex();
}

std::pair<QByteArray, QByteArray> digestMd5Response(const QByteArray& challenge,
                                                    const SaslCredentials& credentials,
                                                    const QString& digestUri,
                                                    const QByteArray& clientNonce) {
    const auto directives = directivesOf(challenge);
    const QByteArray nonce = directives.value("nonce");
    const QByteArray algorithm = directives.value("algorithm");
    // A server that names no qop means auth; one that sends "auth-int, auth" passes as well, since
    // each item is trimmed.
    const QList<QByteArray> protections = directives.value("qop", "auth").split(',');
    if (nonce.isEmpty() || algorithm != "md5-sess" ||
        std::ranges::none_of(protections,
                             [](const QByteArray& qop) { return qop.trimmed() == "auth"; }))
        refuse("DIGEST-MD5");

    // Without the server's word for UTF-8, names and passwords are ISO 8859-1.
    const bool isUtf8 = directives.value("charset") == "utf-8";
    const auto encoded = [&](const QString& text) {
        return isUtf8 ? text.toUtf8() : text.toLatin1();
    };
    const QByteArray realm = directives.value("realm");
    const QByteArray uri = digestUri.toUtf8();
    const QByteArray user = encoded(credentials.user);
    // The inner digest goes in as its 16 raw bytes, not as hexadecimal; only the outer one is
    // written as digits. An absent realm counts as empty.
    const QByteArray secret = md5(md5(user + ':' + realm + ':' + encoded(credentials.password)) +
                                  ':' + nonce + ':' + clientNonce)
                                  .toHex();
    // The count stays at 1 because a nonce pair is used for a single response.
    const QByteArray noncesAndQop = nonce + ":00000001:" + clientNonce + ":auth";

    QByteArrayList response;
    if (isUtf8)
        response << "charset=utf-8";
    response << "username=" + quoted(user);
    if (directives.contains("realm"))
        response << "realm=" + quoted(realm);
    response << "nonce=" + quoted(nonce) << "nc=00000001"
             << "cnonce=" + quoted(clientNonce) << "digest-uri=" + quoted(uri)
             << "response=" + digestSum(secret, noncesAndQop, "AUTHENTICATE:" + uri) << "qop=auth";
    // The proof leaves out the word AUTHENTICATE and keeps the colon, so the client's own response
    // sent back would not match it.
    return {response.join(','), digestSum(secret, noncesAndQop, ':' + uri)};
}

QByteArray otpResponse(const QByteArray& challenge, const QString& passphrase) {
    // simplified() leaves single spaces, so no empty words shift the positions: "otp-md5 499
    // ke1234 ext" has the sequence at 1 and the seed at 2, and the rest is ignored.
    const QList<QByteArray> words = challenge.simplified().split(' ');
    static const std::pair<const char*, QCryptographicHash::Algorithm> kAlgorithms[] = {
        {"otp-md4", QCryptographicHash::Md4},
        {"otp-md5", QCryptographicHash::Md5},
        {"otp-sha1", QCryptographicHash::Sha1}};
    const auto algorithm = std::ranges::find_if(
        kAlgorithms, [&](const auto& known) { return words.value(0) == known.first; });
    if (algorithm == std::end(kAlgorithms))
        refuse("OTP");
    const auto [sequence, seed] = sequenceAndSeed(words, 1, "OTP");
    // Seeds are not case-sensitive, and are hashed in small letters.
    return "hex:" +
           oneTimePassword(algorithm->second, seed.toLower(), passphrase.toUtf8(), sequence)
               .toHex();
}

QByteArray skeyResponse(const QByteArray& challenge, const QString& passphrase) {
    // There is no algorithm word, so the sequence stands at 0. The seed keeps its case, unlike in
    // OTP: Qa58308 is hashed as it came.
    const auto [sequence, seed] = sequenceAndSeed(challenge.simplified().split(' '), 0, "SKEY");
    return oneTimePassword(QCryptographicHash::Md4, seed, passphrase.toUtf8(), sequence);
}

}  // namespace pelvar

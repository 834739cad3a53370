/*
 * Sends one message per connection: libcurl opens the connection and sees to TLS, and the SMTP
 * commands after that are written here. connect() greets the server again to learn its mechanisms
 * and then logs in with the first that suits the account. send() builds the message before it
 * connects, runs the transfer and drops the connection whether that succeeds or fails.
 */
#include "platform/net/smtp.h"

#include <QSysInfo>
#include <QUrl>

#include "platform/net/sasl.h"

namespace pelvar {
namespace {

constexpr std::chrono::seconds kPatience{30};
constexpr int kAuthenticated = 235;
constexpr int kChallenge = 334;
constexpr int kSendData = 354;
// Ends the exchange with a server that answers every response with another challenge.
constexpr int kMostChallenges = 8;

QString domainName() {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? "localhost" : name;
}

// The mechanisms that an EHLO reply lists, "AUTH CRAM-MD5 PLAIN" or the older "AUTH=PLAIN".
QStringList mechanismsOffered(const SmtpReply& reply) {
    QStringList offered;
    for (const QByteArray& line : reply.lines) {
        const QStringList words = QString::fromLatin1(line).simplified().split(' ');
        // The length check keeps out longer words that merely begin with AUTH. Even a blank line
        // splits into one empty word, so words[0] exists.
        if (words[0].size() == 4 && words[0].startsWith("AUTH", Qt::CaseInsensitive))
            offered += words.mid(1);
        else if (words[0].startsWith("AUTH=", Qt::CaseInsensitive))
            offered += QStringList{words[0].mid(5)} + words.mid(1);
    }
    return offered;
}

// Every line that begins with a dot gets another, so that none ends the message early.
QByteArray dotStuffed(const QByteArray& mime) {
    // The first line has no line break before it, so the replacement below would miss its dot. A
    // text of ".a" goes out as "..a", a line break, and the lone dot that ends the message.
    QByteArray stuffed = mime.startsWith('.') ? "." + mime : mime;
    stuffed.replace("\r\n.", "\r\n..");
    if (!stuffed.endsWith("\r\n"))
        stuffed += "\r\n";
    return stuffed + ".\r\n";
}

// With no code given, any reply that is not a refusal will do.
void expect(const SmtpReply& reply, int code = 0) {
    if (reply.isRefusal() || (code != 0 && reply.code != code))
        throw MailError(QString("El servidor rechazó el mensaje (respuesta %1).").arg(reply.code));
}

}  // namespace

void SmtpClient::connect() {
    QUrl url;
    url.setScheme("smtp");
    url.setHost(account_.host);
    if (account_.port != 0)
        url.setPort(account_.port);
    // libcurl takes the path of an SMTP address as the name to give in its own EHLO.
    url.setPath('/' + domainName());
    curl_.prepare(url.toString(), "smtp", kPatience);
    // A password never crosses the network in the clear, not even to a server on this machine.
    const bool logsIn = account_.logIn != SmtpLogIn::None;
    curl_.set(CURLOPT_USE_SSL, long(logsIn ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_.trustOnly(account_.trustedCertificates);
    // perform() then stops once the connection is ready and leaves it open for the commands that
    // follow.
    curl_.set(CURLOPT_CONNECT_ONLY, 1L);
    try {
        curl_.perform();
    } catch (const NetworkError& error) {
        if (error.code() == CURLE_USE_SSL_FAILED && logsIn)
            curl_.check(error.code(),
                        "no ofrece una conexión cifrada, y sin ella no se le envía la clave");
        throw;
    }
    connection_.emplace(curl_, kPatience);
    logIn(greet());
}

// libcurl has greeted the server already, but keeps what it answered to itself.
QStringList SmtpClient::greet() {
    const SmtpReply reply = connection_->command("EHLO " + domainName().toUtf8());
    if (reply.isRefusal())
        curl_.check(CURLE_WEIRD_SERVER_REPLY, "no aceptó el saludo");
    return mechanismsOffered(reply);
}

void SmtpClient::logIn(const QStringList& offered) {
    if (account_.logIn == SmtpLogIn::None || offered.isEmpty())
        return;  // a server that asks for no log-in refuses the message if it wanted one
    const auto chosen = chooseMechanism(
        account_.logIn == SmtpLogIn::Sasl ? saslMechanisms() : passwordMechanisms(), offered);
    if (!chosen)
        curl_.check(CURLE_LOGIN_DENIED,
                    "no admite ninguna de las formas de identificarse que conoce este programa (" +
                        offered.join(", ") + ")");
    authenticate(*chosen);
}

void SmtpClient::authenticate(const QString& name) {
    const SaslMechanism mechanism =
        saslMechanism(name, {account_.user, account_.password}, "smtp/" + account_.host);
    QByteArray command = "AUTH " + name.toLatin1();
    // An empty initial response is written as "=", since a bare "AUTH SKEY" would tell the server
    // that none was sent.
    if (mechanism.initialResponse)
        command +=
            ' ' + (mechanism.initialResponse->isEmpty() ? QByteArray("=")
                                                        : mechanism.initialResponse->toBase64());
    SmtpReply reply = connection_->command(command);
    // Runs only while the server keeps asking, so a mechanism that finished in the command itself
    // skips it. If the limit is reached, the code is still 334 and the check below treats it as a
    // failed log-in.
    for (int step = 0; reply.code == kChallenge && step < kMostChallenges; ++step) {
        QByteArray response;
        try {
            response = mechanism.respond(QByteArray::fromBase64(reply.lines.value(0).trimmed()));
        } catch (const Error&) {
            connection_->command("*");  // gives the exchange up
            throw;
        }
        reply = connection_->command(response.toBase64());
    }
    if (reply.code != kAuthenticated)
        curl_.check(CURLE_LOGIN_DENIED);
}

void SmtpClient::send(const MailMessage& message) {
    // Done first because it checks every address: a bad one throws before anything is sent, and
    // transfer() can put the addresses into its commands as they are.
    const QByteArray mime = message.toMime();
    try {
        if (!connection_)
            connect();
        transfer(message, mime);
    } catch (const NetworkError& error) {
        // The server may be left in the middle of an exchange, so the next send() must start with
        // a new connection.
        connection_.reset();
        throw MailError(error.message());
    } catch (const MailError&) {
        connection_.reset();
        throw;
    }
    try {
        connection_->command("QUIT");
    } catch (const NetworkError&) {
        // the message was taken, and a goodbye lost on the way changes nothing
    }
    connection_.reset();
}

void SmtpClient::transfer(const MailMessage& message, const QByteArray& mime) {
    expect(connection_->command("MAIL FROM:<" + message.from.address.toUtf8() + '>'));
    // One refused recipient stops the whole message, as DATA has not been sent yet.
    for (const MailAddress& recipient : message.recipients())
        expect(connection_->command("RCPT TO:<" + recipient.address.toUtf8() + '>'));
    // Only 354 invites the text; another positive reply would not mean that the server is ready
    // for it.
    expect(connection_->command("DATA"), kSendData);
    connection_->write(dotStuffed(mime));
    // This reply, not the end of the writing, tells that the server took the message.
    expect(connection_->read());
}

}  // namespace pelvar

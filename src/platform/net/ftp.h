// A small FTP client: passive, binary, over IPv4 and with no proxy. Every failure is an Error.
#pragma once

#include "platform/net/curl.h"
#include "platform/net/endpoint.h"

namespace pelvar {

class FtpClient {
public:
    // Connects and logs in, over TLS when the server offers it. The connection ends with the
    // object. `certificates` is a file of those to trust in place of the system's, or empty.
    FtpClient(Endpoint server, QString user, QString password, QString certificates = {},
              std::chrono::seconds patience = std::chrono::seconds(30));

    // Absolute, or relative to the folder of the log-in.
    void enter(const QString& folder);

    // The file gets its name only once it has arrived whole: until then it has a name of its own,
    // and what a failure leaves of it is removed then, or else on the next connection of this
    // user, even in a later run of the program.
    void put(const QString& name, const QByteArray& contents);
    QByteArray get(const QString& name);
    void remove(const QString& name);

private:
    void prepare(const QString& name = {});
    void send(const QStringList& commands);
    void removeLeftovers();
    QString account() const;

    Endpoint server_;
    QString user_;
    QString password_;
    QString certificates_;
    std::chrono::seconds patience_;
    QString folder_;
    Curl curl_;
};

}  // namespace pelvar

// A small FTP client: passive, binary, over IPv4 and with no proxy. Every failure is an Error.
#pragma once

#include "platform/net/curl.h"
#include "platform/net/endpoint.h"

namespace pelvar {

class FtpClient {
public:
    // Connects and logs in. The connection ends with the object.
    FtpClient(Endpoint server, QString user, QString password,
              std::chrono::seconds patience = std::chrono::seconds(30));

    // Absolute, or relative to the folder of the log-in.
    void enter(const QString& folder);

    void put(const QString& name, const QByteArray& contents);
    QByteArray get(const QString& name);
    void remove(const QString& name);

private:
    void prepare(const QString& name = {});
    void send(const QStringList& commands);

    Endpoint server_;
    QString user_;
    QString password_;
    std::chrono::seconds patience_;
    QString folder_;
    Curl curl_;
};

}  // namespace pelvar

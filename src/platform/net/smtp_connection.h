// An SMTP conversation over a connection that libcurl opened in its connect-only mode: libcurl has
// read the greeting and, when asked, turned to TLS; the commands from there on are ours.
#pragma once

#include <QByteArrayList>
#include <chrono>

#include "platform/net/curl.h"

namespace pelvar {

struct SmtpReply {
    int code = 0;
    QByteArrayList lines;  // without their codes

    bool isRefusal() const { return code >= 400; }
};

class SmtpConnection {
public:
    SmtpConnection(Curl& curl, std::chrono::seconds patience) : curl_(curl), patience_(patience) {}

    // Sends the line, with its line break, and reads the reply. Throws NetworkError.
    SmtpReply command(const QByteArray& line);
    void write(const QByteArray& bytes);
    SmtpReply read();

private:
    QByteArray readLine();
    void waitFor(bool reading);

    Curl& curl_;
    std::chrono::seconds patience_;
    QByteArray received_;
};

}  // namespace pelvar

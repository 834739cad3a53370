// A host and a port, as a user writes them.
#pragma once

#include <QString>

namespace pelvar {

struct Endpoint {
    QString host;
    int port = 0;

    // "host[:port]", an IPv6 address in brackets. Throws for anything else.
    static Endpoint parse(const QString& text, int defaultPort);

    // Whether what is sent there never leaves this machine.
    bool isLoopback() const;
    QString text() const;
};

}  // namespace pelvar

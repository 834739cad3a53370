// The application server for clients on other computers.
#pragma once

#include <functional>

#include "platform/net/endpoint.h"

namespace pelvar::server {

struct ServiceOptions {
    QString database;
    Endpoint endpoint;  // port 0 takes any free one
    // PEM files. Without them only a loopback address is served.
    QString certificate;
    QString privateKey;
};

// Serves until SIGTERM or SIGINT, which end the process. `onListening` gets the service's URL.
void serve(const ServiceOptions& options, const std::function<void(const QString&)>& onListening);

}  // namespace pelvar::server

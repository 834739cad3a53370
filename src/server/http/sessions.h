// The clients that are logged in over HTTP, each known by a random token.
#pragma once

#include <atomic>
#include <map>
#include <mutex>

#include "server/application_server.h"

namespace pelvar::server {

class Sessions {
public:
    using Clock = std::chrono::steady_clock;

    struct Client {
        explicit Client(const QString& database) : server(database) {}

        ApplicationServer server;
        std::mutex busy;  // held for the length of a call
        std::atomic<Clock::time_point> lastUsed = Clock::now();
    };

    // Returns its token. Clients that have long been idle give up their database connection here;
    // one that is still alive logs in again by itself.
    std::string add(std::shared_ptr<Client> client);
    // Null for an unknown token.
    std::shared_ptr<Client> find(const std::string& token);
    void remove(const std::string& token);

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Client>> clients_;
};

}  // namespace pelvar::server

// The clients that are logged in over HTTP, each known by a random token. A session holds no
// database connection; it ends at its log-out, or once it has been idle past its limit.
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
        explicit Client(std::shared_ptr<ConnectionPool> pool) : server(std::move(pool)) {}

        ApplicationServer server;
        std::mutex busy;  // held for the length of a call
        std::atomic<Clock::time_point> lastUsed = Clock::now();
    };

    explicit Sessions(std::chrono::seconds idleLimit) : idleLimit_(idleLimit) {}

    // Returns its token.
    std::string add(std::shared_ptr<Client> client);
    // Null for an unknown or expired token. A client that is still alive logs in again by itself.
    std::shared_ptr<Client> find(const std::string& token);
    void remove(const std::string& token);
    // Ends the sessions that have been idle too long; a timer calls it.
    void expire();

private:
    bool hasExpired(const Client& client) const {
        return Clock::now() - client.lastUsed.load() > idleLimit_;
    }

    const std::chrono::seconds idleLimit_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Client>> clients_;
};

}  // namespace pelvar::server

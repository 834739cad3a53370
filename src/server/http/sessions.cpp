/*
 * Keeps the logged-in clients in a map by token, guarded by one mutex. Lookups hand out shared
 * ownership, so a request that has its client can finish after the session is removed.
 */
#include "server/http/sessions.h"

#include <sodium.h>

namespace pelvar::server {
namespace {

constexpr int kTokenBytes = 32;

}  // namespace

std::string Sessions::add(std::shared_ptr<Client> client) {
    QByteArray random(kTokenBytes, '\0');
    randombytes_buf(random.data(), random.size());
    const std::string token = random.toHex().toStdString();

    const std::lock_guard lock(mutex_);
    clients_[token] = std::move(client);
    return token;
}

std::shared_ptr<Sessions::Client> Sessions::find(const std::string& token) {
    const std::lock_guard lock(mutex_);
    const auto found = clients_.find(token);
    if (found == clients_.end())
        return nullptr;
    // Checked here as well, since a session may pass its limit between two runs of expire.
    if (hasExpired(*found->second)) {
        clients_.erase(found);
        return nullptr;
    }
    // Each successful lookup restarts the idle time.
    found->second->lastUsed = Clock::now();
    return found->second;
}

void Sessions::remove(const std::string& token) {
    const std::lock_guard lock(mutex_);
    clients_.erase(token);
}

void Sessions::expire() {
    const std::lock_guard lock(mutex_);
    std::erase_if(clients_, [this](const auto& entry) { return hasExpired(*entry.second); });
}

}  // namespace pelvar::server

#include "server/http/sessions.h"

#include <sodium.h>

namespace pelvar::server {
namespace {

constexpr std::chrono::minutes kIdleLimit{10};
constexpr int kTokenBytes = 32;

}  // namespace

std::string Sessions::add(std::shared_ptr<Client> client) {
    QByteArray random(kTokenBytes, '\0');
    randombytes_buf(random.data(), random.size());
    const std::string token = random.toHex().toStdString();

    const std::lock_guard lock(mutex_);
    std::erase_if(clients_, [](const auto& entry) {
        return Clock::now() - entry.second->lastUsed.load() > kIdleLimit;
    });
    clients_[token] = std::move(client);
    return token;
}

std::shared_ptr<Sessions::Client> Sessions::find(const std::string& token) {
    const std::lock_guard lock(mutex_);
    const auto found = clients_.find(token);
    if (found == clients_.end())
        return nullptr;
    found->second->lastUsed = Clock::now();
    return found->second;
}

void Sessions::remove(const std::string& token) {
    const std::lock_guard lock(mutex_);
    clients_.erase(token);
}

}  // namespace pelvar::server

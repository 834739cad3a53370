// What the HTTP service allows each client, from the settings, so that no client, logged in or
// not, can take the server from the others.
#pragma once

#include <chrono>
#include <cstddef>

namespace pelvar::server {

struct ServiceLimits {
    // Before a log-in only that much may be sent; after it, the setting ServerBodyLimit (MiB).
    static constexpr size_t kAnonymousBody = 64 << 10;
    static constexpr size_t kHeader = 16 << 10;

    size_t body = size_t(64) << 20;
    // What all requests and answers in flight may take together: the smaller of this and a
    // quarter of the machine's memory, unless set.
    size_t memory = size_t(512) << 20;
    int connectionsPerAddress = 128;
    // Of the database's, that one user's requests hold at once in all his sessions.
    int connectionsPerUser = 2;
    // For a request's header, counted from the connection's start or its last answer, and so
    // also how long a kept connection may idle.
    std::chrono::seconds headerTime{20};
    // For a request's body, and for the client to take its answer.
    std::chrono::seconds bodyTime{120};
    std::chrono::seconds sessionIdle{600};

    // For a pool of so many connections: a user's share is a quarter of them, and at least 2.
    static ServiceLimits configured(int poolSize);
};

}  // namespace pelvar::server

// Slows whoever guesses passwords. After kFreeFailures failed log-ins for one user, or from one
// address, the next attempt is refused until a wait has passed, which doubles with every further
// failure up to 30 times the first. A success lifts it for that user and address, and so does a
// quiet spell. One throttle serves every session of the server process.
#pragma once

#include <QString>
#include <chrono>
#include <map>
#include <mutex>

namespace pelvar::server {

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kFreeFailures = 5;

    explicit LoginThrottle(Clock::duration firstWait) : firstWait_(firstWait) {}

    // Throws Error while the user or the address must still wait.
    void requireTurn(const QString& user, const QString& address);
    void failed(const QString& user, const QString& address);
    void succeeded(const QString& user, const QString& address);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
    };

    Clock::duration waitAfter(const Failures& failures) const;
    Failures* current(const QString& key, Clock::time_point now);

    Clock::duration firstWait_;
    std::mutex mutex_;
    std::map<QString, Failures> failures_;
};

// The server process's, whose first wait is the setting EsperaIngreso in seconds (1).
LoginThrottle& loginThrottle();

}  // namespace pelvar::server

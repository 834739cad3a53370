// What the administrator reads of a running server: one line per event on the standard error, for
// the system's journal, each with its time in UTC and the address it concerns. A line never holds
// a password nor a row's data. Events that a client can repeat at will, such as a refused log-in
// or a limit that it keeps hitting, are written once a minute for each address, with the count of
// those held back since.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace pelvar::server {

class OperationsLog {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kRepeatSpell{60};

    // Written at once.
    void note(const QString& address, const QString& text);
    // Of a kind that a client may repeat: the first of a spell is written, the rest counted.
    void noteRepeated(const QString& kind, const QString& address, const QString& text);

    // The database could not be reached, or was used; only a change is written, and a use while
    // it is up costs next to nothing.
    void databaseFailed(const QString& address, const QString& detail);
    void databaseServed(const QString& address);

private:
    struct Spell {
        Clock::time_point start;
        int heldBack = 0;
    };

    void write(const QString& address, const QString& text);

    std::mutex mutex_;
    std::map<std::pair<QString, QString>, Spell> spells_;
    std::atomic<bool> databaseDown_ = false;
};

// The server process's one log.
OperationsLog& operationsLog();

}  // namespace pelvar::server

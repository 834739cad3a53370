// Saves to one SQLite file from the connections of one process take turns here. SQLite's own
// waiting for its write lock is a poll that favours no one, so under many writers some would
// wait past the limit and be refused; a queue in the process serves them one after another.
#pragma once

#include <chrono>
#include <semaphore>

namespace pelvar::server {

class WriteQueue {
public:
    // A writer that waits longer than this is refused as locked.
    static constexpr std::chrono::seconds kLongestWait{30};

    // Throws the engine's Locked error when the turn does not come in time.
    void enter();
    void leave() { turn_.release(); }

private:
    std::binary_semaphore turn_{1};
};

}  // namespace pelvar::server

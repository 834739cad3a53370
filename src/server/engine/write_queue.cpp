/*
 * Waits up to kLongestWait for the one turn; a refused caller must not call leave().
 */
#include "server/engine/write_queue.h"

#include "server/engine/engines.h"

namespace pelvar::server {

void WriteQueue::enter() {
    if (!turn_.try_acquire_for(kLongestWait))
        raise(Failure::Locked, "la cola de escritura no avanzó");
}

}  // namespace pelvar::server

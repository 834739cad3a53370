/*
 * Works out the service's limits from the settings, passing the defaults of ServiceLimits as the
 * fallbacks.
 */
#include "server/http/service_limits.h"

#include <unistd.h>

#include "server/engine/number_setting.h"

namespace pelvar::server {

ServiceLimits ServiceLimits::configured(int poolSize) {
    const ServiceLimits fallback;
    const auto seconds = [](const char* name, std::chrono::seconds fallback) {
        return std::chrono::seconds(numberSetting(name, fallback.count()));
    };
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // When sysconf cannot tell, the fixed default stands. A machine with 1 GiB gets 256 MiB; from
    // 2 GiB up it stays at 512 MiB.
    const size_t memory = pages > 0 && pageSize > 0
                              ? std::min(fallback.memory, size_t(pages) * size_t(pageSize) / 4)
                              : fallback.memory;
    // Sizes are set in MiB, hence the shifts down for the fallback and up for the result. By
    // default a pool of 20 gives a user 5 connections and a pool of 4 gives 2; no setting can
    // exceed the pool.
    return {.body = size_t(numberSetting("ServerBodyLimit", qint64(fallback.body >> 20))) << 20,
            .memory = size_t(numberSetting("ServerMemoryBudget", qint64(memory >> 20))) << 20,
            .connectionsPerAddress =
                int(numberSetting("ServerConnectionsPerAddress", fallback.connectionsPerAddress)),
            .connectionsPerUser = int(std::min<qint64>(
                poolSize, numberSetting("ServerConnectionsPerUser",
                                        std::max(fallback.connectionsPerUser, poolSize / 4)))),
            .headerTime = seconds("ServerHeaderSeconds", fallback.headerTime),
            .bodyTime = seconds("ServerBodySeconds", fallback.bodyTime),
            .sessionIdle = seconds("ServerSessionSeconds", fallback.sessionIdle)};
}

}  // namespace pelvar::server

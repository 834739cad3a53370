// The application server as a library, for a client that runs it in its own process.
#include <future>

#include "platform/system/library.h"
#include "server/application_server.h"
#include "server/schema/schema.h"

PELVAR_EXPORT pelvar::AppServer* CreateAppServer() {
    // The catalogue of tables is made meanwhile, for the first statement checked once the
    // database is open; the log-in that comes first waits for less.
    static const std::future<void> catalogue =
        std::async(std::launch::async, [] { pelvar::server::allTables(); });
    return new pelvar::server::ApplicationServer(pelvar::server::configuredDatabase());
}

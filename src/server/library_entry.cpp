// The application server as a library, for a client that runs it in its own process.
#include "platform/system/library.h"
#include "server/application_server.h"

PELVAR_EXPORT pelvar::AppServer* CreateAppServer() {
    return new pelvar::server::ApplicationServer(pelvar::server::configuredDatabase());
}

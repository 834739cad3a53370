#include "platform/core/error.h"
#include "platform/remote/app_server.h"
#include "platform/system/library.h"

namespace pelvar {

std::unique_ptr<AppServer> loadLocalServer(const QString& libraryName) {
    auto* create = Library(libraryName).entry<ServerFactory>(kServerFactoryEntry);
    if (!create)
        throw Error("No fue posible cargar el servidor de aplicaciones " + libraryName + '.');
    return std::unique_ptr<AppServer>(create());
}

}  // namespace pelvar

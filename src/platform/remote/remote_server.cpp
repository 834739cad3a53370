#include "platform/core/error.h"
#include "platform/remote/app_server.h"

namespace pelvar {

std::unique_ptr<AppServer> connectRemoteServer(const QString& address) {
    throw Error("No fue posible conectar con el servidor de aplicaciones " + address + '.');
}

}  // namespace pelvar

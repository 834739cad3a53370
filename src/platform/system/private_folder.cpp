#include "platform/system/private_folder.h"

#include "platform/core/error.h"

namespace pelvar {

PrivateFolder::PrivateFolder() : folder_(QDir::temp().filePath("pelvar-XXXXXX")) {
    if (!folder_.isValid())
        throw Error("No fue posible crear una carpeta temporal en " + QDir::tempPath() + '.');
}

}  // namespace pelvar

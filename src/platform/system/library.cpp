#include "platform/system/library.h"

#include <dlfcn.h>
#include <link.h>

#include <QFileInfo>

#include "platform/core/error.h"

namespace pelvar {

QString moduleDirectory() {
    static const QString directory = [] {
        Dl_info info{};
        link_map* object = nullptr;
        dladdr1(reinterpret_cast<void*>(&moduleDirectory), &info, reinterpret_cast<void**>(&object),
                RTLD_DL_LINKMAP);
        const bool isLibrary = object && *object->l_name;
        return QFileInfo(QFile::decodeName(isLibrary ? object->l_name : "/proc/self/exe"))
            .canonicalPath();
    }();
    return directory;
}

Library::Library(const QString& name)
    : path_(pathOf(name)), handle_(dlopen(QFile::encodeName(path_), RTLD_NOW | RTLD_LOCAL)) {}

QString Library::pathOf(const QString& name) {
    return moduleDirectory() + '/' + QFileInfo(name).completeBaseName() + ".so";
}

void* Library::address(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

void* Library::requiredAddress(const char* name, const QString& what) const {
    if (void* const found = address(name))
        return found;
    throw Error("No fue posible cargar " + what + " (" + path_ + ").");
}

}  // namespace pelvar

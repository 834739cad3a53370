// ZumParams: the text that one program of the suite leaves for the next one that starts.
#include "platform/core/error.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"

namespace {

constexpr char kKey[] = "ZumParams";
constexpr char kName[] = "Texto";

}  // namespace

// The text lives until the next call.
PELVAR_EXPORT void GetParams(const char16_t** text) {
    static QString left;
    left.clear();
    pelvar::guarded([] { left = pelvar::registryValue(kKey, kName); });
    *text = pelvar::wide(left);
}

PELVAR_EXPORT void SetParams(const char16_t* text) {
    pelvar::guarded([text] {
        if (const QString given = QString::fromUtf16(text);
            given != pelvar::registryValue(kKey, kName))
            pelvar::setRegistryValue(kKey, kName, given);
    });
}

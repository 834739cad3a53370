// A setting that is a positive whole number, such as a size or a count.
#pragma once

#include "platform/system/settings.h"

namespace pelvar::server {

// The fallback when the setting is missing, zero or not a number.
inline qint64 numberSetting(const QString& name, qint64 fallback) {
    bool valid = false;
    const qint64 number = setting(name).toLongLong(&valid);
    return valid && number > 0 ? number : fallback;
}

}  // namespace pelvar::server

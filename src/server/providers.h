// The providers: what each fetches when the client gives no statement of its own.
#pragma once

#include <QString>
#include <span>

namespace pelvar::server {

struct Provider {
    const char* name;
    const char* statement = "";  // its first table is the one that updates write
    // Inserting a vacation may prescribe earlier rows through it, so the insert right is enough
    // for that, and it changes nothing else.
    bool prescribes = false;
};

std::span<const Provider> allProviders();
// In any letter case. Throws DatabaseError when there is none.
const Provider& providerNamed(const QString& name);
// In any letter case; null when there is none.
const Provider* findProvider(const QString& name);

}  // namespace pelvar::server

// ZumGnFunci: opens a stored mailbox password. Each result lives until its entry's next call.
#include "platform/core/error.h"
#include "platform/secrets/mailbox_password.h"
#include "platform/system/library.h"
#include "platform/system/settings.h"

using namespace pelvar;

// The mark, followed by the sealed bytes in hexadecimal.
PELVAR_EXPORT const char* FstGn_Desempaquetar(const char* stored) {
    static QByteArray unpacked;
    unpacked = mailbox::kMark + QByteArray::fromBase64(QByteArray(stored).mid(1)).toHex();
    return unpacked.constData();
}

// Null when this installation's key does not open it.
PELVAR_EXPORT const char16_t* FStGn_DesencriptaClave(const char* sealed) {
    static std::optional<QString> password;
    password.reset();
    guarded([sealed] {
        password = mailbox::unseal(QByteArray::fromHex(sealed), setting(mailbox::kKeySetting));
    });
    return password ? wide(*password) : nullptr;
}

// The stored form of a mailbox password: a grave accent and, in base64, a nonce and the password
// sealed with the installation's key.
#pragma once

#include <QString>
#include <optional>

namespace pelvar::mailbox {

inline constexpr char kKeySetting[] = "ClaveCorreo";
inline constexpr char kMark = '`';

QString randomKey();
QString seal(const QString& password, const QString& key);
// Of the bytes that the base64 stands for. Nothing when the key is another, or they were altered.
std::optional<QString> unseal(const QByteArray& sealed, const QString& key);

}  // namespace pelvar::mailbox

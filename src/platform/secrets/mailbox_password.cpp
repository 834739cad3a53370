/*
 * Encrypts a mailbox password with libsodium's secretbox and decrypts it again. seal hashes the
 * key text to the size of a box key, draws a nonce and returns the mark followed by base64 of
 * nonce, tag and ciphertext. unseal expects those bytes with the mark removed and the base64
 * decoded, and splits them at the same sizes.
 */
#include "platform/secrets/mailbox_password.h"

#include <sodium.h>

#include <array>

#include "platform/core/error.h"

namespace pelvar::mailbox {
namespace {

constexpr qsizetype kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype kTagSize = crypto_secretbox_MACBYTES;

// data() detaches shared bytes, so writing through this pointer does not touch other copies.
unsigned char* bytesOf(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

void startSodium() {
    // Repeated calls are fine: sodium_init returns 1 once it has run, and only a negative result
    // is a failure.
    if (sodium_init() < 0)
        throw Error("No fue posible iniciar la biblioteca de cifrado.");
}

QByteArray randomBytes(qsizetype count) {
    startSodium();
    QByteArray bytes(count, 0);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

// Hashing lets the key text have any length. The hex from randomKey is hashed as text, not
// decoded.
auto boxKey(const QString& key) {
    startSodium();
    QByteArray text = key.toUtf8();
    std::array<unsigned char, crypto_secretbox_KEYBYTES> result;
    crypto_generichash(result.data(), result.size(), bytesOf(text), text.size(), nullptr, 0);
    return result;
}

}  // namespace

QString randomKey() {
    return randomBytes(crypto_secretbox_KEYBYTES).toHex();
}

QString seal(const QString& password, const QString& key) {
    QByteArray clear = password.toUtf8();
    // New for each call, so sealing the same password twice gives different texts, which cannot be
    // compared.
    QByteArray nonce = randomBytes(kNonceSize);
    QByteArray box(kTagSize + clear.size(), 0);
    crypto_secretbox_easy(bytesOf(box), bytesOf(clear), clear.size(), bytesOf(nonce),
                          boxKey(key).data());
    return kMark + (nonce + box).toBase64();
}

std::optional<QString> unseal(const QByteArray& sealed, const QString& key) {
    // Keeps the sizes below from going negative. An empty password seals to exactly this length
    // and comes back as an empty string, not as nothing.
    if (sealed.size() < kNonceSize + kTagSize)
        return {};
    QByteArray nonce = sealed.left(kNonceSize);
    QByteArray box = sealed.mid(kNonceSize);
    QByteArray clear(box.size() - kTagSize, 0);
    if (crypto_secretbox_open_easy(bytesOf(clear), bytesOf(box), box.size(), bytesOf(nonce),
                                   boxKey(key).data()) != 0)
        return {};
    return QString::fromUtf8(clear);
}

}  // namespace pelvar::mailbox

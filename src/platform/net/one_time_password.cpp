#include "platform/net/one_time_password.h"

namespace pelvar {
namespace {

constexpr int kKeySize = 8;

// A digest folded into 64 bits by XOR. SHA-1 is folded by 32-bit words, whose bytes are then
// written least significant first, as the published test vectors of OTP have it.
QByteArray folded(QCryptographicHash::Algorithm algorithm, const QByteArray& bytes) {
    const QByteArray digest = QCryptographicHash::hash(bytes, algorithm);
    QByteArray key(kKeySize, 0);
    for (qsizetype at = 0; at < digest.size(); ++at)
        key[at % kKeySize] = char(key[at % kKeySize] ^ digest[at]);
    if (algorithm == QCryptographicHash::Sha1)
        for (int word = 0; word < kKeySize; word += 4)
            std::reverse(key.begin() + word, key.begin() + word + 4);
    return key;
}

}  // namespace

QByteArray oneTimePassword(QCryptographicHash::Algorithm algorithm, const QByteArray& seed,
                           const QByteArray& passphrase, int sequence) {
    QByteArray key = folded(algorithm, seed + passphrase);
    for (int step = 0; step < sequence; ++step)
        key = folded(algorithm, key);
    return key;
}

}  // namespace pelvar

// Argon2id (version 1.3) whose lanes are computed on threads, in the standard encoded form
// "$argon2id$v=19$m=KIB,t=PASSES,p=LANES$SALT$TAG". An attacker pays for every lane of a guess;
// the user waits for one core's share of them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace pelvar::server::argon2id {

struct Cost {
    uint32_t passes = 0;
    uint32_t kibibytes = 0;
    uint32_t lanes = 0;

    friend bool operator==(const Cost&, const Cost&) = default;
};

// The forms of the permutation of a block: the widest that the processor has, and the portable
// one, which gives the same tags.
enum class Permutation { Widest, Portable };

// The raw tag of that many bytes (at least 16).
QByteArray tag(QByteArrayView password, QByteArrayView salt, const Cost& cost, int bytes,
               Permutation permutation = Permutation::Widest);

// A new encoded hash with a random salt of 16 bytes and a tag of 32.
QByteArray encode(QByteArrayView password, const Cost& cost);

// The cost that an encoded argon2id hash states; all zero when it is not one.
Cost costOf(QByteArrayView encoded);

// Whether the password gives that encoded hash. False for anything that is not one.
bool verify(QByteArrayView encoded, QByteArrayView password);

}  // namespace pelvar::server::argon2id

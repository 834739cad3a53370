// One-time passwords of the OTP and S/KEY systems: a passphrase and a seed hashed into 64 bits,
// and those hashed again once for each step of the sequence.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>

namespace pelvar {

// The eight bytes, in the order in which they are written out as hexadecimal digits.
QByteArray oneTimePassword(QCryptographicHash::Algorithm algorithm, const QByteArray& seed,
                           const QByteArray& passphrase, int sequence);

}  // namespace pelvar

// The atoms of the wire form: numbers of as few bytes as they need, and counted bytes.
#pragma once

#include <QtEndian>
#include <cmath>

#include "platform/remote/wire.h"

namespace pelvar::wire {

// Small negative numbers become small positive ones.
constexpr quint64 folded(qint64 number) {
    return quint64(number) << 1 ^ quint64(number >> 63);
}
constexpr qint64 unfolded(quint64 number) {
    return qint64(number >> 1 ^ -(number & 1));
}

// Most reals here are whole, and so end in zero bytes; turned round, they are short numbers.
inline quint64 packed(double real) {
    return qbswap(std::bit_cast<quint64>(real));
}
inline double unpacked(quint64 number) {
    const double real = std::bit_cast<double>(qbswap(number));
    if (std::isnan(real))
        throw MalformedMessage();
    return real;
}

class Output {
public:
    void number(quint64 value) {
        if (value < 0x80)  // most numbers here, written where the caller stands
            bytes_ += char(value);
        else
            longNumber(value);
    }
    void raw(std::string_view bytes) { bytes_ += bytes; }
    void reserve(size_t bytes) { bytes_.reserve(bytes); }
    std::string take() { return std::move(bytes_); }

private:
    void longNumber(quint64 value) {
        char bytes[10];
        size_t count = 0;
        for (; value >= 0x80; value >>= 7)
            bytes[count++] = char(value | 0x80);
        bytes[count++] = char(value);
        bytes_.append(bytes, count);
    }

    std::string bytes_;
};

class Input {
public:
    explicit Input(std::string_view bytes) : rest_(bytes) {}

    quint64 number() {
        if (!rest_.empty() && quint8(rest_.front()) < 0x80) {  // most numbers here take one byte
            const auto value = quint8(rest_.front());
            rest_.remove_prefix(1);
            return value;
        }
        quint64 value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto byte = quint8(raw(1).front());
            value |= quint64(byte & 0x7F) << shift;
            if (byte < 0x80)
                return value;
        }
        throw MalformedMessage();
    }
    quint64 numberUpTo(quint64 limit) {
        const quint64 value = number();
        if (value > limit)
            throw MalformedMessage();
        return value;
    }
    std::string_view raw(quint64 count) {
        if (count > rest_.size())
            throw MalformedMessage();
        const std::string_view bytes(rest_.data(), count);
        rest_.remove_prefix(count);
        return bytes;
    }
    size_t remaining() const { return rest_.size(); }

private:
    std::string_view rest_;
};

}  // namespace pelvar::wire

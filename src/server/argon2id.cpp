#include "server/argon2id.h"

#include <sodium.h>
#include <sys/mman.h>

#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

#include "platform/core/error.h"

namespace pelvar::server::argon2id {
namespace {

constexpr uint32_t kVersion = 0x13;
constexpr uint32_t kType = 2;  // argon2id
constexpr int kSlices = 4;
constexpr int kBlockBytes = 1024;
constexpr int kSaltBytes = 16;
constexpr int kTagBytes = 32;
constexpr int kAddressesPerBlock = 128;

using Pair = uint64_t __attribute__((vector_size(16)));
using Quad = uint32_t __attribute__((vector_size(16)));

struct alignas(64) Block {
    Pair pairs[64];

    uint64_t word(int i) const { return pairs[i / 2][i % 2]; }
    Block& operator^=(const Block& other) {
        for (int i = 0; i < 64; ++i)
            pairs[i] ^= other.pairs[i];
        return *this;
    }
};
static_assert(sizeof(Block) == kBlockBytes);

// x + y + 2 * lo(x) * lo(y), in each half.
[[gnu::always_inline]] inline Pair blaMka(Pair x, Pair y) {
#ifdef __SSE2__
    const auto product = Pair(_mm_mul_epu32(__m128i(x), __m128i(y)));
#else
    const Pair low = {0xFFFFFFFF, 0xFFFFFFFF};
    const Pair product = (x & low) * (y & low);
#endif
    return x + y + product + product;
}

template <int n>
[[gnu::always_inline]] inline Pair rotateRight(Pair x) {
    if constexpr (n == 32)
        return Pair(__builtin_shufflevector(Quad(x), Quad(x), 1, 0, 3, 2));
    else if constexpr (n == 63)
        return (x >> 63) ^ (x + x);
    else
        return (x >> n) ^ (x << (64 - n));
}

// Sixteen words of the block as eight pairs: a0 holds words 0 and 1, a1 words 2 and 3, b0 words
// 4 and 5, and so on.
struct Row {
    Pair a0, a1, b0, b1, c0, c1, d0, d1;
};

// Each half of a, b, c, d is one of the permutation's quarter-rounds, so four run side by side.
[[gnu::always_inline]] inline void quarterRounds(Row& r) {
    r.a0 = blaMka(r.a0, r.b0), r.a1 = blaMka(r.a1, r.b1);
    r.d0 = rotateRight<32>(r.d0 ^ r.a0), r.d1 = rotateRight<32>(r.d1 ^ r.a1);
    r.c0 = blaMka(r.c0, r.d0), r.c1 = blaMka(r.c1, r.d1);
    r.b0 = rotateRight<24>(r.b0 ^ r.c0), r.b1 = rotateRight<24>(r.b1 ^ r.c1);
    r.a0 = blaMka(r.a0, r.b0), r.a1 = blaMka(r.a1, r.b1);
    r.d0 = rotateRight<16>(r.d0 ^ r.a0), r.d1 = rotateRight<16>(r.d1 ^ r.a1);
    r.c0 = blaMka(r.c0, r.d0), r.c1 = blaMka(r.c1, r.d1);
    r.b0 = rotateRight<63>(r.b0 ^ r.c0), r.b1 = rotateRight<63>(r.b1 ^ r.c1);
}

// The high half of x and the low half of y.
[[gnu::always_inline]] inline Pair across(Pair x, Pair y) {
    return __builtin_shufflevector(x, y, 1, 2);
}

// The permutation P: the columns of the four by four words, then its diagonals, which the pairs
// are shifted to line up.
[[gnu::always_inline]] inline void permute(Row& r) {
    quarterRounds(r);
    Pair b = across(r.b0, r.b1), d = across(r.d1, r.d0);
    r.b1 = across(r.b1, r.b0), r.b0 = b;
    r.d1 = across(r.d0, r.d1), r.d0 = d;
    std::swap(r.c0, r.c1);
    quarterRounds(r);
    b = across(r.b1, r.b0), d = across(r.d0, r.d1);
    r.b1 = across(r.b0, r.b1), r.b0 = b;
    r.d1 = across(r.d1, r.d0), r.d0 = d;
    std::swap(r.c0, r.c1);
}

// P on eight pairs of the block, that many apart from the first.
template <int apart>
[[gnu::always_inline]] inline void permute(Pair* first) {
    Row r{first[0],         first[apart],     first[2 * apart], first[3 * apart],
          first[4 * apart], first[5 * apart], first[6 * apart], first[7 * apart]};
    permute(r);
    first[0] = r.a0, first[apart] = r.a1, first[2 * apart] = r.b0, first[3 * apart] = r.b1;
    first[4 * apart] = r.c0, first[5 * apart] = r.c1, first[6 * apart] = r.d0;
    first[7 * apart] = r.d1;
}

// P on the rows of eight pairs, then on the columns.
void permuteNarrow(Block& r) {
    for (int i = 0; i < 8; ++i)
        permute<1>(r.pairs + 8 * i);
    for (int i = 0; i < 8; ++i)
        permute<8>(r.pairs + i);
}

#ifdef __x86_64__
// The same with registers of two pairs, which AVX2 has, so that each step works on twice as much:
// a third faster.
namespace wide {

using Pairs = uint64_t __attribute__((vector_size(32)));
using Quads = uint32_t __attribute__((vector_size(32)));
using Bytes = uint8_t __attribute__((vector_size(32)));

[[gnu::target("avx2"), gnu::always_inline]] inline Pairs blaMka(Pairs x, Pairs y) {
    const auto product = Pairs(_mm256_mul_epu32(__m256i(x), __m256i(y)));
    return x + y + product + product;
}

// By 16 and 24 the bytes of each word are turned.
template <int n>
[[gnu::target("avx2"), gnu::always_inline]] inline Pairs rotateRight(Pairs x) {
    if constexpr (n == 32) {
        return Pairs(__builtin_shufflevector(Quads(x), Quads(x), 1, 0, 3, 2, 5, 4, 7, 6));
    } else if constexpr (n == 24) {
        const Bytes b = Bytes(x);
        return Pairs(__builtin_shufflevector(b, b, 3, 4, 5, 6, 7, 0, 1, 2, 11, 12, 13, 14, 15, 8, 9,
                                             10, 19, 20, 21, 22, 23, 16, 17, 18, 27, 28, 29, 30, 31,
                                             24, 25, 26));
    } else if constexpr (n == 16) {
        const Bytes b = Bytes(x);
        return Pairs(__builtin_shufflevector(b, b, 2, 3, 4, 5, 6, 7, 0, 1, 10, 11, 12, 13, 14, 15,
                                             8, 9, 18, 19, 20, 21, 22, 23, 16, 17, 26, 27, 28, 29,
                                             30, 31, 24, 25));
    } else {
        static_assert(n == 63);
        return (x >> 63) ^ (x + x);
    }
}

// G on four quarter-rounds at once.
[[gnu::target("avx2"), gnu::always_inline]] inline void mix(Pairs& a, Pairs& b, Pairs& c,
                                                            Pairs& d) {
    a = blaMka(a, b), d = rotateRight<32>(d ^ a);
    c = blaMka(c, d), b = rotateRight<24>(b ^ c);
    a = blaMka(a, b), d = rotateRight<16>(d ^ a);
    c = blaMka(c, d), b = rotateRight<63>(b ^ c);
}

// Each register a whole quarter of a row's sixteen words: its columns, then its diagonals, which
// turning b, c and d by one, two and three words line up. Two rows go side by side.
[[gnu::target("avx2"), gnu::always_inline]] inline void permuteRows(Pair* first) {
    const auto at = [first](int i) -> Pairs& { return *reinterpret_cast<Pairs*>(first + 2 * i); };
    Pairs a = at(0), b = at(1), c = at(2), d = at(3);
    Pairs e = at(4), f = at(5), g = at(6), h = at(7);
    mix(a, b, c, d), mix(e, f, g, h);
    b = __builtin_shufflevector(b, b, 1, 2, 3, 0), f = __builtin_shufflevector(f, f, 1, 2, 3, 0);
    c = __builtin_shufflevector(c, c, 2, 3, 0, 1), g = __builtin_shufflevector(g, g, 2, 3, 0, 1);
    d = __builtin_shufflevector(d, d, 3, 0, 1, 2), h = __builtin_shufflevector(h, h, 3, 0, 1, 2);
    mix(a, b, c, d), mix(e, f, g, h);
    b = __builtin_shufflevector(b, b, 3, 0, 1, 2), f = __builtin_shufflevector(f, f, 3, 0, 1, 2);
    c = __builtin_shufflevector(c, c, 2, 3, 0, 1), g = __builtin_shufflevector(g, g, 2, 3, 0, 1);
    d = __builtin_shufflevector(d, d, 1, 2, 3, 0), h = __builtin_shufflevector(h, h, 1, 2, 3, 0);
    at(0) = a, at(1) = b, at(2) = c, at(3) = d;
    at(4) = e, at(5) = f, at(6) = g, at(7) = h;
}

// In each half, the high word of x and the low word of y.
[[gnu::target("avx2"), gnu::always_inline]] inline Pairs across(Pairs x, Pairs y) {
    return __builtin_shufflevector(x, y, 1, 4, 3, 6);
}

// Columns 2m and 2m + 1, whose pairs lie next to each other: each half of a register is laid out
// as a pair of the narrow permutation.
[[gnu::target("avx2"), gnu::always_inline]] inline void permuteColumns(Pair* first) {
    const auto at = [first](int i) -> Pairs& { return *reinterpret_cast<Pairs*>(first + 8 * i); };
    Pairs a0 = at(0), a1 = at(1), b0 = at(2), b1 = at(3);
    Pairs c0 = at(4), c1 = at(5), d0 = at(6), d1 = at(7);
    mix(a0, b0, c0, d0), mix(a1, b1, c1, d1);
    Pairs b = across(b0, b1), d = across(d1, d0);
    b1 = across(b1, b0), b0 = b;
    d1 = across(d0, d1), d0 = d;
    mix(a0, b0, c1, d0), mix(a1, b1, c0, d1);
    b = across(b1, b0), d = across(d0, d1);
    b1 = across(b0, b1), b0 = b;
    d1 = across(d1, d0), d0 = d;
    at(0) = a0, at(1) = a1, at(2) = b0, at(3) = b1;
    at(4) = c0, at(5) = c1, at(6) = d0, at(7) = d1;
}

[[gnu::target("avx2")]] void permute(Block& r) {
    for (int i = 0; i < 4; ++i)
        permuteRows(r.pairs + 16 * i);
    for (int i = 0; i < 4; ++i)
        permuteColumns(r.pairs + 2 * i);
}

}  // namespace wide

using Permute = void (*)(Block&);

Permute permuteOf(Permutation permutation) {
    if (permutation == Permutation::Portable)
        return permuteNarrow;
    static const Permute widest = [] {
        __builtin_cpu_init();  // a static object of a library may be made before the processor is
                               // known
        return __builtin_cpu_supports("avx2") ? wide::permute : permuteNarrow;
    }();
    return widest;
}
#else
using Permute = void (*)(Block&);

Permute permuteOf(Permutation) {
    return permuteNarrow;
}
#endif

// next = G(previous, reference), XORed into what next held when overwriting.
void compress(Permute permuteBlock, const Block& previous, const Block& reference, Block& next,
              bool overwriting) {
    Block r = reference;
    r ^= previous;
    Block kept = r;
    if (overwriting)
        kept ^= next;
    permuteBlock(r);
    next = kept;
    next ^= r;
}

void putLittle32(unsigned char* out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

class Blake2b {
public:
    explicit Blake2b(size_t bytes) { crypto_generichash_blake2b_init(&state_, nullptr, 0, bytes); }
    Blake2b& add(const void* data, size_t bytes) {
        crypto_generichash_blake2b_update(&state_, static_cast<const unsigned char*>(data), bytes);
        return *this;
    }
    Blake2b& add(uint32_t value) {
        unsigned char bytes[4];
        putLittle32(bytes, value);
        return add(bytes, sizeof bytes);
    }
    void finish(unsigned char* out, size_t bytes) {
        crypto_generichash_blake2b_final(&state_, out, bytes);
    }

private:
    crypto_generichash_blake2b_state state_;
};

// H', the hash of any length, of a prefix and a body.
void longHash(unsigned char* out, uint32_t bytes, const void* prefix, size_t prefixBytes,
              const void* body, size_t bodyBytes) {
    constexpr uint32_t kWhole = crypto_generichash_blake2b_BYTES_MAX;
    Blake2b first(std::min(bytes, kWhole));
    first.add(bytes).add(prefix, prefixBytes).add(body, bodyBytes);
    if (bytes <= kWhole) {
        first.finish(out, bytes);
        return;
    }
    unsigned char link[kWhole];
    first.finish(link, kWhole);
    uint32_t left = bytes;
    while (left > kWhole) {
        std::memcpy(out, link, kWhole / 2);
        out += kWhole / 2, left -= kWhole / 2;
        const size_t next = std::min(left, kWhole);
        Blake2b(next).add(link, kWhole).finish(left > kWhole ? link : out, next);
    }
}

// The memory of a hash: lanes one after another, each of four segments.
class Memory {
public:
    Memory(const Cost& cost, Permute permute) : cost_(cost), permute_(permute) {
        laneBlocks_ = cost.kibibytes / (kSlices * cost.lanes) * kSlices;
        segmentBlocks_ = laneBlocks_ / kSlices;
        blocks_ = size_t(laneBlocks_) * cost.lanes;
        const size_t bytes = blocks_ * kBlockBytes;
        // In pages of 2 MiB where the system allows it: a few faults instead of thousands.
        constexpr size_t kHugePage = 2 << 20;
        block_ = static_cast<Block*>(
            std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) & ~(kHugePage - 1)));
        if (!block_)
            throw Error("No hay memoria suficiente para comprobar la clave.");
        madvise(block_, bytes, MADV_HUGEPAGE);
    }
    // Given back to the system, which clears pages before anyone else has them. Unmapping 64 MiB
    // takes milliseconds, which the one who waits for the tag need not wait for.
    ~Memory() {
        try {
            std::thread([block = block_] { std::free(block); }).detach();
        } catch (const std::system_error&) {
            std::free(block_);
        }
    }
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    Block& at(uint32_t lane, uint32_t column) {
        return block_[size_t(lane) * laneBlocks_ + column];
    }
    uint32_t laneBlocks() const { return laneBlocks_; }

    void fillSegment(uint32_t pass, uint32_t lane, uint32_t slice);

private:
    uint32_t referenceColumn(uint32_t pass, uint32_t slice, uint32_t index, uint32_t random,
                             bool sameLane) const;

    Cost cost_;
    Permute permute_;
    uint32_t laneBlocks_ = 0;
    uint32_t segmentBlocks_ = 0;
    size_t blocks_ = 0;
    Block* block_ = nullptr;
};

// A column of the blocks that may be referred to, skewed towards the most recent ones.
uint32_t Memory::referenceColumn(uint32_t pass, uint32_t slice, uint32_t index, uint32_t random,
                                 bool sameLane) const {
    const uint32_t finished = pass == 0 ? slice * segmentBlocks_ : laneBlocks_ - segmentBlocks_;
    // The block just before this one is already its previous; another lane's current segment
    // is not finished.
    const uint32_t area = sameLane ? finished + index - 1 : finished - (index == 0 ? 1 : 0);
    uint64_t position = uint64_t(random) * random >> 32;
    position = area - 1 - (uint64_t(area) * position >> 32);
    const uint32_t start = pass == 0 || slice == kSlices - 1 ? 0 : (slice + 1) * segmentBlocks_;
    return uint32_t((start + position) % laneBlocks_);
}

void Memory::fillSegment(uint32_t pass, uint32_t lane, uint32_t slice) {
    // The first half of the first pass takes its references from a counter, not from the data.
    const bool fromCounter = pass == 0 && slice < kSlices / 2;
    Block zero{}, input{}, addresses{};
    const auto nextAddresses = [&] {
        input.pairs[3][0] += 1;
        compress(permute_, zero, input, addresses, false);
        compress(permute_, zero, addresses, addresses, false);
    };
    if (fromCounter) {
        input.pairs[0] = Pair{pass, lane};
        input.pairs[1] = Pair{slice, blocks_};
        input.pairs[2] = Pair{cost_.passes, kType};
    }
    const uint32_t first = pass == 0 && slice == 0 ? 2 : 0;  // the first two are made from H0
    if (fromCounter && first != 0)
        nextAddresses();
    for (uint32_t index = first; index < segmentBlocks_; ++index) {
        const uint32_t column = slice * segmentBlocks_ + index;
        const Block& previous = at(lane, column == 0 ? laneBlocks_ - 1 : column - 1);
        if (fromCounter && index % kAddressesPerBlock == 0)
            nextAddresses();
        const uint64_t random =
            fromCounter ? addresses.word(index % kAddressesPerBlock) : previous.word(0);
        const uint32_t referenceLane =
            pass == 0 && slice == 0 ? lane : uint32_t((random >> 32) % cost_.lanes);
        const uint32_t referenceAt =
            referenceColumn(pass, slice, index, uint32_t(random), referenceLane == lane);
        compress(permute_, previous, at(referenceLane, referenceAt), at(lane, column), pass != 0);
    }
}

// Each slice of every lane is finished before any lane starts the next, so the lanes of a slice
// are shared out among the threads. The thread that takes a lane's first segment makes its first
// blocks, and the system clears the lane's first page for that thread.
template <class Start>
void fill(Memory& memory, const Cost& cost, const Start& startLane) {
    const uint32_t steps = cost.passes * kSlices;
    const auto claimed = std::make_unique<std::atomic<uint32_t>[]>(steps);
    const uint32_t threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, cost.lanes);  // 0 when unknown
    std::barrier sliceDone(threads);
    const auto work = [&] {
        for (uint32_t step = 0; step < steps; ++step) {
            for (uint32_t lane; (lane = claimed[step]++) < cost.lanes;) {
                if (step == 0)
                    startLane(lane);
                memory.fillSegment(step / kSlices, lane, step % kSlices);
            }
            sliceDone.arrive_and_wait();
        }
    };
    std::vector<std::jthread> helpers;
    for (uint32_t thread = 1; thread < threads; ++thread) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            sliceDone.arrive_and_drop();  // fewer threads take the same lanes
        }
    }
    work();
}

QByteArray base64(QByteArrayView bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    QByteArray text(qsizetype(sodium_base64_ENCODED_LEN(bytes.size(), kVariant)), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kVariant);
    text.chop(1);  // its terminating zero
    return text;
}

std::optional<QByteArray> fromBase64(QByteArrayView text) {
    QByteArray bytes(text.size(), '\0');
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return {};
    bytes.resize(qsizetype(length));
    return bytes;
}

struct Encoded {
    Cost cost;
    QByteArray salt;
    QByteArray tag;
};

std::optional<Encoded> decode(QByteArrayView text) {
    static const QRegularExpression form(
        R"(^\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=(\d{1,8})\$([A-Za-z0-9+/]+)\$([A-Za-z0-9+/]+)$)");
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return {};
    bool fit[3] = {};
    const Cost cost{match.capturedView(2).toUInt(&fit[0]), match.capturedView(1).toUInt(&fit[1]),
                    match.capturedView(3).toUInt(&fit[2])};
    const auto salt = fromBase64(match.captured(4).toLatin1());
    const auto tag = fromBase64(match.captured(5).toLatin1());
    if (!fit[0] || !fit[1] || !fit[2] || !salt || !tag)
        return {};
    return Encoded{cost, *salt, *tag};
}

bool isValid(const Cost& cost, qsizetype saltBytes, qsizetype tagBytes) {
    constexpr uint32_t kMostLanes = (1 << 24) - 1;
    return cost.passes >= 1 && cost.lanes >= 1 && cost.lanes <= kMostLanes &&
           cost.kibibytes >= 8 * uint64_t(cost.lanes) && saltBytes >= 8 &&
           tagBytes >= crypto_generichash_blake2b_BYTES_MIN;
}

}  // namespace

QByteArray tag(QByteArrayView password, QByteArrayView salt, const Cost& cost, int bytes,
               Permutation permutation) {
    if (sodium_init() < 0)
        throw Error("No fue posible iniciar la biblioteca de cifrado.");
    if (!isValid(cost, salt.size(), bytes))
        throw Error("Los parámetros de la clave cifrada no son válidos.");
    unsigned char h0[crypto_generichash_blake2b_BYTES_MAX + 8];
    Blake2b(crypto_generichash_blake2b_BYTES_MAX)
        .add(cost.lanes)
        .add(uint32_t(bytes))
        .add(cost.kibibytes)
        .add(cost.passes)
        .add(kVersion)
        .add(kType)
        .add(uint32_t(password.size()))
        .add(password.data(), password.size())
        .add(uint32_t(salt.size()))
        .add(salt.data(), salt.size())
        .add(0u)  // no secret
        .add(0u)  // no associated data
        .finish(h0, crypto_generichash_blake2b_BYTES_MAX);

    Memory memory(cost, permuteOf(permutation));
    fill(memory, cost, [&](uint32_t lane) {
        unsigned char seed[sizeof h0];
        std::memcpy(seed, h0, sizeof h0);
        for (uint32_t column = 0; column < 2; ++column) {
            putLittle32(seed + crypto_generichash_blake2b_BYTES_MAX, column);
            putLittle32(seed + crypto_generichash_blake2b_BYTES_MAX + 4, lane);
            longHash(reinterpret_cast<unsigned char*>(&memory.at(lane, column)), kBlockBytes, seed,
                     sizeof seed, nullptr, 0);
        }
        sodium_memzero(seed, sizeof seed);
    });
    sodium_memzero(h0, sizeof h0);

    Block last = memory.at(0, memory.laneBlocks() - 1);
    for (uint32_t lane = 1; lane < cost.lanes; ++lane)
        last ^= memory.at(lane, memory.laneBlocks() - 1);
    QByteArray out(bytes, '\0');
    longHash(reinterpret_cast<unsigned char*>(out.data()), uint32_t(bytes), &last, sizeof last,
             nullptr, 0);
    sodium_memzero(&last, sizeof last);
    return out;
}

QByteArray encode(QByteArrayView password, const Cost& cost) {
    QByteArray salt(kSaltBytes, '\0');
    if (sodium_init() < 0)
        throw Error("No fue posible iniciar la biblioteca de cifrado.");
    randombytes_buf(salt.data(), salt.size());
    return QString("$argon2id$v=19$m=%1,t=%2,p=%3$")
               .arg(cost.kibibytes)
               .arg(cost.passes)
               .arg(cost.lanes)
               .toLatin1() +
           base64(salt) + '$' + base64(tag(password, salt, cost, kTagBytes));
}

Cost costOf(QByteArrayView encoded) {
    const auto decoded = decode(encoded);
    return decoded ? decoded->cost : Cost{};
}

bool verify(QByteArrayView encoded, QByteArrayView password) {
    const auto decoded = decode(encoded);
    if (!decoded || !isValid(decoded->cost, decoded->salt.size(), decoded->tag.size()))
        return false;
    const QByteArray computed =
        tag(password, decoded->salt, decoded->cost, int(decoded->tag.size()));
    return sodium_memcmp(computed.constData(), decoded->tag.constData(), computed.size()) == 0;
}

}  // namespace pelvar::server::argon2id

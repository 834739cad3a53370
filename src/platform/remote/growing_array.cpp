#include "platform/remote/growing_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pelvar::growing {
namespace {

// From this size on a block has a mapping of its own: a copy on the way there costs little, and
// below it a syscall per block would cost more than the copies it saves.
constexpr size_t kMapped = 256 << 10;

size_t pageSize() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

bool isMapped(size_t capacity) {
    return capacity >= kMapped;
}

}  // namespace

size_t capacityFor(size_t bytes) {
    return isMapped(bytes) ? (bytes + pageSize() - 1) / pageSize() * pageSize() : bytes;
}

size_t nextCapacity(size_t oldCapacity, size_t bytes) {
    return capacityFor(std::max({bytes, 2 * oldCapacity, size_t(64)}));
}

void* regrow(void* block, size_t used, size_t oldCapacity, size_t capacity) {
    void* grown = nullptr;
    if (!isMapped(capacity)) {
        grown = std::realloc(block, capacity);
        if (!grown)
            throw std::bad_alloc();
        return grown;
    }
    if (isMapped(oldCapacity)) {
        grown = mremap(block, oldCapacity, capacity, MREMAP_MAYMOVE);
    } else {
        grown = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (grown != MAP_FAILED && used > 0)
            std::memcpy(grown, block, used);
        if (grown != MAP_FAILED)
            std::free(block);
    }
    if (grown == MAP_FAILED)
        throw std::bad_alloc();
    return grown;
}

void release(void* block, size_t capacity) {
    if (!block)
        return;
    if (isMapped(capacity))
        munmap(block, capacity);
    else
        std::free(block);
}

}  // namespace pelvar::growing

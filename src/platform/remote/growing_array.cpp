#include "platform/remote/growing_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pelvar::growing {
namespace {

// From this size on a growing block has a mapping of its own: a copy on the way there costs
// little, and below it a syscall per block would cost more than the copies it saves.
constexpr size_t kMapped = 256 << 10;

size_t pageSize() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

size_t nextCapacity(size_t oldCapacity, size_t bytes) {
    const size_t doubled = std::max({bytes, 2 * oldCapacity, size_t(64)});
    return doubled < kMapped ? doubled : (doubled + pageSize() - 1) / pageSize() * pageSize();
}

Block regrow(Block block, size_t used, size_t capacity, bool exact) {
    if (!block.mapped && (exact || capacity < kMapped)) {
        void* data = std::realloc(block.data, capacity);
        if (!data)
            throw std::bad_alloc();
        return {data, capacity, false};
    }
    void* data = block.mapped ? mremap(block.data, block.capacity, capacity, MREMAP_MAYMOVE)
                              : mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    if (!block.mapped) {
        if (used > 0)
            std::memcpy(data, block.data, used);
        std::free(block.data);
    }
    return {data, capacity, true};
}

void release(Block block) {
    if (block.mapped)
        munmap(block.data, block.capacity);
    else
        std::free(block.data);
}

}  // namespace pelvar::growing

// An array of plain values that grows at its end, for the cells of a large result. A vector that
// doubles copies every value at each growth and holds the old copy beside the new one meanwhile;
// one that grows in a block of heap may also keep pages of every copy resident afterwards. Here an
// array that grows large lives in memory mapped for it alone: to grow, the kernel moves its pages
// to a larger range, so its values are never copied again, and only the part written to is ever
// resident. A small one stays on the heap, where many small results are cheaper, and so does one
// whose size was known in advance, which may then reuse memory that the process has freed.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

namespace pelvar {

namespace growing {

struct Block {
    void* data = nullptr;
    size_t capacity = 0;  // in bytes
    bool mapped = false;
};

// A block of `capacity` bytes that holds the first `used` of `block`. An exact one is on the heap
// unless the block was mapped already.
Block regrow(Block block, size_t used, size_t capacity, bool exact);
void release(Block block);
// What a block grows to when it must hold at least `bytes`.
size_t nextCapacity(size_t oldCapacity, size_t bytes);

}  // namespace growing

template <class T>
requires std::is_trivially_copyable_v<T>
class GrowingArray {
public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray& other) {
        reserve(other.size());
        append(other.data(), other.size());
    }
    GrowingArray(GrowingArray&& other) noexcept
        : block_(std::exchange(other.block_, {})), size_(std::exchange(other.size_, 0)) {}
    GrowingArray& operator=(GrowingArray other) noexcept {
        std::swap(block_, other.block_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~GrowingArray() { growing::release(block_); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return values(); }
    T& operator[](size_t index) { return values()[index]; }
    const T& operator[](size_t index) const { return values()[index]; }

    // Makes room for exactly so many values in all.
    void reserve(size_t count) {
        if (count > capacity())
            block_ = growing::regrow(block_, size_ * sizeof(T), count * sizeof(T), true);
    }
    void push_back(T value) {
        if (size_ == capacity())
            grow(size_ + 1);
        values()[size_++] = value;
    }
    // Room for so many more values at the end, which the caller writes.
    T* extend(size_t count) {
        if (size_ + count > capacity())
            grow(size_ + count);
        size_ += count;
        return values() + size_ - count;
    }
    void append(const T* values, size_t count) {
        if (count == 0)
            return;
        if (size_ + count > capacity())
            grow(size_ + count);
        std::memcpy(this->values() + size_, values, count * sizeof(T));
        size_ += count;
    }

private:
    T* values() const { return static_cast<T*>(block_.data); }
    size_t capacity() const { return block_.capacity / sizeof(T); }
    void grow(size_t least) {
        const size_t bytes = growing::nextCapacity(block_.capacity, least * sizeof(T));
        block_ = growing::regrow(block_, size_ * sizeof(T), bytes, false);
    }

    growing::Block block_;
    size_t size_ = 0;
};

}  // namespace pelvar

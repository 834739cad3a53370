// An array of plain values that grows at its end, for the cells of a large result. A vector that
// doubles copies every value at each growth and holds the old copy beside the new one meanwhile;
// one that grows in a block of heap may also keep pages of every copy resident afterwards. Here a
// large array lives in memory mapped for it alone: to grow, the kernel moves its pages to a larger
// range, so its values are never copied again, and only the part written to is ever resident. A
// small one stays on the heap, where many small results are cheaper.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

namespace pelvar {

namespace growing {

// A block of `capacity` bytes that holds the first `used` of `block`, which had `oldCapacity`.
void* regrow(void* block, size_t used, size_t oldCapacity, size_t capacity);
void release(void* block, size_t capacity);
// What a block takes to hold `bytes`, and what it grows to when it must hold at least `bytes`.
size_t capacityFor(size_t bytes);
size_t nextCapacity(size_t oldCapacity, size_t bytes);

}  // namespace growing

template <class T>
requires std::is_trivially_copyable_v<T>
class GrowingArray {
public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray& other) { append(other.data(), other.size()); }
    GrowingArray(GrowingArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    GrowingArray& operator=(GrowingArray other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~GrowingArray() { growing::release(data_, capacity_ * sizeof(T)); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T* data() const { return data_; }
    T& operator[](size_t index) { return data_[index]; }
    const T& operator[](size_t index) const { return data_[index]; }

    // Makes room for exactly so many values in all.
    void reserve(size_t count) {
        if (count > capacity_)
            resize(growing::capacityFor(count * sizeof(T)));
    }
    void push_back(T value) {
        if (size_ == capacity_)
            grow(size_ + 1);
        data_[size_++] = value;
    }
    void append(const T* values, size_t count) {
        if (count == 0)
            return;
        if (size_ + count > capacity_)
            grow(size_ + count);
        std::memcpy(data_ + size_, values, count * sizeof(T));
        size_ += count;
    }

private:
    void grow(size_t least) {
        resize(growing::nextCapacity(capacity_ * sizeof(T), least * sizeof(T)));
    }
    void resize(size_t bytes) {
        data_ = static_cast<T*>(
            growing::regrow(data_, size_ * sizeof(T), capacity_ * sizeof(T), bytes));
        capacity_ = bytes / sizeof(T);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace pelvar

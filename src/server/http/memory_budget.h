// The memory that all requests and answers in flight may take together, so that clients which
// send large bodies slowly, or never read what they asked for, cannot take the server's memory
// from the others. Each takes its part before it holds the memory, and gives it back after.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

#include <QtGlobal>

namespace pelvar::server {

class MemoryBudget {
public:
    explicit MemoryBudget(size_t bytes) : left_(qint64(bytes)) {}

    // Gives its bytes back when it ends.
    class Part {
    public:
        Part(MemoryBudget& budget, size_t bytes) : budget_(&budget), bytes_(bytes) {}
        Part(Part&& other) noexcept
            : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}
        Part& operator=(Part&& other) noexcept {
            std::swap(budget_, other.budget_);
            std::swap(bytes_, other.bytes_);
            return *this;
        }
        ~Part() {
            if (budget_)
                budget_->left_ += qint64(bytes_);
        }

    private:
        MemoryBudget* budget_;
        size_t bytes_;
    };

    // None when the budget does not have that much left.
    std::optional<Part> take(size_t bytes) {
        const auto wanted = qint64(bytes);
        qint64 left = left_.load();
        do {
            if (left < wanted)
                return std::nullopt;
        } while (!left_.compare_exchange_weak(left, left - wanted));
        return Part(*this, bytes);
    }

private:
    std::atomic<qint64> left_;
};

}  // namespace pelvar::server

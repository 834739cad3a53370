// How many connections each client address holds open, so that one address cannot take them all.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <map>
#include <mutex>
#include <optional>

namespace pelvar::server {

class AddressCap {
public:
    using Address = boost::asio::ip::address;

    explicit AddressCap(int most) : most_(most) {}

    // Held by a connection while it lives.
    class Place {
    public:
        Place(AddressCap& cap, Address address) : cap_(&cap), address_(std::move(address)) {}
        Place(Place&& other) noexcept
            : cap_(std::exchange(other.cap_, nullptr)), address_(other.address_) {}
        Place& operator=(Place&&) = delete;
        ~Place() {
            if (cap_)
                cap_->leave(address_);
        }

    private:
        AddressCap* cap_;
        Address address_;
    };

    // None when the address already holds its most.
    std::optional<Place> enter(const Address& address) {
        const std::lock_guard lock(mutex_);
        if (int& held = held_[address]; held < most_) {
            ++held;
            return Place(*this, address);
        }
        return std::nullopt;
    }

private:
    void leave(const Address& address) {
        const std::lock_guard lock(mutex_);
        if (const auto found = held_.find(address); found != held_.end() && --found->second <= 0)
            held_.erase(found);
    }

    const int most_;
    std::mutex mutex_;
    std::map<Address, int> held_;
};

}  // namespace pelvar::server

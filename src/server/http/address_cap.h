// How many connections each client address holds open, so that one address cannot take them all.
// At the cap, a new connection takes the place of one that idles between requests: a client keeps
// connections that it may never use again, and those must not shut out its next one.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace pelvar::server {

class AddressCap {
public:
    using Address = boost::asio::ip::address;
    using Close = std::function<void()>;

    explicit AddressCap(int most) : most_(most) {}

    // While it lives, its connection may be closed to make room for another of its address.
    class Idleness {
    public:
        Idleness(AddressCap& cap, Address address, quint64 number)
            : cap_(&cap), address_(std::move(address)), number_(number) {}
        Idleness(const Idleness&) = delete;
        Idleness& operator=(const Idleness&) = delete;
        ~Idleness() { cap_->busy(address_, number_); }

    private:
        AddressCap* cap_;
        Address address_;
        quint64 number_;
    };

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

        // `close` is called under the cap's lock, so it must only ask for the closing.
        std::unique_ptr<Idleness> idle(Close close) {
            return cap_->idle(address_, std::move(close));
        }

    private:
        AddressCap* cap_;
        Address address_;
    };

    // None when the address already holds its most, and none of them is idle.
    std::optional<Place> enter(const Address& address) {
        const std::lock_guard lock(mutex_);
        Held& held = held_[address];
        if (held.count >= most_) {
            if (held.idle.empty())
                return std::nullopt;
            const Close close = std::move(held.idle.begin()->second);
            held.idle.erase(held.idle.begin());
            close();
        }
        ++held.count;
        return Place(*this, address);
    }

private:
    struct Held {
        int count = 0;
        std::map<quint64, Close> idle;  // oldest first
    };

    std::unique_ptr<Idleness> idle(const Address& address, Close close) {
        const std::lock_guard lock(mutex_);
        held_[address].idle[++lastNumber_] = std::move(close);
        return std::make_unique<Idleness>(*this, address, lastNumber_);
    }

    void busy(const Address& address, quint64 number) {
        const std::lock_guard lock(mutex_);
        if (const auto found = held_.find(address); found != held_.end())
            found->second.idle.erase(number);
    }

    void leave(const Address& address) {
        const std::lock_guard lock(mutex_);
        if (const auto found = held_.find(address);
            found != held_.end() && --found->second.count <= 0)
            held_.erase(found);
    }

    const int most_;
    std::mutex mutex_;
    std::map<Address, Held> held_;
    quint64 lastNumber_ = 0;
};

}  // namespace pelvar::server

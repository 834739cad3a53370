/*
 * Counts failed log-ins in one map, under a key for the user and another for the address, all
 * guarded by one mutex. A log-in is meant to pass requireTurn first and then report its outcome
 * through failed or succeeded. Waits are not slept through: an early attempt is refused with an
 * error that tells the seconds left, and that refusal adds no failure.
 */
#include "server/login_throttle.h"

#include "platform/core/error.h"
#include "platform/system/settings.h"
#include "server/operations_log.h"

namespace pelvar::server {
namespace {

constexpr int kLongestWaits = 30;  // first waits
constexpr int kForgetAfterWaits = 60;

// The prefixes keep a user and an address with the same text apart in the map. Trimming and upper
// case make " ana" and "ANA" share one count.
QString userKey(const QString& user) {
    return "u:" + user.trimmed().toUpper();
}

QString addressKey(const QString& address) {
    return "a:" + address;
}

}  // namespace

LoginThrottle::Clock::duration LoginThrottle::waitAfter(const Failures& failures) const {
    // With a first wait of 1 s, the 5th failure gives 1 s, the 6th 2 s, the 9th 16 s, and the 10th
    // 32 s, cut to 30. The cap of 5 keeps the shift small however high the count goes.
    const int doublings = std::min(failures.count - kFreeFailures, 5);
    return failures.count < kFreeFailures
               ? Clock::duration::zero()
               : std::min(firstWait_ * (1 << doublings), firstWait_ * kLongestWaits);
}

// The caller must hold mutex_. A stale entry is erased here, so the count starts again from zero;
// the forgetting time is longer than the longest wait, so no running wait is lost.
LoginThrottle::Failures* LoginThrottle::current(const QString& key, Clock::time_point now) {
    const auto found = failures_.find(key);
    if (found == failures_.end())
        return nullptr;
    if (now - found->second.last > firstWait_ * kForgetAfterWaits) {
        failures_.erase(found);
        return nullptr;
    }
    return &found->second;
}

void LoginThrottle::requireTurn(const QString& user, const QString& address) {
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    Clock::duration left = Clock::duration::zero();
    // The longer of the two waits decides.
    for (const QString& key : {userKey(user), addressKey(address)})
        if (const Failures* failures = current(key, now))
            left = std::max(left, failures->last + waitAfter(*failures) - now);
    if (left > Clock::duration::zero()) {
        operationsLog().noteRepeated("login", address,
                                     "Ingreso rechazado tras varios intentos fallidos (usuario " +
                                         user.trimmed().toUpper() + ").");
        // Rounded up, so that 0.2 s left reads as 1 second and never as 0.
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
        throw Error(QString("Demasiados intentos fallidos de ingreso: espere %1 %2 e intente de "
                            "nuevo.")
                        .arg(seconds)
                        .arg(seconds == 1 ? "segundo" : "segundos"));
    }
}

void LoginThrottle::failed(const QString& user, const QString& address) {
    constexpr size_t kManyKept = 10'000;  // of made-up user names, say
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    // Stale entries otherwise go only when their own key is looked up, so names never tried again
    // would pile up.
    if (failures_.size() > kManyKept)
        std::erase_if(failures_, [&](const auto& entry) {
            return now - entry.second.last > firstWait_ * kForgetAfterWaits;
        });
    for (const QString& key : {userKey(user), addressKey(address)}) {
        Failures* failures = current(key, now);
        if (!failures)
            failures = &failures_[key];
        // Equality logs the moment the limit is reached once, not every failure after it.
        if (++failures->count == kFreeFailures)
            operationsLog().note(address, QString("%1 intentos fallidos de ingreso seguidos (%2): "
                                                  "los siguientes deben esperar.")
                                              .arg(kFreeFailures)
                                              .arg(key.startsWith('u') ? "usuario " + key.mid(2)
                                                                       : "desde esta dirección"));
        failures->last = now;
    }
}

void LoginThrottle::succeeded(const QString& user, const QString& address) {
    const std::lock_guard lock(mutex_);
    failures_.erase(userKey(user));
    failures_.erase(addressKey(address));
}

LoginThrottle& loginThrottle() {
    // Built on the first call, so the setting is read once; a missing, unreadable, zero or
    // negative value gives 1 second.
    static LoginThrottle throttle([] {
        bool given = false;
        const double seconds = setting("EsperaIngreso").toDouble(&given);
        return std::chrono::duration_cast<LoginThrottle::Clock::duration>(
            std::chrono::duration<double>(given && seconds > 0 ? seconds : 1.0));
    }());
    return throttle;
}

}  // namespace pelvar::server

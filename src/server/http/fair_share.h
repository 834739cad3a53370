// Hands the requests of logged-in sessions to the workers so that no session has two at work at
// once, and no user, in all his sessions together, more than his share of the database's
// connections. A request that must wait holds no worker: only its place in its user's queue.
#pragma once

#include <QString>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace pelvar::server {

class FairShare {
public:
    using Job = std::function<void()>;

    FairShare(boost::asio::thread_pool& workers, int perUser)
        : workers_(workers), perUser_(std::max(1, perUser)) {}

    // The job of that session, of that user. Jobs of one user start in the order they came,
    // but one of a session at work lets the next of another session go first.
    void run(const std::string& session, const QString& user, Job job) {
        const std::lock_guard lock(mutex_);
        users_[user].waiting.push_back({session, std::move(job)});
        startWhatMay(user);
    }

    int perUser() const { return perUser_; }

private:
    struct Waiting {
        std::string session;
        Job job;
    };
    struct User {
        int atWork = 0;
        std::deque<Waiting> waiting;
    };

    // Under the lock.
    void startWhatMay(const QString& name) {
        User& user = users_[name];
        while (user.atWork < perUser_) {
            const auto next = std::ranges::find_if(user.waiting, [&](const Waiting& waiting) {
                return !sessionsAtWork_.contains(waiting.session);
            });
            if (next == user.waiting.end())
                break;
            Waiting started = std::move(*next);
            user.waiting.erase(next);
            ++user.atWork;
            sessionsAtWork_.insert(started.session);
            boost::asio::post(workers_, [this, name, started = std::move(started)] {
                try {
                    started.job();
                } catch (...) {  // a job answers its own failures; this one could not
                }
                finished(started.session, name);
            });
        }
        if (user.atWork == 0 && user.waiting.empty())
            users_.erase(name);
    }

    void finished(const std::string& session, const QString& name) {
        const std::lock_guard lock(mutex_);
        sessionsAtWork_.erase(session);
        --users_[name].atWork;
        startWhatMay(name);
    }

    boost::asio::thread_pool& workers_;
    const int perUser_;
    std::mutex mutex_;
    std::map<QString, User> users_;
    std::set<std::string> sessionsAtWork_;
};

}  // namespace pelvar::server

// An ordered chain of handlers. Unlike a Qt signal it lets exceptions through, so any handler can
// refuse the operation that raised the event.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <functional>
#include <memory>
#include <vector>

namespace pelvar {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Runs after the handlers already there. One with an owner ends with its owner.
    void add(Handler handler) { add(nullptr, std::move(handler)); }
    void add(const QObject* owner, Handler handler) {
        dropOrphans();
        links_.push_back(makeLink(owner, std::move(handler)));
    }

    // Runs before the handlers already there.
    void addFirst(const QObject* owner, Handler handler) {
        dropOrphans();
        links_.insert(links_.begin(), makeLink(owner, std::move(handler)));
    }

    void remove(const QObject* owner) {
        for (const auto& link : links_)
            if (link->owner == owner)
                link->owner.clear();
    }

    void clear() { links_.clear(); }
    bool isEmpty() const { return links_.empty(); }

    // No handler runs while the result lives.
    [[nodiscard]] QScopedValueRollback<bool> mute() { return QScopedValueRollback(muted_, true); }

    void operator()(Args... args) const {
        if (muted_ || links_.empty())
            return;
        for (const auto links = links_; const auto& link : links)  // handlers may change the chain
            if (!link->isOrphan())
                link->handler(args...);
    }

private:
    struct Link {
        bool owned;
        QPointer<const QObject> owner;
        Handler handler;

        bool isOrphan() const { return owned && !owner; }
    };

    static std::shared_ptr<Link> makeLink(const QObject* owner, Handler handler) {
        return std::make_shared<Link>(Link{owner != nullptr, owner, std::move(handler)});
    }

    void dropOrphans() {
        std::erase_if(links_, [](const auto& link) { return link->isOrphan(); });
    }

    std::vector<std::shared_ptr<Link>> links_;
    bool muted_ = false;
};

}  // namespace pelvar

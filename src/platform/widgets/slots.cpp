/*
 * Turns plain functions into Qt event filters and queued calls, each run inside guarded. onEvent
 * builds on filterEvents, whose filter object is a child of its owner, so Qt deletes and detaches
 * it with that owner.
 */
#include "platform/widgets/slots.h"

#include <QKeyEvent>

namespace pelvar {
namespace {

class EventFilter : public QObject {
public:
    EventFilter(QObject* owner, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(owner), filter_(std::move(filter)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Stays true when the filter throws, as the assignment is then never reached, so the
        // failed event goes no further.
        bool consumed = true;
        guarded([&] { consumed = filter_(watched, event); });
        return consumed;
    }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

}  // namespace

void filterEvents(QObject* watched, QObject* owner, std::function<bool(QObject*, QEvent*)> filter) {
    watched->installEventFilter(new EventFilter(owner, std::move(filter)));
}

bool isKeyPress(const QEvent* event, std::initializer_list<Qt::Key> keys) {
    // The type is tested first, since the cast holds for key events only.
    return event->type() == QEvent::KeyPress &&
           std::ranges::count(keys, static_cast<const QKeyEvent*>(event)->key()) > 0;
}

void onEvent(QObject* watched, QEvent::Type type, std::function<void()> work) {
    filterEvents(watched, watched, [type, work = std::move(work)](QObject*, QEvent* event) {
        if (event->type() == type)
            guarded(work);
        return false;
    });
}

void later(QObject* owner, std::function<void()> work) {
    QMetaObject::invokeMethod(
        owner, [work = std::move(work)] { guarded(work); }, Qt::QueuedConnection);
}

}  // namespace pelvar

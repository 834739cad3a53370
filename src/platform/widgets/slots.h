// Connecting work to Qt's signals and events, always behind the guard: an exception goes to the
// error handler and never into the event loop.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QEvent>

#include "platform/core/error.h"

namespace pelvar {

// The work takes all the arguments of the signal, or none.
template <class Sender, class Owner, class... Args, class Work>
void onSignal(const Sender* sender, void (Owner::*signal)(Args...), Work work) {
    QObject::connect(sender, signal, sender, [work = std::move(work)](Args... args) {
        guarded([&] {
            if constexpr (std::is_invocable_v<Work>)
                work();
            else
                work(args...);
        });
    });
}

inline void onClick(const QAbstractButton* button, std::function<void()> work) {
    onSignal(button, &QAbstractButton::clicked, std::move(work));
}

inline void onClick(const QAction* action, std::function<void()> work) {
    onSignal(action, &QAction::triggered, std::move(work));
}

// Sees the events of `watched` first, for as long as `owner` lives. An event is consumed when the
// filter returns true or fails.
void filterEvents(QObject* watched, QObject* owner, std::function<bool(QObject*, QEvent*)> filter);

bool isKeyPress(const QEvent* event, std::initializer_list<Qt::Key> keys);
inline bool isEnterPress(const QEvent* event) {
    return isKeyPress(event, {Qt::Key_Return, Qt::Key_Enter});
}

// Runs the work before each event of that type reaches the object.
void onEvent(QObject* watched, QEvent::Type type, std::function<void()> work);

// Runs the work from the event loop, unless its owner is gone by then.
void later(QObject* owner, std::function<void()> work);

}  // namespace pelvar

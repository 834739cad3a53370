// The screen cursor for the length of a scope, by default the hourglass.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace pelvar {

class ScopedCursor {
public:
    explicit ScopedCursor(Qt::CursorShape shape = Qt::WaitCursor) {
        QGuiApplication::setOverrideCursor(shape);
    }
    ScopedCursor(const ScopedCursor&) = delete;
    ScopedCursor& operator=(const ScopedCursor&) = delete;
    ~ScopedCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace pelvar

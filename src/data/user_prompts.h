// How code without a window asks and warns. The screen answers with message boxes; tests script it.
#pragma once

#include "platform/dataset/reconcile.h"

namespace pelvar {

class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    virtual void showMessage(const QString& text) = 0;
    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& caption, const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // Yes or No.
    virtual bool confirm(const QString& question) = 0;
    virtual ReconcileAction reconcile(const ReconcileError& error) = 0;
};

}  // namespace pelvar

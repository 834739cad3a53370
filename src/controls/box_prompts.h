// Answers the rules' prompts with message boxes over the active window.
#pragma once

#include "data/user_prompts.h"

namespace pelvar {

class MessageBoxPrompts : public UserPrompts {
public:
    void showMessage(const QString& text) override;
    void inform(const QString& text) override;
    void warn(const QString& caption, const QString& text) override;
    void showError(const QString& text) override;
    bool confirm(const QString& question) override;
    ReconcileAction reconcile(const ReconcileError& error) override;
};

}  // namespace pelvar

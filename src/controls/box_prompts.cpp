/*
 * Passes each prompt on to a free function of the namespace. The pelvar:: prefix is needed where
 * the names match, as the bare name would find the method itself.
 */
#include "controls/box_prompts.h"

#include <QApplication>

#include "platform/widgets/message_boxes.h"
#include "platform/widgets/reconcile_dialog.h"

namespace pelvar {

void MessageBoxPrompts::showMessage(const QString& text) {
    pelvar::showMessage(nullptr, text);
}

void MessageBoxPrompts::inform(const QString& text) {
    pelvar::inform(nullptr, text);
}

// The caption and the text change places in the call below.
void MessageBoxPrompts::warn(const QString& caption, const QString& text) {
    pelvar::warn(nullptr, text, caption);
}

void MessageBoxPrompts::showError(const QString& text) {
    pelvar::showError(nullptr, text);
}

bool MessageBoxPrompts::confirm(const QString& question) {
    return pelvar::confirm(nullptr, question);
}

ReconcileAction MessageBoxPrompts::reconcile(const ReconcileError& error) {
    return askReconcileAction(QApplication::activeWindow(), error);
}

}  // namespace pelvar

// Shows a change that the server refused, field by field, and asks what to do with it.
#pragma once

#include <QWidget>

#include "platform/dataset/reconcile.h"

namespace pelvar {

// Closing the dialog without accepting gives Abort.
ReconcileAction askReconcileAction(QWidget* parent, const ReconcileError& error);

}  // namespace pelvar

// A change that the server refused, and what can be done about it.
#pragma once

#include "platform/remote/app_server.h"

namespace pelvar {

enum class ReconcileAction {
    Abort,    // keep the change, and apply no more
    Correct,  // keep the change
    Cancel,   // drop the change
    Refresh,  // take the server's row in place of the change
    Merge,    // keep the change, on top of the server's row
};

struct ReconcileError {
    struct FieldValues {
        QString label;
        Value original;
        Value modified;
        Value current;  // only when another user changed the row
        bool isMoney = false;
    };

    UpdateKind kind;
    Refusal::Reason reason;
    QString message;
    std::vector<FieldValues> fields;
};

}  // namespace pelvar

/*
 * Turns the limit from the setting's MiB into bytes, and back into MiB for the error it raises.
 */
#include "server/engine/result_budget.h"

#include "server/engine/engines.h"
#include "server/engine/number_setting.h"

namespace pelvar::server {

qint64 ResultBudget::configuredLimit() {
    return numberSetting("ResultLimit", kDefaultMebibytes) << 20;
}

void ResultBudget::refuse() const {
    raise(Failure::ResultTooLarge, QString::number(limit_ >> 20));
}

}  // namespace pelvar::server

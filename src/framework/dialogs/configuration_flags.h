// The configuration flags that the running program uses, and the dialog that shows their values.
#pragma once

#include <QWidget>

#include "data/session.h"

namespace pelvar {

QStringList programFlagCodes(Session& session);

// Those of the current company and its country.
void showConfigurationFlags(QWidget* parent, Session& session, const QStringList& codes);

}  // namespace pelvar

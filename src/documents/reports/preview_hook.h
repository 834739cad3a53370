// Makes the preview windows of reports look like the application's own.
#pragma once

#include <QObject>

namespace pelvar {

// For each of the components that is a report, and each report that one of them owns.
void QmAsignarRptPreview(const QObjectList& components);

}  // namespace pelvar

/*
 * Gives report previews a dialog frame and the application's title, by hanging one shared function
 * on the onPreview hook of the reports found.
 */
#include "documents/reports/preview_hook.h"

#include "platform/report/report.h"
#include "platform/widgets/message_boxes.h"

namespace pelvar {
namespace {

void QmRptPreview(QWidget& window) {
    // CustomizeWindowHint drops the default hints, leaving just those listed.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(applicationTitle());
}

}  // namespace

void QmAsignarRptPreview(const QObjectList& components) {
    // Looks at the component and its direct children; children() does not go deeper.
    for (QObject* component : components)
        for (QObject* candidate : QObjectList{component} + component->children())
            if (auto* report = dynamic_cast<report::Report*>(candidate))
                report->onPreview = QmRptPreview;
}

}  // namespace pelvar

#include "platform/report/report.h"

#include "platform/report/designer/designer.h"
#include "platform/report/engine/layout.h"
#include "platform/report/output/paper.h"
#include "platform/report/preview/preview_window.h"
#include "platform/widgets/cursor.h"

namespace pelvar::report {

Report::Report(const QString& name, QObject* owner) : QObject(owner) {
    setObjectName(name);
}

Document Report::prepare(const PageSetup& page) const {
    const ScopedCursor hourglass;
    return layOut(design, environment, page);
}

void Report::exportPdf(const QString& path) const {
    const ScopedCursor hourglass;
    PdfFile file(path, design.page);
    Styles styles;
    layOut(design, environment, design.page, styles, [&](Page&& page) { file.add(page); });
    file.commit();
}

void Report::preview(QWidget* parent) const {
    PreviewWindow window(
        prepare(), [this](const PageSetup& page) { return prepare(page); }, parent);
    if (onPreview)
        onPreview(window);
    window.exec();
}

void Report::print(QWidget* parent) const {
    printWithDialog(prepare(), parent);
}

bool Report::openDesigner(QWidget* parent) {
    Designer designer(design, environment, parent);
    designer.onPreview = [&] {
        Report trial(objectName());
        trial.design = designer.design();
        trial.environment = environment;
        trial.onPreview = onPreview;
        trial.preview(&designer);
    };
    if (designer.exec() != QDialog::Accepted || designer.design() == design)
        return false;
    design = designer.design();
    return true;
}

}  // namespace pelvar::report

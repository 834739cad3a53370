// The printing of reports on Qt's print support, a library of its own that reports read when they
// first print. The pages are painted by the caller.
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/output/paper.h"
#include "platform/system/library.h"

namespace {

using namespace pelvar::report;

int printOn(QPrinter& printer, PaintPages* paint, const void* pages) {
    printer.setFullPage(true);  // the document has margins of its own
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    return paint(pages, printer, printer.pageRanges(), copies) ? 1 : -1;
}

}  // namespace

PELVAR_EXPORT int PrintReportPages(QPrinter& printer, PaintPages* paint, const void* pages) {
    return printOn(printer, paint, pages);
}

PELVAR_EXPORT int PrintReportPagesWithDialog(const QPageLayout& layout, int pageCount,
                                             QWidget* parent, PaintPages* paint,
                                             const void* pages) {
    QPrinter printer(QPrinter::HighResolution);
    // A printer seldom has a custom paper, so that one is fitted to the printer's own.
    if (layout.pageSize().id() != QPageSize::Custom)
        printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());

    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("DlgImprimir");
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted ? printOn(printer, paint, pages) : 0;
}

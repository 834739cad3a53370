#include "platform/report/output/paper.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/core/error.h"
#include "platform/report/output/cell_painter.h"
#include "platform/system/files.h"

namespace pelvar::report {
namespace {

constexpr double kUnitsPerInch = 96;

QPageLayout layoutOf(const PageSetup& setup) {
    return {QPageSize(setup.uprightPaper(), QPageSize::Millimeter),
            setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

bool paintPages(const Document& document, QPagedPaintDevice& device, const QPageRanges& ranges,
                int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QSizeF paper = document.setup.paper();
    const double scale =
        std::min({device.logicalDpiX() / kUnitsPerInch, device.width() / paper.width(),
                  device.height() / paper.height()});
    painter.scale(scale, scale);

    CellPainter cells;
    bool isFirst = true;
    for (int copy = 0; copy < copies; ++copy)
        for (int number = 1; number <= std::ssize(document.pages); ++number) {
            if (!ranges.isEmpty() && !ranges.contains(number))
                continue;
            if (!std::exchange(isFirst, false) && !device.newPage())
                return false;
            cells.paint(painter, document.pages[number - 1]);
        }
    return painter.end();
}

}  // namespace

void exportPdf(const Document& document, const QString& path) {
    FileReplacement replacement(path);
    QFile file(replacement.path());
    QPdfWriter writer(&file);
    writer.setCreator("Pelvar");
    writer.setPageLayout(layoutOf(document.setup));
    if (!file.open(QIODevice::WriteOnly) || !paintPages(document, writer, {}, 1) || !file.flush() ||
        file.error() != QFile::NoError)
        throw Error(QString("No fue posible escribir el archivo %1.").arg(path));
    replacement.commit();
}

void print(const Document& document, QPrinter& printer) {
    printer.setFullPage(true);  // the document has margins of its own
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (!paintPages(document, printer, printer.pageRanges(), copies))
        throw Error("No fue posible imprimir el reporte.");
}

void printWithDialog(const Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    // A printer seldom has a custom paper, so that one is fitted to the printer's own.
    const QPageLayout layout = layoutOf(document.setup);
    if (layout.pageSize().id() != QPageSize::Custom)
        printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());

    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName("DlgImprimir");
    dialog.setMinMax(1, int(document.pages.size()));
    if (dialog.exec() == QDialog::Accepted)
        print(document, printer);
}

}  // namespace pelvar::report

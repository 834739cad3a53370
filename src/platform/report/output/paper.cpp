/*
 * Paints pages on a paged device through a painter scaled to report units, with one CellPainter
 * for the whole run. PdfFile takes pages one by one and replaces its target only in commit, the
 * last step; exportPdf runs that sequence for a finished document. Printing goes through a library
 * that gets paintDocument as a callback and calls it with the device, the page range and the
 * copies.
 */
#include "platform/report/output/paper.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "platform/core/error.h"
#include "platform/report/output/cell_painter.h"
#include "platform/system/files.h"
#include "platform/system/library.h"

namespace pelvar::report {
namespace {

constexpr double kUnitsPerInch = 96;

QPageLayout layoutOf(const PageSetup& setup) {
    return {QPageSize(setup.uprightPaper(), QPageSize::Millimeter),
            setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

// Painting in report units.
void scaleToPaper(QPainter& painter, const QPagedPaintDevice& device, const PageSetup& setup) {
    const QSizeF paper = setup.paper();
    // One factor for both directions keeps the proportions, and the smallest wins, so a page is
    // reduced but never enlarged. At 1200 dpi it is 12.5; a paper 800 units wide on a device of
    // 8000 dots brings it down to 10.
    const double scale =
        std::min({device.logicalDpiX() / kUnitsPerInch, device.width() / paper.width(),
                  device.height() / paper.height()});
    painter.scale(scale, scale);
}

bool paintPages(const Document& document, QPagedPaintDevice& device, const QPageRanges& ranges,
                int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    scaleToPaper(painter, device, document.setup);

    CellPainter cells;
    bool isFirst = true;
    for (int copy = 0; copy < copies; ++copy)
        for (int number = 1; number <= std::ssize(document.pages); ++number) {
            // Pages count from 1, and an empty range means the whole document.
            if (!ranges.isEmpty() && !ranges.contains(number))
                continue;
            // The device starts with a page open, so the first page painted needs no new one. This
            // comes after the range check, or a skipped page would leave a blank sheet.
            if (!std::exchange(isFirst, false) && !device.newPage())
                return false;
            cells.paint(painter, document.pages[number - 1]);
        }
    return painter.end();
}

}  // namespace

// Each member is built on the one before it, so their order in the class matters: the painter goes
// first at destruction, then the writer, then the file.
PdfFile::PdfFile(const QString& path, const PageSetup& setup)
    : path_(path), replacement_(path), file_(replacement_.path()), writer_(&file_) {
    writer_.setCreator("Pelvar");
    // Set before the painter begins, because that opens the first page.
    writer_.setPageLayout(layoutOf(setup));
    if (!file_.open(QIODevice::WriteOnly) || !painter_.begin(&writer_))
        fail();
    scaleToPaper(painter_, writer_, setup);
}

void PdfFile::add(const Page& page) {
    if (!std::exchange(isFirst_, false) && !writer_.newPage())
        fail();
    cells_.paint(painter_, page);
}

void PdfFile::commit() {
    // Ending the painter writes the last of the PDF, so it precedes the flush and the error check.
    // A failure throws before the target is touched.
    if (!painter_.end() || !file_.flush() || file_.error() != QFile::NoError)
        fail();
    replacement_.commit();
}

void PdfFile::fail() const {
    throw Error(QString("No fue posible escribir el archivo %1.").arg(path_));
}

void exportPdf(const Document& document, const QString& path) {
    PdfFile file(path, document.setup);
    for (const Page& page : document.pages)
        file.add(page);
    file.commit();
}

namespace {

bool paintDocument(const void* document, QPagedPaintDevice& device, const QPageRanges& range,
                   int copies) {
    return paintPages(*static_cast<const Document*>(document), device, range, copies);
}

template <class Entry>
Entry& printEntry(const char* name) {
    // Each Entry type has a static of its own, set up at its first use.
    static const Library library("report_print.dll");
    return library.required<Entry>(name, "la impresión de reportes");
}

// A cancelled dialog gives 0, which passes as no error.
void requirePrinted(int printed) {
    if (printed < 0)
        throw Error("No fue posible imprimir el reporte.");
}

}  // namespace

void print(const Document& document, QPrinter& printer) {
    requirePrinted(printEntry<PrintEntry>(kPrintEntry)(printer, paintDocument, &document));
}

void printWithDialog(const Document& document, QWidget* parent) {
    requirePrinted(printEntry<PrintWithDialogEntry>(kPrintWithDialogEntry)(
        layoutOf(document.setup), int(document.pages.size()), parent, paintDocument, &document));
}

}  // namespace pelvar::report

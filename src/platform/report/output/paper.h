// Putting a document on paper: a PDF file with selectable text, or a printer.
#pragma once

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "platform/report/document.h"
#include "platform/report/output/cell_painter.h"
#include "platform/system/files.h"

class QPageLayout;
class QPageRanges;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace pelvar::report {

// A PDF file written a page at a time, so that it never needs all of its pages at once. Without
// commit the target stays as it was.
class PdfFile {
public:
    PdfFile(const QString& path, const PageSetup& setup);

    void add(const Page& page);
    void commit();

private:
    [[noreturn]] void fail() const;

    QString path_;
    FileReplacement replacement_;
    QFile file_;
    QPdfWriter writer_;
    QPainter painter_;
    CellPainter cells_;
    bool isFirst_ = true;
};

void exportPdf(const Document& document, const QString& path);

// Prints the pages of the printer's range, reduced when its paper is smaller than theirs.
void print(const Document& document, QPrinter& printer);
// The same on the printer that the user chooses, unless he cancels.
void printWithDialog(const Document& document, QWidget* parent);

// Printers are Qt's print support, which only printing needs: a library of its own
// (printing.cpp), read at the first print. It calls back to paint the pages in the range, that many
// copies, and gives false when they could not be.
using PaintPages = bool(const void* pages, QPagedPaintDevice& device, const QPageRanges& range,
                        int copies);
inline constexpr char kPrintEntry[] = "PrintReportPages";
inline constexpr char kPrintWithDialogEntry[] = "PrintReportPagesWithDialog";
// On that printer: -1 when it failed, else 1.
using PrintEntry = int(QPrinter& printer, PaintPages* paint, const void* pages);
// On the printer that the user chooses for pages of that layout: 0 when he cancels.
using PrintWithDialogEntry = int(const QPageLayout& layout, int pageCount, QWidget* parent,
                                 PaintPages* paint, const void* pages);

}  // namespace pelvar::report

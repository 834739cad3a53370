// Putting a document on paper: a PDF file with selectable text, or a printer.
#pragma once

#include "platform/report/document.h"

class QPrinter;
class QWidget;

namespace pelvar::report {

void exportPdf(const Document& document, const QString& path);

// Prints the pages of the printer's range, reduced when its paper is smaller than theirs.
void print(const Document& document, QPrinter& printer);
// The same on the printer that the user chooses, unless he cancels.
void printWithDialog(const Document& document, QWidget* parent);

}  // namespace pelvar::report

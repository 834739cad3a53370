/*
 * Sends laid-out reports to PDF, to a printer and to a spreadsheet, and reads the results back
 * with outside tools. Most tests share one design and two rows, which give a page for each zone,
 * so the same expected texts serve for a finished Document and for a Report that writes its pages
 * as they come. The others build their own designs to check how text is shaped, how pictures are
 * fitted and when pages are handed over.
 */
#include <QBuffer>
#include <QImage>
#include <QPrinter>

#include "platform/report/output/paper.h"
#include "platform/report/output/spreadsheet.h"
#include "platform/report/output/text_shaper.h"
#include "platform/report/report.h"
#include "platform/report/sample_report.h"
#include "support/read_back.h"

namespace pelvar::report {
namespace {

// Two pages, one per zone.
Template sampleDesign() {
    Template design;
    // Turns the default page on its side, which is why the tests expect 792 x 612 points.
    std::swap(design.page.width, design.page.height);
    Band& zone = addLine(design, BandKind::GroupHeader, "Zona", "Oficina [Datos.ZONA]");
    zone.condition = "Datos.ZONA";
    zone.newPage = true;
    design
        .addBand(BandKind::Data, "Fila", 20,
                 {fieldItem("Datos", "NOMBRE", {0, 0, 100, 20}),
                  fieldItem("Datos", "VALOR", {100, 0, 70, 20}),
                  fieldItem("Datos", "FECHA", {200, 0, 100, 20})})
        .dataSet = "Datos";
    // Starts at 102, two units right of VALOR, yet the spreadsheet must put both in one column.
    design.addBand(BandKind::Summary, "Resumen", 20,
                   {textItem("[SUM(Datos.VALOR)]", {102, 0, 90, 20})});
    return design;
}

// The name begins with an equals sign, and the spreadsheet must not take it for a formula. The
// second row has no date. The sum is 123456789.5 + 2 = 123456791.5.
const std::vector<ValueList> kSampleRows = {{"Norte", "=Muñoz", 123456789.5, DateTime(2024, 2, 29)},
                                            {"Sur", "Peña", 2}};

Document sampleDocument() {
    const Template design = sampleDesign();
    return layOut(design, environmentOver(kSampleRows), design.page);
}

const QList<QStringList> kSamplePages = {{"Oficina Norte", "=Muñoz $ 123.456.789,50 29/02/2024"},
                                         {"Oficina Sur", "Peña $ 2,00", "123456791,5"}};

TEST(ReportOutput, PdfHasItsTextAndItsPaper) {
    const QString path = test::scratchPath("reporte.pdf");
    exportPdf(sampleDocument(), path);
    EXPECT_EQ(test::pdfPages(path), kSamplePages);
    EXPECT_TRUE(test::outputOf("pdfinfo", {path}).contains("792 x 612 pts"));
    EXPECT_TRUE(test::errorOf([] {
                    exportPdf(sampleDocument(), "/no/existe.pdf");
                }).startsWith("No fue posible escribir el archivo /no/existe.pdf"));
}

// The rows that have been read when a page is handed over.
class WatchedRows : public TableRows {
public:
    // Keeps a reference to the caller's counter, which must outlive these rows.
    WatchedRows(std::vector<ValueList> rows, int& read) : TableRows(std::move(rows)), read_(read) {}
    void moveTo(int row) override {
        // Keeps the furthest row reached, so that a move back to an earlier row does not lower it.
        read_ = std::max(read_, row);
        TableRows::moveTo(row);
    }

private:
    int& read_;
};

TEST(ReportOutput, PagesAreWrittenAsTheyAreLaidOut) {
    Report report("reporte");
    report.design = sampleDesign();
    report.environment = environmentOver(kSampleRows);
    const QString path = test::scratchPath("reporte.pdf");
    report.exportPdf(path);
    EXPECT_EQ(test::pdfPages(path), kSamplePages);
    EXPECT_TRUE(test::outputOf("pdfinfo", {path}).contains("792 x 612 pts"));

    int read = -1;
    std::vector<int> readAtEachPage;
    const Environment watched{
        .dataSets = {
            {"Datos", [&] {
                 // Each call makes a new set of rows, but they all report to the same counter.
                 return std::make_unique<WatchedRows>(
                     std::vector<ValueList>{kSampleRows[0], kSampleRows[1], kSampleRows[1]}, read);
             }}}};
    Styles styles;
    layOut(report.design, watched, report.design.page, styles,
           [&](Page&& page) { readAtEachPage.push_back(page.empty() ? -1 : read); });
    // The first page is handed over when row 1, the first of Sur, has shown that Norte is
    // finished. Row 2 is read only for the second page.
    EXPECT_EQ(readAtEachPage, (std::vector<int>{1, 2}));  // the first before the last row
}

TEST(ReportOutput, AJustifiedWordStaysOneWord) {
    Template design;
    // The item is too narrow for both words, so each takes a line. Were the spare width spread
    // between letters, the PDF reader could find several words in one.
    design.addBand(
        BandKind::Summary, "Resumen", 40,
        {textItem("RODRIGUEZ VILLAMIZAR", {0, 0, 120, 40}, {.hAlign = HAlign::Justify})});
    const QString path = test::scratchPath("reporte.pdf");
    exportPdf(layOut(design, {}, design.page), path);
    EXPECT_EQ(test::pdfPages(path), (QList<QStringList>{{"RODRIGUEZ", "VILLAMIZAR"}}));
}

// The shaper keeps only the texts used lately, 4,096 and those before them; one used long ago, or
// forgotten, comes out as a fresh shaper makes it, on either side of each turn.
TEST(ReportOutput, ATextIsShapedAlikeHoweverLongAgoItWasUsed) {
    const Style style;
    const auto cellOf = [&](const QString& text) {
        // The cell holds the address of the style, so the style must outlive it.
        return Cell{0, 0, 100, 40, &style, text, false};
    };
    const auto linesOf = [](const ShapedText& shaped) {
        std::vector<std::pair<qsizetype, double>> lines;  // glyphs and width
        // value(0) gives an empty run for a line without glyphs, where an index would be out of
        // range.
        for (const ShapedText::Line& line : shaped.lines)
            lines.push_back({line.glyphs.value(0).glyphIndexes().size(), line.width});
        return lines;
    };
    const Cell name = cellOf("RODRIGUEZ VILLAMIZAR");  // two words that need two lines
    const auto fresh = linesOf(TextShaper().shape(name));
    ASSERT_EQ(fresh.size(), 2u);
    // Counting the name itself, 4,095 others make 4,096 texts and 8,191 make 8,192, so these
    // numbers fall on both sides of each turn.
    for (const int othersSince : {0, 4'095, 4'096, 8'190, 8'191, 8'192}) {
        SCOPED_TRACE(othersSince);
        TextShaper shaper;
        shaper.shape(name);
        for (int other = 0; other < othersSince; ++other)
            shaper.shape(cellOf(QString::number(other)));
        EXPECT_EQ(linesOf(shaper.shape(name)), fresh);
        // Asked again at once, so that a result just made or brought back is compared too.
        EXPECT_EQ(linesOf(shaper.shape(name)), fresh);
    }
}

TEST(ReportOutput, APictureKeepsItsShapeInsideItsItem) {
    QImage square(8, 8, QImage::Format_RGB32);
    square.fill(Qt::red);
    Item logo = textItem({}, {0, 0, 200, 100});
    logo.kind = ItemKind::Picture;
    // The buffer writes straight into the item's picture, which must be complete before the item
    // is copied into the band.
    QBuffer bytes(&logo.picture);
    square.save(&bytes, "BMP");
    Template design{.page = {.leftMargin = 0, .topMargin = 0}};
    design.addBand(BandKind::PageHeader, "Cabeza", 100, {logo});

    const QString path = test::scratchPath("reporte");
    exportPdf(layOut(design, {}, design.page), path + ".pdf");
    // At 96 dots per inch a pixel is one unit of the layout, and with no left or top margin the
    // item's coordinates are those of the image.
    test::outputOf("pdftoppm", {"-r", "96", "-singlefile", path + ".pdf", path});
    const QImage page(path + ".ppm");
    // The square grows to the item's height, 100, and is centred in its width of 200, so it covers
    // 50 to 150 across. Pixel 60 is inside it and pixel 40 is not.
    EXPECT_LT(page.pixelColor(60, 90).green(), 30);
    EXPECT_EQ(page.pixelColor(40, 50), Qt::white);
}

TEST(ReportOutput, PrintsOnlyTheChosenPages) {
    QPrinter printer;
    printer.setOutputFileName(test::scratchPath("impreso.pdf"));
    // Printer pages count from one, so this is the page of Sur.
    printer.setFromTo(2, 2);
    print(sampleDocument(), printer);
    EXPECT_EQ(test::pdfPages(printer.outputFileName()),
              (QList<QStringList>{{"Oficina Sur", "Peña $ 2,00", "123456791,5"}}));
}

TEST(ReportOutput, SpreadsheetKeepsValuesInTheirColumns) {
    const QString path = test::scratchPath("reporte.xlsx");
    exportSpreadsheet(sampleDocument(), path);
    EXPECT_EQ(test::askWorkbook(path, "list(sheet.values)"),
              "[('Oficina Norte', None, None), "
              "('=Muñoz', 123456789.5, datetime.datetime(2024, 2, 29, 0, 0)), "
              "('Oficina Sur', None, None), ('Peña', 2, None), (None, 123456791.5, None)]");
    // The one break comes after row 2, the last of the first page; the last page adds none.
    EXPECT_EQ(
        test::askWorkbook(path, "[b.id for b in sheet.row_breaks.brk], sheet['A2'].data_type"),
        "([2], 's')");
}

}  // namespace
}  // namespace pelvar::report

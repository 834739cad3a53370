/*
 * Checks that laid-out pages survive being packed in memory and being saved to a file, and that a
 * file which cannot be read is refused with the right message. The sample document goes through
 * savePages and loadPages and is compared cell by cell and then as painted images. The refusal
 * tests start from the bytes of a good file and alter them, sealing them again where the fault
 * must get past the checksum.
 */
#include "platform/report/preview/page_file.h"

#include <gmock/gmock.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QPainter>

#include "platform/report/output/cell_painter.h"
#include "platform/report/sample_report.h"
#include "platform/system/files.h"
#include "support/testing.h"

namespace pelvar::report {
namespace {

using test::scratchPath;
using testing::HasSubstr;

// A real PNG, so that the painted pages can be compared with the picture on them.
QByteArray logo() {
    QImage image(12, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    return png;
}

// Two zones on two landscape pages, with a logo on each, every kind of value, sums and an outline.
Document sampleDocument() {
    Template design{.page = {279.4, 215.9, 12, 8, 6, 4}};
    design.addBand(BandKind::PageHeader, "Cabeza", 30,
                   {textItem("Página [PAGE#]", {0, 0, 200, 20}, {.bold = true}),
                    Item{.kind = ItemKind::Picture, .left = 300, .width = 60, .picture = logo()}});
    Band& zone = addLine(design, BandKind::GroupHeader, "Zona", "Oficina [Datos.ZONA]");
    zone.condition = "Datos.ZONA";
    zone.newPage = true;
    // This band has no items and prints nothing, but its groups still enter the outline: two zones
    // and three persons make the five entries expected below.
    design.addBand(BandKind::GroupHeader, "Persona", 20).condition = "Datos.NOMBRE";
    design
        .addBand(BandKind::Data, "Fila", 20,
                 {fieldItem("Datos", "NOMBRE", {0, 0, 100, 20}, {.italic = true}),
                  fieldItem("Datos", "VALOR", {100, 0, 70, 20},
                            {.color = Qt::red, .fill = Qt::yellow, .hAlign = HAlign::Right}),
                  fieldItem("Datos", "FECHA", {200, 0, 100, 20}, {.format = "dd/MM/yyyy"})})
        .dataSet = "Datos";
    design.addBand(BandKind::Summary, "Resumen", 20,
                   {textItem("[SUM(Datos.VALOR)]", {102, 0, 90, 20}, {.frameTop = true})});
    return layOut(design,
                  environmentOver({{"Norte", "=Muñoz", 123456789.5, DateTime(2024, 2, 29)},
                                   {"Norte", "Peña", qint64(7)},
                                   {"Sur", "Ruiz", Value(), DateTime(2025, 1, 1).addDays(0)}}),
                  design.page);
}

QImage pictureOf(const Document& document, int page) {
    QImage image(document.setup.paper().toSize(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so without this two images of the same page could differ.
    image.fill(Qt::white);
    QPainter painter(&image);
    CellPainter().paint(painter, document.pages[page]);
    return image;
}

TEST(PageFile, APreparedReportComesBackPageForPage) {
    const Document saved = sampleDocument();
    // The loops below index the pages, and a sample that shrank to one page would no longer test
    // sharing between pages, so the test stops here if the counts are off.
    ASSERT_EQ(saved.pages.size(), 2u);
    ASSERT_EQ(saved.outline.size(), 5u);
    const QString path = scratchPath("reporte.prp");
    savePages(saved, path);
    const Document loaded = loadPages(path);

    EXPECT_EQ(loaded.setup, saved.setup);
    EXPECT_EQ(loaded.outline, saved.outline);
    EXPECT_EQ(textsOf(loaded), textsOf(saved));
    ASSERT_EQ(loaded.pages.size(), saved.pages.size());
    for (size_t page = 0; page < saved.pages.size(); ++page) {
        // The pages are held by value because the references to their cells below must stay valid
        // for the whole round.
        const Page savedCells = saved.pages[page], loadedCells = loaded.pages[page];
        ASSERT_EQ(loadedCells.size(), savedCells.size());
        for (size_t at = 0; at < savedCells.size(); ++at) {
            const Cell &before = savedCells[at], &after = loadedCells[at];
            EXPECT_EQ(after.rect(), before.rect());
            // The loaded document has styles of its own, so they are compared by content and not
            // by address.
            EXPECT_EQ(*after.style, *before.style);
            // Checked apart from the value, so that an integer 7 coming back as a real 7.0 would
            // be noticed even if the two compare equal.
            EXPECT_EQ(after.value.kind(), before.value.kind());
            EXPECT_TRUE(after.value == before.value);
            EXPECT_EQ(after.isDetail, before.isDetail);
        }
        EXPECT_EQ(pictureOf(loaded, int(page)), pictureOf(saved, int(page))) << page;
    }
    // The logo of both pages is held once.
    EXPECT_EQ(loaded.pages[0][1].value.toBytes().constData(),
              loaded.pages[1][1].value.toBytes().constData());
}

// A document keeps its pages packed, and gives back each cell as it was laid out: every kind of
// value, a text beyond Latin-1, and one picture shared by the pages.
TEST(PageFile, APackedPageGivesBackItsCells) {
    // The cells point to these styles, so both must outlive the pages.
    const Style plain, bold{.bold = true};
    const QByteArray logo(2048, '\x89');
    const Page laidOut = {
        {1, 2, 30, 4, &plain, Value(), false},
        {1, 6, 30, 4, &bold, qint64(-7), true},
        {1, 10, 30, 4, &plain, 1440000.55, true},
        {1, 14, 30, 4, &plain, DateTime(2024, 2, 29), true},
        {1, 18, 30, 4, &plain, QString("ÑOÑO O'NEIL"), true},
        {1, 22, 30, 4, &plain, QString("€ 5 · 漢字"), true},
        {40, 2, 20, 20, &plain, Value::fromBytes(logo), false},
    };
    Pages pages;
    // The same page goes in twice, so that the picture has two users and the last check can tell
    // whether they share it.
    pages.push_back(laidOut);
    pages.push_back(laidOut);
    for (const Page& page : pages) {
        ASSERT_EQ(page.size(), laidOut.size());
        for (size_t at = 0; at < page.size(); ++at) {
            EXPECT_EQ(page[at].rect(), laidOut[at].rect()) << at;
            // Here the addresses are compared: packing must give back the very style the cell was
            // laid out with, not an equal copy.
            EXPECT_EQ(page[at].style, laidOut[at].style) << at;
            EXPECT_EQ(page[at].value.kind(), laidOut[at].value.kind()) << at;
            EXPECT_TRUE(page[at].value == laidOut[at].value) << at;
            EXPECT_EQ(page[at].isDetail, laidOut[at].isDetail) << at;
        }
    }
    EXPECT_EQ(pages[0].back().value.toBytes().constData(),
              pages[1].back().value.toBytes().constData());
}

// The file ends with the SHA-256 of what comes before it, and is version 1 after its signature.
QByteArray resealed(QByteArray file, qsizetype at, QByteArray bytes) {
    // A SHA-256 digest is 32 bytes long. The new bytes replace as many old ones, so the rest of
    // the contents keeps its place, and the digest is taken after the change.
    file.chop(32);
    file.replace(at, bytes.size(), bytes);
    return file + QCryptographicHash::hash(file, QCryptographicHash::Sha256);
}

TEST(PageFile, AFileThatIsNotOneOrIsDamagedIsRefusedInWords) {
    const QString path = scratchPath("reporte.prp");
    savePages(sampleDocument(), path);
    const QByteArray good = readFile(path);
    QByteArray flipped = good;
    // A single bit in the middle, with the length unchanged, which the digest must reveal.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 1);

    const QString notOurs = "El archivo \"otro.prp\" no es un reporte preparado de Pelvar.";
    const QString damaged = "El archivo \"otro.prp\" está dañado; no se puede abrir.";
    // Contents without the signature are not a prepared report at all, while the first 40 bytes of
    // a good file still carry it and count as damaged. The version takes the four bytes at 8, high
    // byte first, so 0 0 0 2 is one above the current. The last case writes over four bytes that
    // begin eight before the digest.
    const std::pair<QByteArray, QString> cases[] = {
        {"", notOurs},
        {"%PDF-1.4\n", notOurs},
        {"{\"Format\":\"pelvar-report\"}", notOurs},
        {good.first(40), damaged},
        {good.chopped(1), damaged},
        {flipped, damaged},
        {good + "x", damaged},
        {resealed(good, 8, QByteArray("\0\0\0\2", 4)),
         "El archivo \"otro.prp\" fue guardado por una versión más reciente del programa."},
        // Sealed again, so that only the checks of the contents can find the fault.
        {resealed(good, 12, QByteArray("\0\0\0\x10", 4)), damaged},
        {resealed(good, good.size() - 40, QByteArray(4, '\xff')), damaged},
    };
    for (const auto& [contents, expected] : cases) {
        replaceFile(scratchPath("otro.prp"), contents);
        // The whole sentence is compared, and it names the file without its folder.
        EXPECT_EQ(test::errorOf([&] { loadPages(scratchPath("otro.prp")); }), expected)
            << contents.left(12).toHex().constData();
    }
    // A file that is missing must give an error that names it, not one about its contents.
    EXPECT_THAT(test::errorOf([&] { loadPages(scratchPath("ninguno.prp")); }).toStdString(),
                HasSubstr("ninguno.prp"));
}

}  // namespace
}  // namespace pelvar::report

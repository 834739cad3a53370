/*
 * Turns a list of fields into a ready template. A base page with letterhead, column header, data
 * band and footer is made first, and then each field adds a title to the header band and a value
 * to the data band at the same horizontal place. Bands are found again by name, so the names used
 * in the two steps must agree.
 */
#include "documents/reports/list_layout.h"

#include "documents/reports/letterhead.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar {
namespace {

using namespace report;

// The error text in FormaQuickDesigner repeats this number and must be changed with it.
constexpr int kMostFields = 13;
constexpr int kMostFieldsUpright = 9;
constexpr double kLineHeight = 15.12;

Template frxRptInicial(bool landscape) {
    Template design;
    // Swapping the sides must come before anything reads printArea(), since the strip, the
    // letterhead and the footer take their widths from it.
    if (landscape)
        std::swap(design.page.width, design.page.height);
    design.variables = {{"gStCodUsua", " Globales"}, {"gStDateFormat", " Globales"},
                        {"gStNomProg", " Globales"}, {"gSmCodEmpr", " Reporte"},
                        {"gStTitulo", " Reporte"},   {"gStDefinicion", " Reporte"}};

    Item strip = textItem({}, {0, 0, design.page.printArea().width(), kLineHeight},
                          {.fill = QColorConstants::Svg::silver}, "Memo7");
    strip.stretch = Stretch::ToBand;

    addLetterhead(design, "[gStTitulo]", "[gStDefinicion]");
    design.addBand(BandKind::ColumnHeader, "Header1", kLineHeight, {strip}).reprint = true;
    design.addBand(BandKind::Data, "MasterData1", kLineHeight).dataSet = kScreenRows;
    addBrandFooter(design);
    return design;
}

// The name is asked of the design while the item is still outside it, and each item is added
// before the next name is requested, which keeps the names distinct.
void addStretching(Template& design, const QString& bandName, Item item) {
    item.name = design.uniqueName("Memo");
    item.stretch = Stretch::ToBand;
    Band& band = design.band(bandName);
    band.stretches = true;
    band.items.push_back(std::move(item));
}

}  // namespace

Template FormaQuickDesigner(const QStringList& fields, const QStringList& titles) {
    if (fields.size() > kMostFields)
        throw Error(
            "Para un correcto diseño automático del reporte, solo se permite seleccionar un máximo "
            "de 13 campos. Durante el diseño del mismo podrá modificar la presentación y cantidad "
            "de campos.");

    // Nine fields stay upright, ten to thirteen turn the page, and fourteen have already thrown.
    Template design = frxRptInicial(fields.size() > kMostFieldsUpright);
    // Equal columns: four fields on a width of 720 get 180 each, and the third starts at 360. An
    // empty list would divide by zero.
    const double width = design.page.printArea().width() / double(fields.size());
    for (int k = 0; k < fields.size(); ++k) {
        const QRectF place(width * k, 0, width, kLineHeight);
        addStretching(design, "Header1",
                      textItem(titles[k], place, {.bold = true, .hAlign = HAlign::Center}));
        addStretching(
            design, "MasterData1",
            fieldItem(kScreenRows, asciiUpper(fields[k]), place, {.hAlign = HAlign::Justify}));
    }
    return design;
}

}  // namespace pelvar

/*
 * Builds the two bands that frame a report page, placing their items from the width of the page's
 * print area, so the same code serves upright and landscape pages. Texts in square brackets are
 * expressions that the report fills in when it runs, so the design must be given the rows and
 * variables they name.
 */
#include "documents/reports/letterhead.h"

namespace pelvar {

using namespace report;

void addLetterhead(Template& design, const QString& title, const QString& description) {
    constexpr double kSide = 130;
    // The header has two side columns of 130 and a middle one that takes the rest. For a print
    // area 720 wide, right is 590 and middle is 460, so the middle column runs from 130 to 590.
    const double right = design.page.printArea().width() - kSide, middle = right - kSide;
    const auto centred = [](double size, bool bold) {
        return Style{.fontSize = size, .bold = bold, .hAlign = HAlign::Center, .wordWrap = false};
    };
    const Style note{.hAlign = HAlign::Right};

    Item logo = fieldItem(kCompanyRows, "BMP_REPO", {0, 0, kSide - 10, 64}, {}, "Logo");
    logo.kind = ItemKind::Picture;
    design.addBand(
        BandKind::PageHeader, "PageHeader1", 76,
        {logo, fieldItem(kCompanyRows, "NOM_EMPR", {kSide, 0, middle, 20}, centred(12, true)),
         textItem("NIT: [QryGnEmpre.NIT_EMPR]", {kSide, 20, middle, 15}, centred(8, false),
                  "MmoNit"),
         textItem(title, {kSide, 37, middle, 17}, centred(10, true)),
         textItem(description, {kSide, 54, middle, 15}, centred(8, true)),
         textItem("Página: [PAGE#]", {right, 0, kSide, 15}, note),
         textItem("Fecha: [DATE]", {right, 20, kSide, 15}, note),
         textItem("Hora: [TIME]", {right, 37, kSide, 15}, note)});
}

void addBrandFooter(Template& design) {
    // A width of 720 gives three cells of 240, starting at 0, 240 and 480.
    const double third = design.page.printArea().width() / 3;
    const auto ruled = [](HAlign align) {
        return Style{.fontSize = 7, .hAlign = align, .frameTop = true};
    };
    design.addBand(
        BandKind::PageFooter, "PageFooter1", 34,
        {textItem("Usuario: [gStCodUsua]", {0, 6, third, 16}, ruled(HAlign::Left)),
         textItem("Pelvar by Lumisca", {third, 6, third, 16}, ruled(HAlign::Center)),
         textItem("Pelvar: [gStNomProg]", {2 * third, 6, third, 16}, ruled(HAlign::Right)),
         textItem("Brontel", {third, 21, third, 13},
                  {.fontSize = 7, .italic = true, .hAlign = HAlign::Center})});
}

}  // namespace pelvar

/*
 * Builds the printed vacation report in two stages: C++ lays out bands of named items, and a
 * script carried inside the template adjusts them when the report runs. One column table drives
 * the headings, the cells and the totals, so the three stay aligned. Items that depend on the
 * company's settings are created hidden under names the script knows, and the script then shows
 * them or spreads their neighbours over the gap. The public function joins the pieces, adding the
 * bands from the outside in: letterhead, headings, group headers, data, group footers, summary.
 */
#include "vacation/report/vacation_template.h"

#include "documents/reports/letterhead.h"

namespace pelvar {
namespace {

using namespace report;

// The script finds items by the names given in the C++ below, so a rename must be made in both
// places. Agrupar picks a row of GROUPINGS: 0 groups by COD_CCOS, 1 by COD_CENP, 2 by RMT_NIVE.
// Any other value falls back to COD_EMPL with an empty name, which hides the outer header and its
// page breaks. With gBoV000224 set, the four day columns shrink from 46.25 to 37 and start at 152,
// 189, 226 and 263, so the last ends at 300, exactly where the Pres column begins.
constexpr char kScript[] = R"js(
const STATES = {P: "Pendiente", A: "Aprobado", N: "No Aprobado", L: "Liquidado",
                 C: "Cancelado", D: "Desaprobado"};
const VALIDATIONS = {P: "Pendiente", A: "Aprobado", R: "Rechazado"};
const GROUPINGS = [["COD_CCOS", "DtfNmbCcos", "Centro de Costos:"],
                ["COD_CENP", "DtfNmbCenp", "Centro de Trabajo:"],
                ["RMT_NIVE", "DtfNmbNive", "Dependencia:"]];

function withName(code, name) {
    return code === null || code === "" ? "" : code + " - " + name;
}

function place(item, left, width) {
    item.Left = left;
    item.Width = width;
}

function nameByCountry() {
    const usesRuc = QryGnEmpre.PAI_EMPR == 6;
    MmoNit.Text = (usesRuc ? "RUC: " : "NIT: ") + (QryGnEmpre.NIT_EMPR ?? "");
    Memo23.Text = usesRuc ? "Venta de Vacaciones" : "Compensado en dinero";
}

function chooseGrouping() {
    const [code, name, caption] = GROUPINGS[Agrupar] ?? ["COD_EMPL", "", ""];
    GroupHeader2.Condition = "QryNmZelvo." + code;
    GroupHeader2.Visible = GroupHeader2.StartNewPage = name !== "";
    Memo43.Text = caption;
    Memo42.DataField = name;
    if (name !== "")
        GroupHeader2.OutlineText = `withName(QryNmZelvo.${code}, QryNmZelvo.${name})`;
}

// The four columns of days close up to make room for the days lent.
function showLoansAndValidation() {
    const left = MmoAcum.Left, width = MmoPres.Width;
    [[TitAcum, MmoAcum], [TitTiempo, MmoTiempo, TotTiempo], [TitDinero, MmoDinero, TotDinero],
     [TitPend, MmoPend]].forEach((column, i) =>
        column.forEach(item => place(item, left + 37 * i, width)));
    TitPend.Width += 1;
    MmoTotal.Width -= 37;
    TotValor.Width = MmoValor.Width;
    [TitPres, MmoPres, TotPres, TitValidado, MemoValidado, TitTipo, MmoTipo, TitContinuidad,
     MmoContinuidad].forEach(item => item.Visible = true);
}

// The amount paid and the state share the room of the hidden validation.
function closeValidationGap() {
    TitValor.Width = MmoValor.Width = TotValor.Width;
    place(TitEstado, TitValor.Left + TitValor.Width, TitValor.Width + 2.09);
    place(MmoEstado, TitEstado.Left - 4, TitEstado.Width + 4);
    MmoEstado.FrameLeft = false;  // it would fall inside the amount
}

nameByCountry();
chooseGrouping();
if (gBoV000224)
    showLoansAndValidation();
else
    closeValidationGap();

function MasterData1OnBeforePrint() {
    MmoEstado.Text = STATES[QryNmZelvo.est_prva] ?? "";
    if (gBoV000224)
        MemoValidado.Text = VALIDATIONS[QryNmZelvo.ADJ_VALI] ?? "";
}
)js";

// The values are separate bits, so a column can combine them, as in Lower | Totalled | Hidden.
enum ColumnFlag { Totalled = 1, Money = 2, Hidden = 4, Lower = 8 };

// Its heading is Tit<name>, its cell Mmo<name> and its total Tot<name>, unless named otherwise.
struct Column {
    // The stem of the item names: "Acum" gives TitAcum and MmoAcum, which the script moves
    // together.
    const char* name;
    const char* heading;
    const char* field;  // none when the script writes the cell
    // Both are in the units of kWidth, measured from the left edge of the band.
    double left, width;
    int flags = 0;  // Lower: the heading stands under a wider one
    // Set when the script knows the item under a name outside the Tit and Mmo pattern, as with
    // Memo23, whose text it changes by country.
    const char* headingName = nullptr;
    const char* cellName = nullptr;

    // A given name wins over the prefix and stem. Totals pass nullptr as the given name, so they
    // always follow the Tot pattern.
    QString nameOf(const char* prefix, const char* given) const {
        return given ? QString(given) : prefix + QString(name);
    }
};

// The full printed width. The last column takes whatever is left of it: 814.8 - 747 = 67.8 for
// Estado.
constexpr double kWidth = 814.8;
constexpr double kLine = 15;
// The width of the paid amount while the validation column is hidden. The script then starts the
// state at 605 + 103.85 = 708.85 and makes it 103.85 + 2.09 = 105.94 wide, which ends at 814.79,
// just inside kWidth.
constexpr double kWideAmount = 103.85;

// Each column starts where the one before it ends, except Pres, which lies over the right part of
// Pend (300 to 337) until the script closes up the day columns. Changing a width therefore means
// moving the columns after it, the wide headings in columnHeadings and the offsets in the script.
// Valor must stay the last Totalled column, because employeeTotals widens the last item it
// creates.
constexpr Column kColumns[] = {
    {"Periodo", "Periodo.", "per_disf", 0, 44},
    {"Desde", "Desde", "fec_cau1", 44, 54, Lower},
    {"Hasta", "Hasta", "fec_cau2", 98, 54, Lower},
    {"Acum", "Acum.", "dia_acum", 152, 46.25, Lower},
    {"Tiempo", "Tiempo", "dia_tomt", 198.25, 46.25, Lower | Totalled},
    {"Dinero", "Dinero", "dia_tomd", 244.5, 46.25, Lower | Totalled},
    {"Pend", "Pend.", "DtfDiasPend", 290.75, 46.25, Lower},
    {"Pres", "Pres.", "DIA_PRES", 300, 37, Lower | Totalled | Hidden},
    {"Inicio", "Inicio", "fec_dis1", 337, 54, Lower},
    {"Regreso", "Regreso", "fec_regr", 391, 54, Lower},
    {"Compensado", "Compensado en dinero", "com_dine", 445, 76, Totalled | Money, "Memo23"},
    {"Dias", "Días", "dia_pagt", 521, 30, Totalled},
    {"Pago", "Fecha Pago", "fec_pago", 551, 54},
    {"Valor", "Valor Pagado", "val_pago", 605, 86, Totalled | Money},
    {"Validado", "Validado", nullptr, 691, 56, Hidden, nullptr, "MemoValidado"},
    {"Estado", "Estado", nullptr, 747, kWidth - 747},
};

const QColor kHeadingFill(0xd9, 0xde, 0xe4);
const QColor kEmployeeFill(0xf1, 0xf3, 0xf5);

// Overrides the caller's font size, alignment and frame, and keeps the rest, such as fill and
// format.
Style framed(Style style) {
    style.fontSize = 7;
    style.hAlign = HAlign::Center;
    style.setFrame(true);
    return style;
}

// A hidden item still goes into the template, because the script needs it there to make it
// visible.
Item shownIf(bool visible, Item item) {
    item.visible = visible;
    return item;
}

// Headings take two lines. The three wide ones fill the upper line over their Lower columns:
// causation spans 44 to 152, days 152 to 337 and vacations 337 to 445. A column without Lower gets
// one heading of double height.
std::vector<Item> columnHeadings() {
    Style style = framed({.bold = true, .fill = kHeadingFill, .wordWrap = false});
    std::vector<Item> items = {textItem("Fecha de causación", {44, 0, 108, kLine}, style),
                               textItem("Número de días", {152, 0, 185, kLine}, style),
                               textItem("Fecha de vacaciones", {337, 0, 108, kLine}, style)};
    for (const Column& column : kColumns) {
        // A Lower heading starts at 15 and is 30 - 15 = 15 high; any other starts at 0 and is 30
        // high.
        const double top = column.flags & Lower ? kLine : 0;
        // Only a double-height heading has room to wrap, and only one with a space has a place to
        // break, such as "Fecha Pago".
        style.wordWrap = top == 0 && QString(column.heading).contains(' ');
        style.frameRight = top == 0;  // the next heading draws that line
        items.push_back(
            shownIf(!(column.flags & Hidden),
                    textItem(column.heading, {column.left, top, column.width, 2 * kLine - top},
                             style, column.nameOf("Tit", column.headingName))));
    }
    return items;
}

// The caption and field are starting values for grouping by cost centre. The script's
// chooseGrouping replaces both through the names Memo43 and Memo42.
std::vector<Item> groupHeading() {
    const Style style{.fontSize = 9, .bold = true, .wordWrap = false, .frameBottom = true};
    return {textItem("Centro de Costos:", {0, 6, 120, 18}, style, "Memo43"),
            fieldItem(kVacationRows, "DtfNmbCcos", {120, 6, kWidth - 120, 18}, style, "Memo42")};
}

// Two boxes stacked: a filled title line from 8 to 25 with the employee and contract, and below it
// a frame with six attributes. The frame ends at 25 + 3 * 12 + 4 = 65, which is the height
// vacationTemplate gives the band, so a further line needs both changed.
std::vector<Item> employeeHeading() {
    constexpr double kTop = 8, kBoxTop = 25, kBoxLine = 12;
    const Style label{.fontSize = 7, .bold = true, .wordWrap = false};
    const Style value{.fontSize = 7, .wordWrap = false};

    std::vector<Item> items = {
        textItem({}, {0, kTop, kWidth, kBoxTop - kTop}, framed({.fill = kEmployeeFill})),
        textItem("[QryNmZelvo.cod_empl] - [QryNmZelvo.DtfNmbEmpleado]", {0, kTop, 400, 17},
                 {.bold = true, .wordWrap = false}),
        textItem({}, {0, kBoxTop, kWidth, 3 * kBoxLine + 4}, framed({}))};

    // Each entry becomes a caption Tit<name> and a value Mmo<name> right after it. The two
    // invisible ones are shown by the script together with the loan days.
    const struct {
        const char *name, *label, *field;
        double left, labelWidth, valueWidth;
        bool visible;
    } contract[] = {{"Ingreso", "F. Ingreso:", "DtfFecIngre", 407, 54, 56, true},
                    {"Contrato", "Contrato:", "nro_cont", 521, 48, 68, true},
                    {"Tipo", "T. Vacaciones:", "TIP_VACA", 640, 72, 16, false},
                    {"Continuidad", "Continuidad:", "CON_TVAC", 732, 64, 16, false}};
    for (const auto& [name, caption, field, left, labelWidth, valueWidth, visible] : contract) {
        items.push_back(shownIf(visible, textItem(caption, {left, kTop, labelWidth, 17}, label,
                                                  "Tit" + QString(name))));
        items.push_back(shownIf(
            visible, fieldItem(kVacationRows, field, {left + labelWidth, kTop, valueWidth, 17},
                               value, "Mmo" + QString(name))));
    }

    const char* const attributes[][3] = {
        {"Cargo", "COD_CARG", "DtfNmbCarg"},          {"Clase Nómina", "COD_TNOM", "DtfNmbTnom"},
        {"Centro Costos", "COD_CCOS", "DtfNmbCcos"},  {"Dependencia", "RMT_NIVE", "DtfNmbNive"},
        {"Centro Trabajo", "COD_CENP", "DtfNmbCenp"}, {"Reemplazo", "COD_REEM", "DtfNomReem"}};
    for (int i = 0; const auto& [caption, code, name] : attributes) {
        // Attributes fill two columns, row by row. For i = 3 the left is 407 and the top is 25 + 2
        // + 1 * 12 = 39.
        const double left = i % 2 * 407, top = kBoxTop + 2 + i / 2 * kBoxLine;
        items.push_back(textItem(caption, {left, top, 76, kBoxLine}, label));
        // The bracketed text is an expression that calls withName from the script, so a null or
        // empty code prints nothing instead of a lone dash.
        items.push_back(
            textItem(QString("[withName(QryNmZelvo.%1, QryNmZelvo.%2)]").arg(code, name),
                     {left + 76, top, 328, kBoxLine}, value));
        ++i;
    }
    return items;
}

// One cell per column, at the same left and width as its heading. Validado and Estado have no
// field; the script fills them before each line in MasterData1OnBeforePrint.
std::vector<Item> vacationLine() {
    std::vector<Item> items;
    for (const Column& column : kColumns)
        items.push_back(shownIf(
            !(column.flags & Hidden),
            fieldItem(
                kVacationRows, column.field, {column.left, 0, column.width, kLine},
                framed({.wordWrap = false, .format = column.flags & Money ? kMoneyFormat : ""}),
                column.nameOf("Mmo", column.cellName))));
    return items;
}

// The label ends at 198.25, where the first totalled column, Tiempo, begins. The script narrows it
// by 37 when that column moves left.
std::vector<Item> employeeTotals() {
    std::vector<Item> items = {textItem("Total:", {0, 0, 198.25, kLine},
                                        {.fontSize = 7, .bold = true, .hAlign = HAlign::Right},
                                        "MmoTotal")};
    for (const Column& column : kColumns) {
        if (!(column.flags & Totalled))
            continue;
        const Style style = framed({.bold = true,
                                    .fill = kEmployeeFill,
                                    .wordWrap = false,
                                    .format = column.flags & Money ? kMoneyFormat : ""});
        // The sum is an expression on the column's own field, so a Totalled column must have one.
        // A hidden column gets a hidden total, which the script shows along with it.
        items.push_back(shownIf(
            !(column.flags & Hidden),
            textItem(QString("[SUM(QryNmZelvo.%1)]").arg(column.field),
                     {column.left, 0, column.width, kLine}, style, column.nameOf("Tot", nullptr))));
    }
    // The last item is TotValor. Its width is where the script reads the wide amount from: it
    // copies it to the heading and cell when validation is hidden, or resets it to the cell's 86
    // when validation is shown.
    items.back().width = kWideAmount;
    return items;
}

// A change in the value of the condition between rows starts a new group, so the rows should
// arrive sorted by it.
void addGroupHeader(Template& design, const char* name, const char* condition, double height,
                    std::vector<Item> items) {
    Band& band = design.addBand(BandKind::GroupHeader, name, height, std::move(items));
    band.condition = condition;
    band.reprint = true;  // a page must say whose rows it goes on with
}

}  // namespace

Template vacationTemplate() {
    Template design{.page = {.width = 235.58, .height = 279.0}, .script = kScript};
    // The script and the bracketed expressions use these names directly: Agrupar and gBoV000224
    // steer the layout, and NumeroRegistros is printed in the summary.
    for (const char* name : {"gStNomProg", "gStCodUsua", "FormatoFecha", "gStTitRepo", "gStDesRepo",
                             "NumeroRegistros", "Empresa", "Agrupar", "gBoV000224"})
        design.variables.push_back({name, " Globales"});

    addLetterhead(design, "[gStTitRepo]", "[gStDesRepo]");
    design.addBand(BandKind::Child, "Child2", 2 * kLine, columnHeadings());
    // The condition is only the initial one; chooseGrouping sets it again from Agrupar on every
    // run.
    addGroupHeader(design, "GroupHeader2", "QryNmZelvo.COD_CCOS", 24, groupHeading());
    addGroupHeader(design, "GroupHeader1", "QryNmZelvo.cod_empl", 65, employeeHeading());
    design.band("GroupHeader1").outline = "QryNmZelvo.cod_empl + ' - ' + QryNmZelvo.DtfNmbEmpleado";
    // The band's name is also part of the script's handler name, MasterData1OnBeforePrint.
    design.addBand(BandKind::Data, "MasterData1", kLine, vacationLine()).dataSet = kVacationRows;
    // Footers come in the reverse order of the headers, inner group first. The outer group has no
    // totals, so its footer is empty and has no height.
    design.addBand(BandKind::GroupFooter, "GroupFooter1", kLine, employeeTotals());
    design.addBand(BandKind::GroupFooter, "GroupFooter2", 0);
    design.addBand(BandKind::Summary, "ReportSummary1", 28,
                   {textItem("Número de Registros:", {0, 12, 120, 16}, {.bold = true}),
                    textItem("[NumeroRegistros]", {120, 12, 80, 16}, {.bold = true})});
    addBrandFooter(design);
    return design;
}

}  // namespace pelvar

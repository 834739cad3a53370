/*
 * Lays out small templates over a few rows and compares the printed texts, the outline or the
 * error with what is expected. Most tests build a Template with addLine, whose item is named after
 * its band plus "Texto", and pass it to run, which joins the texts of each page with bars. The
 * rows reach the layout through an Environment, which also holds the variables, the functions and
 * the time limit of scripts. The last tests save templates to a stream and load them, whole or
 * altered.
 */
#include <gmock/gmock.h>

#include <QScopeGuard>
#include <ctime>

#include "platform/report/sample_report.h"
#include "platform/report/template_stream.h"
#include "support/testing.h"

namespace pelvar::report {
namespace {

using enum BandKind;
using testing::HasSubstr;

// The rows are in group order, as a group ends where its value changes. Luis closes Norte and
// opens Sur, so the inner group must also end when only the outer value changes. The second and
// later rows give no date, and the third has a null amount.
const std::vector<ValueList> kRows = {{"Norte", "Ana", 1000.5, DateTime(2024, 2, 29)},
                                      {"Norte", "Ana", 2},
                                      {"Norte", "Luis", Value()},
                                      {"Sur", "Luis", 40}};

QStringList run(const Template& design, const Environment& environment = environmentOver(kRows)) {
    return textsOf(layOut(design, environment, design.page));
}

// A page with room for this many lines of 20 units. The 20 mm are for the margins, and the one
// spare unit keeps rounding from pushing out the last line: five lines get 101 units.
Template pageOfLines(int lines) {
    Template design;
    design.page.height = 20 + (20 * lines + 1) / kUnitsPerMillimetre;
    return design;
}

TEST(ReportLayout, NestedGroupsCloseOnTheirLastRowWithTheirOwnSums) {
    Template design;
    addLine(design, PageHeader, "Cabeza", "p[PAGE#]");
    addLine(design, Child, "Hija", "hija");
    // The field is written "zona" in the text and "ZONA" in the condition, and both must find it,
    // as names ignore case.
    addLine(design, GroupHeader, "Zona", "[Datos.zona]").condition = "Datos.ZONA";
    addLine(design, GroupHeader, "Persona", "[Datos.NOMBRE]").condition = "Datos.NOMBRE";
    addLine(design, Data, "Fila", "-");
    addLine(design, GroupFooter, "PiePersona", "[Datos.NOMBRE]=[SUM(Datos.VALOR)]");
    addLine(design, GroupFooter, "PieZona", "[Datos.ZONA]:[COUNT()]");
    // The null amount counts as 1 here: (1000.5 + 2 + 1 + 40) * 2 = 2087. The plain SUM in the
    // footer of Persona skips it instead and gives Luis=0.
    addLine(design, Summary, "Resumen", "[sum((Datos.VALOR ?? 1) * 2)]");
    addLine(design, PageFooter, "Pie", "filas [COUNT()]");
    design.band("Zona").newPage = true;

    // The page footer counts the rows of its own page, 3 and then 1, not those of the report so
    // far.
    EXPECT_EQ(run(design),
              (QStringList{"p1|hija|Norte|Ana|-|-|Ana=1002,5|Luis|-|Luis=0|Norte:3|filas 3",
                           "p2|hija|Sur|Luis|-|Luis=40|Sur:1|2087|filas 1"}));
    // Without rows the groups and their footers do not print, but the page bands and the summary
    // still make one page, with counts and sums of zero.
    EXPECT_EQ(run(design, environmentOver({})), QStringList{"p1|hija|0|filas 0"});
}

TEST(ReportLayout, HeadersRepeatAndNeverEndAPage) {
    Template design = pageOfLines(5);
    addLine(design, ColumnHeader, "Titulos", "T").reprint = true;
    addLine(design, GroupHeader, "Persona", "[Datos.NOMBRE]").condition = "Datos.NOMBRE";
    addLine(design, Data, "Fila", "-");
    // Four of the five lines are used when Luis begins. His header would fit on the fifth, but no
    // row would fit under it, so both go to the next page.
    EXPECT_EQ(run(design), (QStringList{"T|Ana|-|-", "T|Luis|-|-"}));

    // Only the page is replaced; the bands stay as they were added. With three lines there is room
    // for one row under the two headers, so each group takes two pages and its header prints on
    // both.
    design.page = pageOfLines(3).page;
    design.band("Persona").reprint = true;
    EXPECT_EQ(run(design), (QStringList{"T|Ana|-", "T|Ana|-", "T|Luis|-", "T|Luis|-"}));
}

// Per entry of the outline: its level, title, page and top, in units from the paper's edge.
QStringList outlineOf(const Template& design) {
    QStringList entries;
    for (const OutlineEntry& entry : layOut(design, environmentOver(kRows), design.page).outline)
        entries << QString("%1 %2 p%3 %4")
                       .arg(entry.level)
                       .arg(entry.title)
                       .arg(entry.page)
                       .arg(entry.top, 0, 'f', 2);
    return entries;
}

TEST(ReportLayout, TheOutlineHoldsEachGroupWhereItIsPrinted) {
    Template design = pageOfLines(12);
    addLine(design, GroupHeader, "Zona", "").condition = "Datos.ZONA";
    addLine(design, GroupHeader, "Persona", "").condition = "Datos.NOMBRE";
    addLine(design, Data, "Fila", "-");
    design.band("Zona").newPage = true;
    design.band("Persona").outline = "'Persona ' + Datos.NOMBRE";
    // The margin is 10 mm, 37.80 units; each line 20.
    EXPECT_EQ(outlineOf(design),
              (QStringList{"0 Norte p0 37.80", "1 Persona Ana p0 57.80", "1 Persona Luis p0 117.80",
                           "0 Sur p1 37.80", "1 Persona Luis p1 57.80"}));

    // A hidden group is no entry, and the groups within it move up a level.
    design.script = "Zona.Visible = false; Zona.StartNewPage = false;";
    // A hidden Zona still divides the rows: Luis has two entries, one for each zone, though his
    // rows are adjacent.
    EXPECT_EQ(outlineOf(design), (QStringList{"0 Persona Ana p0 37.80", "0 Persona Luis p0 97.80",
                                              "0 Persona Luis p0 137.80"}));

    // A header that waits for its first row on the next page is found there.
    design.page = pageOfLines(4).page;
    // Ana and her two rows fill three of the four lines. The header of Luis would have taken the
    // fourth, at 97.80, without a row, so its entry is on page 1 at the top margin.
    EXPECT_EQ(outlineOf(design), (QStringList{"0 Persona Ana p0 37.80", "0 Persona Luis p1 37.80",
                                              "0 Persona Luis p1 77.80"}));
}

TEST(ReportLayout, ABandGrowsWithItsLongestText) {
    Template design;
    Band& band = design.addBand(Data, "Fila", 16,
                                {textItem("uno dos tres", {0, 0, 30, 16}),
                                 textItem("a", {30, 0, 30, 16}), textItem("b", {60, 0, 30, 16})});
    band.dataSet = "Datos";
    band.stretches = true;
    // The first item grows with its text and takes the band along; the second follows the band's
    // height. The third has no stretch set and stays at 16.
    band.items[0].stretch = Stretch::ToText;
    band.items[1].stretch = Stretch::ToBand;

    const Document document = layOut(design, environmentOver(kRows), design.page);
    const Page& page = document.pages[0];
    EXPECT_NEAR(page[0].height, 3 * 12.3 + 2, 1);  // three lines of 8 points
    EXPECT_FLOAT_EQ(page[1].height, page[0].height);
    EXPECT_EQ(page[2].height, 16);
    // Each row prints three cells, so cell 3 is the first of the second row. It starts where the
    // grown band ends, not 16 units down.
    EXPECT_FLOAT_EQ(page[3].top, page[0].top + page[0].height);
}

TEST(ReportExpressions, GiveFormattedValues) {
    Environment environment = environmentOver({kRows[0]});
    environment.variables = {{"Usuario", "ANA"}};
    // Registered as "Doble" but called as DOBLE below.
    environment.functions = {
        {.name = "Doble", .call = [](auto& in) { return in[0].toDouble() * 2; }}};
    // Each case is a text, a format and the expected print. Text outside brackets prints as it
    // stands, and so does a bracket that is not closed. The one inside the quotes of ['a', ']']
    // must not end the expression. The last case checks that names a script engine might offer,
    // such as XMLHttpRequest, are undefined to a report.
    const char* const cases[][3] = {
        {"[Datos.VALOR]", "", "$ 1.000,50"},
        {"[Datos.VALOR]", "0.0", "1000,5"},
        {"[Datos.VALOR + 1] y [2]", "%2.2m", "$ 1.001,50 y $ 2,00"},
        {"[Datos.FECHA]", "yyyy-MM", "2024-02"},
        {"[true ? Datos.FECHA : 0] [Datos.FECHA.getDate()]", "", "29/02/2024 29"},
        {"[Usuario]/[SinValor]/[DOBLE(4)]", "", "ANA//8"},
        {"[['a', ']'][1]] [sin cerrar", "", "] [sin cerrar"},
        {"[[typeof XMLHttpRequest, typeof Qt, typeof port].join()]", "",
         "undefined,undefined,undefined"},
    };
    for (const auto& [text, format, expected] : cases) {
        // SinValor is declared here but gets no value from the environment, so it prints as
        // nothing instead of failing as an unknown name.
        Template design{.variables = {{"Usuario"}, {"SinValor"}}};
        addLine(design, Data, "Fila", text).items[0].format = format;
        EXPECT_EQ(run(design, environment), QStringList{expected}) << text;
    }
}

// Santiago's clocks skip from midnight to one on the first Sunday of September, so that neither
// that day's nor today's midnight exists there; both stay whole days, in the script and back.
TEST(ReportExpressions, TakeDaysWholeWhereTheZoneSkipsMidnight) {
    const QByteArray zone = qgetenv("TZ");
    const auto restore = qScopeGuard([&] {
        // An unset TZ and an empty one mean different zones, so an unset one is removed again, not
        // set to empty. The C library reads the change at tzset.
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    });
    qputenv("TZ", "America/Santiago");
    tzset();
    qputenv("PELVAR_TODAY", "2027-09-05");
    Environment environment = environmentOver({{"Norte", "Ana", 1, DateTime(2022, 9, 11)}});
    // Returns its argument untouched, so a date makes the whole trip from the script to C++ and
    // back.
    environment.functions = {{.name = "Mismo", .call = [](auto& in) { return in[0]; }}};
    Template design;
    addLine(design, Data, "Fila",
            "[Datos.FECHA] [Datos.FECHA.getDate()] [MISMO(Datos.FECHA)] [DATE] [MISMO(DATE)]");
    EXPECT_EQ(run(design, environment),
              QStringList{"11/09/2022 11 11/09/2022 05/09/2027 05/09/2027"});
}

TEST(ReportScript, ChangesObjectsBeforeTheyPrint) {
    Template design;
    addLine(design, Data, "Fila", "");
    // A handler is found by the name of its object plus OnBeforePrint. The row with the null
    // amount is hidden, and the handler of its text does not run, so n does not advance: the
    // fourth row prints as 3Luis.
    design.script = R"(let n = 0;
        function FilaOnBeforePrint() { Fila.Visible = Datos.VALOR !== null; }
        function FilaTextoOnBeforePrint() { FilaTexto.text = ++n + Datos.NOMBRE; })";
    EXPECT_EQ(run(design), QStringList{"1Ana|2Ana|3Luis"});
}

TEST(ReportErrors, NameTheObjectAtFault) {
    Environment environment = environmentOver(kRows);
    // Keeps the cases with endless loops short.
    environment.scriptTimeLimit = std::chrono::milliseconds(500);
    const char* const cases[][3] = {
        {"[Datos.NADA]", "", "en FilaTexto: Datos no tiene el campo NADA."},
        {"[1 + Datos.NADA]", "", "en FilaTexto: Datos no tiene el campo NADA."},
        {"[nada]", "", "en FilaTexto: No se conoce el nombre nada."},
        {"[1 +]", "", "en FilaTexto: Error de sintaxis"},
        {"[1 / 0]", "", "en FilaTexto: El resultado no es un número."},
        {"[SUM(1)]", "", "en FilaTexto: SUM y COUNT solo valen"},
        {"", "\nnada();", "en el script: No se conoce el nombre nada. Línea 2 del script."},
        {"", "throw 'alto'", "en el script: alto"},
        {"", "function FilaOnBeforePrint() { throw 'alto'; }", "en Fila: alto"},
        {"", "Fila.Height = -1", "'-1' no es un valor válido para Height."},
        {"", "Fila.Height = 4000", "en Fila: La banda no cabe en una página."},
        {"", "Fila.DataSet = 'X'", "en Fila: No existe el conjunto de datos 'X'"},
        {"", "while (true) {}", "en el script: El cálculo no termina"},
        {"[f()]", "function f() { for (;;) try { for (;;) Datos.ZONA; } catch (e) {} }",
         "en FilaTexto: El cálculo no termina"},
    };
    for (const auto& [text, script, expected] : cases) {
        Template design{.script = script};
        addLine(design, Data, "Fila", text);
        EXPECT_THAT(test::errorOf([&] { run(design, environment); }).toStdString(),
                    HasSubstr(expected));
    }
    // Each of these bands depends on another one, and here it stands alone in its design.
    for (const BandKind orphan : {Child, GroupHeader, ColumnHeader, GroupFooter}) {
        Template design;
        addLine(design, orphan, "Suelta", "");
        EXPECT_THAT(test::errorOf([&] { run(design); }).toStdString(), HasSubstr("en Suelta: "));
    }
}

TEST(TemplateStream, KeepsEverything) {
    Template design{.page = {279.4, 215.9, 1, 2, 3, 4},
                    .variables = {{"v", " Globales"}},
                    .queries = {{"Q", "SELECT :a", {{"a", Type::DateTime, "[DATE]"}}}},
                    .script = "// ñ"};
    Item item = fieldItem("Datos", "ZONA", {1.5, 2, 3, 4},
                          {"Courier", 9.5, true, true, Qt::red, Qt::blue, HAlign::Justify,
                           VAlign::Bottom, false, true, true, true, true, "0.0"});
    item.kind = ItemKind::Picture;
    item.stretch = Stretch::ToBand;
    item.text = "[x]";
    // The length is given because the first byte is zero: a stream that stopped there would lose
    // the picture.
    item.picture = QByteArray("\0\xff", 2);
    item.visible = false;
    Band& band = design.addBand(GroupHeader, "Grupo", 33, {item, textItem("a", {0, 0, 96, 16})});
    band.stretches = band.newPage = band.reprint = true;
    band.dataSet = band.condition = "Datos";
    band.outline = "'Zona ' + Datos.ZONA";
    // The comparison is by value over the whole design, so it covers only what the operator == of
    // Template compares.
    EXPECT_TRUE(loadTemplate(saveTemplate(design)) == design);
}

TEST(TemplateStream, RefusesWhatItCannotRead) {
    Template design;
    addLine(design, Summary, "Resumen", "a");
    const QByteArray good = saveTemplate(design);
    // Each case alters a copy of a good stream. A replacement that finds nothing leaves the stream
    // valid, and its case then fails for lack of an error. A change to the stored names, the
    // version or the number 5 for this band's kind must therefore be made here too.
    const std::pair<QByteArray, const char*> cases[] = {
        {good.chopped(9), "dañada o tiene un formato desconocido"},
        {"<?xml version=\"1.0\"?>", "dañada o tiene un formato desconocido"},
        {QByteArray(good).replace("\"Version\":1", "\"Version\":2"), "versión más reciente"},
        {QByteArray(good).replace("\"Kind\":5", "\"Kind\":99"), "Resumen: '99' no es un valor"},
        {QByteArray(good).replace("\"Width\"", "\"Wide\""), "ResumenTexto: No existe la propiedad"},
        {QByteArray(good).replace("\"Bands\"", "\"Bandas\""), "Falta una lista"},
    };
    for (const auto& [stream, expected] : cases)
        EXPECT_THAT(test::errorOf([&] { loadTemplate(stream); }).toStdString(),
                    HasSubstr(expected));
}

}  // namespace
}  // namespace pelvar::report

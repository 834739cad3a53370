/*
 * Turns freely placed cells into a grid. The left edges found across all pages become the columns,
 * and the cells of a page that share a top become a row. Widths are written first, then the cells
 * page by page, with row numbers running on from one page to the next.
 */
#include "platform/report/output/spreadsheet.h"

#include <QHash>
#include <map>

#include "platform/core/formats.h"
#include "platform/office/xlsx_writer.h"

namespace pelvar::report {
namespace {

// Edges closer than this are the same edge.
constexpr int kTolerance = 5;
constexpr double kUnitsPerCharacter = 5.5;

// The width of each column by its left edge, taken from the detail when there is any.
std::map<int, float> columnsOf(const Document& document) {
    std::map<int, float> columns;
    // The second round takes all cells and runs only when the document has no detail.
    for (const bool detailOnly : {true, false}) {
        for (const Page& page : document.pages)
            for (const Cell& cell : page) {
                // Finds the first known edge from 5 units left of the cell onwards. With an edge
                // at 100, a cell at 104 adds nothing and one at 106 adds a column. The first cell
                // at an edge sets the width.
                const auto near = columns.lower_bound(qRound(cell.left) - kTolerance);
                if ((cell.isDetail || !detailOnly) &&
                    (near == columns.end() || near->first > cell.left + kTolerance))
                    columns[qRound(cell.left)] = cell.width;
            }
        if (!columns.empty())
            break;
    }
    return columns;
}

// The cells that say something, by line and from left to right.
std::map<int, std::multimap<float, const Cell*>> linesOf(const Page& page) {
    // A multimap, so that cells with the same left edge all stay. Tops are only rounded: 10.2 and
    // 10.4 share a line, 10.4 and 10.6 do not.
    std::map<int, std::multimap<float, const Cell*>> lines;
    for (const Cell& cell : page)
        if (cell.value.isNumber() || !cell.text().isEmpty())
            lines[qRound(cell.top)].emplace(cell.left, &cell);
    return lines;
}

// Adds each pair of pattern and weight to the sheet once and hands out the same format afterwards.
// It refers to the sheet, which must outlive it.
class SheetFormats {
public:
    explicit SheetFormats(XlsxWriter& sheet) : sheet_(sheet) {}

    XlsxWriter::Format of(const Cell& cell) {
        QString pattern = cell.style->format;
        if (cell.value.kind() == Value::Kind::DateTime && pattern.isEmpty())
            pattern = formats::shortDate() + (cell.value.toDateTime().hasTime() ? " hh:mm:ss" : "");
        else if (pattern == kMoneyFormat)
            pattern = XlsxWriter::moneyPattern();
        XlsxWriter::Format& format = known_[{pattern, cell.style->bold}];
        if (!format)
            format = sheet_.addFormat(pattern.toLower(), cell.style->bold);
        return format;
    }

private:
    XlsxWriter& sheet_;
    std::map<std::pair<QString, bool>, XlsxWriter::Format> known_;
};

}  // namespace

void exportSpreadsheet(const Document& document, const QString& path) {
    XlsxWriter sheet(path, "Reporte");
    SheetFormats formats(sheet);
    std::vector<int> edges;
    for (const auto& [left, width] : columnsOf(document)) {
        sheet.setColumnWidth(int(edges.size()), width / kUnitsPerCharacter + 1);
        edges.push_back(left);
    }

    int row = 0;
    for (const Page& page : document.pages) {
        sheet.breakPageBefore(row);
        for (const auto& [top, line] : linesOf(page)) {
            int column = -1;
            for (const auto& [left, cell] : line) {
                const auto next = std::ranges::upper_bound(edges, qRound(left) + kTolerance);
                // Takes the last edge at or before the cell, but always moves right, so no cell
                // overwrites another. With edges 0, 100 and 200, cells at 103 and 150 both belong
                // to column 1, and the second goes to 2. A cell left of all edges gets 0.
                column = std::max(column + 1, int(next - edges.begin()) - 1);
                sheet.write(row, column, cell->value, formats.of(*cell));
            }
            ++row;
        }
    }
    sheet.commit();
}

}  // namespace pelvar::report

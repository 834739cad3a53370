// Writes a workbook of one sheet, row by row and in constant memory. Every failure is an Error.
#pragma once

#include <map>
#include <vector>

#include "platform/core/value.h"
#include "platform/system/files.h"

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace pelvar {

class XlsxWriter {
public:
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

    // Lives as long as the writer.
    using Format = lxw_format*;

    // The sheet name is cut, and loses the characters that a workbook forbids in it.
    XlsxWriter(const QString& path, const QString& sheetName);
    ~XlsxWriter();

    // The pattern is in the file's own notation, whatever the locale: "#,##0.00", "dd/mm/yyyy",
    // "@" for text, empty for the general format. Equal ones are one and the same.
    Format addFormat(const QString& pattern, bool bold = false);
    // The pattern of an amount with its currency sign.
    static QString moneyPattern() { return R"("$" #,##0.00)"; }

    // Rows and columns count from zero.
    void setColumnWidth(int column, double characters);
    void breakPageBefore(int row);

    // Whole rows of values as the sheet takes them. Filling one touches nothing of the writer, so
    // that one thread can fill the next while another writes this one. The texts share one heap.
    class Rows {
    public:
        explicit Rows(int columns) : columns_(columns) {}

        int columns() const { return columns_; }
        int count() const { return int(cells_.size()) / columns_; }
        // Keeps the room, so that filling it again allocates nothing.
        void clear() {
            cells_.clear();
            texts_.clear();
        }

    private:
        friend class XlsxWriter;

        struct Cell {
            static constexpr qint64 kEmpty = -1, kNumber = -2;
            qint64 text;  // its place in the heap, or what the cell holds instead
            double number;
            Format format;
        };

        int columns_;
        std::vector<Cell> cells_;
        std::string texts_;  // each ends in a zero byte
    };

    // A text stays a text even when it looks like a formula or a number; a date without a format
    // gets the short date; null and bytes leave the cell empty.
    void add(Rows& rows, const Value& value, Format format = nullptr) const;
    // Rows must come in ascending order; these are written from the first one on.
    void write(int firstRow, const Rows& rows);
    void write(int row, int column, const Value& value, Format format = nullptr);

    // Puts the file in its place. Without this call the target stays as it was.
    void commit();

private:
    void write(int row, int column, const Rows& rows, size_t cell);
    void check(int status) const;

    QString path_;
    FileReplacement file_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    Format shortDate_ = nullptr;
    // The library looks a format up by its whole contents at every cell, unless it is the first
    // of its kind; then it keeps its place in the workbook.
    std::map<std::pair<QString, bool>, Format> formats_;
    std::vector<uint32_t> pageBreaks_;
};

}  // namespace pelvar

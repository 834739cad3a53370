// A small report over rows held in memory.
#pragma once

#include "platform/report/engine/layout.h"

namespace pelvar::report {

class TableRows : public Rows {
public:
    explicit TableRows(std::vector<ValueList> rows) : rows_(std::move(rows)) {}

    std::vector<Column> columns() const override {
        return {{"ZONA"},
                {"NOMBRE"},
                {"VALOR", kMoneyFormat, Type::Float},
                {"FECHA", {}, Type::DateTime}};
    }
    int count() const override { return int(rows_.size()); }
    void moveTo(int row) override { row_ = row; }
    Value value(int column) const override {
        return row_ < count() && column < std::ssize(rows_[row_]) ? rows_[row_][column] : Value();
    }

private:
    std::vector<ValueList> rows_;
    int row_ = 0;
};

inline Environment environmentOver(const std::vector<ValueList>& rows) {
    return {.dataSets = {{"Datos", [rows] { return std::make_unique<TableRows>(rows); }}}};
}

// A band of 20 units with one item as wide as the page, named after it.
inline Band& addLine(Template& design, BandKind kind, const QString& name, const QString& text) {
    Band& band =
        design.addBand(kind, name, 20, {textItem(text, {0, 0, 600, 20}, {}, name + "Texto")});
    band.dataSet = "Datos";
    return band;
}

// Per page, the texts of its cells joined by "|".
inline QStringList textsOf(const Document& document) {
    QStringList pages;
    for (const Page& page : document.pages) {
        QStringList texts;
        for (const Cell& cell : page)
            texts << cell.text();
        pages << texts.join('|');
    }
    return pages;
}

}  // namespace pelvar::report

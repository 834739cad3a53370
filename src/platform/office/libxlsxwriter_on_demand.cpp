// The functions of libxlsxwriter that the sheet writer calls, each passed on to the library, which
// is read, with the cryptography library it needs, when the first sheet is written.
#include <xlsxwriter.h>

#include "platform/system/on_demand.h"

namespace {

constexpr char kLibxlsxwriter[] = "libxlsxwriter.so.4";

}  // namespace

#define LIBXLSXWRITER(function, ...) PELVAR_ON_DEMAND(kLibxlsxwriter, function, __VA_ARGS__)

extern "C" {

lxw_workbook* workbook_new_opt(const char* file, lxw_workbook_options* options) {
    return LIBXLSXWRITER(workbook_new_opt, file, options);
}
lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* name) {
    return LIBXLSXWRITER(workbook_add_worksheet, workbook, name);
}
lxw_format* workbook_add_format(lxw_workbook* workbook) {
    return LIBXLSXWRITER(workbook_add_format, workbook);
}
lxw_error workbook_close(lxw_workbook* workbook) {
    return LIBXLSXWRITER(workbook_close, workbook);
}
void lxw_workbook_free(lxw_workbook* workbook) {
    LIBXLSXWRITER(lxw_workbook_free, workbook);
}
void format_set_bold(lxw_format* format) {
    LIBXLSXWRITER(format_set_bold, format);
}
void format_set_num_format(lxw_format* format, const char* pattern) {
    LIBXLSXWRITER(format_set_num_format, format, pattern);
}
lxw_error worksheet_set_column(lxw_worksheet* sheet, lxw_col_t first, lxw_col_t last, double width,
                               lxw_format* format) {
    return LIBXLSXWRITER(worksheet_set_column, sheet, first, last, width, format);
}
lxw_error worksheet_set_h_pagebreaks(lxw_worksheet* sheet, lxw_row_t breaks[]) {
    return LIBXLSXWRITER(worksheet_set_h_pagebreaks, sheet, breaks);
}
lxw_error worksheet_write_number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                                 double number, lxw_format* format) {
    return LIBXLSXWRITER(worksheet_write_number, sheet, row, column, number, format);
}
lxw_error worksheet_write_string(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                                 const char* text, lxw_format* format) {
    return LIBXLSXWRITER(worksheet_write_string, sheet, row, column, text, format);
}
void lxw_worksheet_write_single_row(lxw_worksheet* sheet) {
    LIBXLSXWRITER(lxw_worksheet_write_single_row, sheet);
}

}  // extern "C"

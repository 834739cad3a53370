#include "platform/office/xlsx_writer.h"

#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QRegularExpression>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/formats.h"

namespace pelvar {
namespace {

// From 1 March 1900 on, a workbook numbers its days as DateTime does. It has no earlier ones.
constexpr double kFirstDay = 61;
constexpr size_t kRowsBuffer = 1 << 20;

QByteArray validSheetName(QString name) {
    static const QRegularExpression forbidden(R"([\[\]:*?/\\'\x00-\x1f])");
    name = name.replace(forbidden, " ").left(LXW_SHEETNAME_MAX).trimmed();
    return name.isEmpty() ? "Hoja1" : name.toUtf8();
}

const char* reasonOf(int status) {
    switch (status) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "la celda queda fuera de la hoja";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "un texto no cabe en su celda";
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return "no hay memoria suficiente";
    case LXW_ERROR_CREATING_TMPFILE: return "no se pudo crear un archivo temporal";
    default: return "falló la escritura en el disco";
    }
}

// Uncompressed; 0 when the workbook cannot be read.
qint64 sizeOfSheet(const QString& path) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(path), ZIP_RDONLY, nullptr), zip_discard);
    zip_stat_t sheet;
    return archive && zip_stat(archive.get(), "xl/worksheets/sheet1.xml", 0, &sheet) == 0
               ? qint64(sheet.size)
               : 0;
}

}  // namespace

XlsxWriter::XlsxWriter(const QString& path, const QString& sheetName) : path_(path), file_(path) {
    QByteArray temporaryFolder = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = temporaryFolder.data()};
    workbook_ = workbook_new_opt(QFile::encodeName(file_.path()), &options);
    if (!workbook_)
        check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    sheet_ = workbook_add_worksheet(workbook_, validSheetName(sheetName));
    if (!sheet_) {
        lxw_workbook_free(workbook_);
        check(LXW_ERROR_CREATING_TMPFILE);
    }
    shortDate_ = addFormat(formats::shortDate().toLower());
    // The rows go to a temporary file in many small writes; a larger buffer makes fewer calls.
    std::setvbuf(sheet_->optimize_tmpfile, nullptr, _IOFBF, kRowsBuffer);
}

XlsxWriter::~XlsxWriter() {
    if (workbook_)
        workbook_close(workbook_);  // the only call that releases its temporary files too
}

XlsxWriter::Format XlsxWriter::addFormat(const QString& pattern, bool bold) {
    Format& format = formats_[{pattern, bold}];
    if (format)
        return format;
    format = workbook_add_format(workbook_);
    if (!pattern.isEmpty())
        format_set_num_format(format, pattern.toUtf8());
    if (bold)
        format_set_bold(format);
    return format;
}

void XlsxWriter::setColumnWidth(int column, double characters) {
    constexpr double kWidest = 255;
    check(worksheet_set_column(sheet_, column, column, std::min(characters, kWidest), nullptr));
}

void XlsxWriter::breakPageBefore(int row) {
    if (row > 0 && pageBreaks_.size() < LXW_BREAKS_MAX)
        pageBreaks_.push_back(row);
}

void XlsxWriter::add(Rows& rows, const Value& value, Format format) const {
    using Cell = Rows::Cell;
    const bool isDate = value.kind() == Value::Kind::DateTime;
    if (value.isNumber() || (isDate && value.toDouble() >= kFirstDay)) {
        rows.cells_.push_back(
            {Cell::kNumber, value.toDouble(), isDate && !format ? shortDate_ : format});
    } else if (isDate || value.kind() == Value::Kind::Text) {
        rows.cells_.push_back({qint64(rows.texts_.size()), 0, format});
        rows.texts_ += value.toString().toUtf8().toStdString();
        rows.texts_ += '\0';
    } else {
        rows.cells_.push_back({Cell::kEmpty, 0, nullptr});
    }
}

void XlsxWriter::write(int firstRow, const Rows& rows) {
    size_t cell = 0;
    for (int row = firstRow; row < firstRow + rows.count(); ++row)
        for (int column = 0; column < rows.columns(); ++column)
            write(row, column, rows, cell++);
}

void XlsxWriter::write(int row, int column, const Value& value, Format format) {
    Rows one(1);
    add(one, value, format);
    write(row, column, one, 0);
}

void XlsxWriter::write(int row, int column, const Rows& rows, size_t cell) {
    if (column >= kMaxColumns)  // the library would take it modulo 65536
        check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    const Rows::Cell& made = rows.cells_[cell];
    if (made.text == Rows::Cell::kNumber)
        check(worksheet_write_number(sheet_, row, column, made.number, made.format));
    else if (made.text >= 0)
        check(worksheet_write_string(sheet_, row, column, rows.texts_.data() + made.text,
                                     made.format));
}

void XlsxWriter::commit() {
    pageBreaks_.push_back(0);  // ends the list
    check(worksheet_set_h_pagebreaks(sheet_, pageBreaks_.data()));

    // The rows pass through two temporary files, and the library ignores a full disk in both.
    lxw_worksheet_write_single_row(sheet_);
    FILE* rows = sheet_->optimize_tmpfile;
    if (std::fflush(rows) != 0 || std::ferror(rows))
        check(LXW_ERROR_ZIP_FILE_OPERATION);
    const qint64 sizeOfRows = std::ftell(rows);
    check(workbook_close(std::exchange(workbook_, nullptr)));
    if (sizeOfSheet(file_.path()) <= sizeOfRows)
        check(LXW_ERROR_ZIP_FILE_OPERATION);
    file_.commit();
}

void XlsxWriter::check(int status) const {
    if (status != LXW_NO_ERROR)
        throw Error(
            QString("No fue posible escribir el archivo %1: %2.").arg(path_, reasonOf(status)));
}

}  // namespace pelvar

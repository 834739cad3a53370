// Writes chosen fields of a data set to a workbook. With a spreadsheet program at hand the cells
// are typed and the workbook is opened in it; without one they are texts, in a file to keep.
#pragma once

#include "export/row_walk.h"
#include "platform/core/error.h"

namespace pelvar {

class EMaxColumnsReached : public Error {
public:
    explicit EMaxColumnsReached(int limit)
        : Error(QString("El número máximo de columnas (%1) ha sido alcanzado.").arg(limit)) {}
};

// Throws when any of them is binary.
void refuseBinaryFields(const Fields& fields);

class TVxExcelExport {
public:
    explicit TVxExcelExport(QWidget* owner = nullptr) : owner_(owner) {}

    DataSet* Dataset = nullptr;
    QStringList Campos;
    // When blank, a temporary file for the spreadsheet program, or else the one that the user
    // names.
    QString FileName;
    QString WorkSheetTitle;
    bool ShowExcelAfterExport = true;

    void ExportDataSet() const;

private:
    enum class Cells { Typed, Texts };

    bool exportToProgram(const Fields& fields) const;
    void exportToFile(const Fields& fields) const;
    void write(const QString& path, const QString& sheet, const Fields& fields, Cells kind) const;

    QWidget* owner_;
};

}  // namespace pelvar

// What exported files say, according to readers that are not ours.
#pragma once

#include <QProcess>

#include "support/testing.h"

namespace pelvar::test {

inline QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished() && process.exitCode() == 0)
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Per page, its lines that are not empty, with one blank between words.
inline QList<QStringList> pdfPages(const QString& path) {
    QList<QStringList> pages;
    for (const QString& page : outputOf("pdftotext", {"-layout", path, "-"}).split('\f')) {
        pages.emplace_back();
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                pages.back() << line.simplified();
    }
    pages.removeLast();  // a form feed ends every page
    return pages;
}

// The value of a Python expression over `sheet`, the first one of the workbook.
inline QString askWorkbook(const QString& path, const QString& expression) {
    return outputOf(kPython, {"-c",
                              "import openpyxl, sys\n"
                              "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                              "print(eval(sys.argv[2]))",
                              path, expression})
        .trimmed();
}

// The rows of a table of an Access database, with "|" between the values and "~" for null.
inline QStringList accessRows(const QString& path, const QString& table) {
    return outputOf("mdb-export",
                    {"--no-header", "--no-quote", "--delimiter=|", "--null=~", "--bin=hex",
                     "--row-delimiter=^", "--datetime-format=%Y-%m-%d %H:%M:%S", path, table})
        .split('^', Qt::SkipEmptyParts);
}

}  // namespace pelvar::test

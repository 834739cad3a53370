// Included by every test: GoogleTest, printers for our types and a few helpers.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/core/error.h"
#include "platform/core/value.h"

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace pelvar {

void PrintTo(const Value& value, std::ostream* out);
void PrintTo(DateTime date, std::ostream* out);

namespace test {

// The text of the error that the work throws: "(abort)" for a silent one, empty for none.
QString errorOf(const std::function<void()>& work);

// A file under tests/, such as the script of a counterpart.
QString sourcePath(const QString& relative);

// A path in a folder of this test's own, which is also its HOME.
QString scratchPath(const QString& relative);

// The most memory that this process has held since it was last reset, in MiB.
double peakMemory();
void resetPeakMemory();

// The interpreter that sees Debian's Python packages.
inline constexpr char kPython[] = "/usr/bin/python3";

}  // namespace test
}  // namespace pelvar

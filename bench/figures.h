// Measuring, and printing a figure beside its baseline or its limit.
#pragma once

#include "support/test_server.h"

namespace pelvar::test {

inline const demo::Options kLargeDemo{.employees = 20'000, .rows = 200'000};

double millisecondsOf(const std::function<void()>& work);
double percentile(std::vector<double> figures, int percent);
// The median time of several runs.
double typicalMilliseconds(int runs, const std::function<void()>& work);
// Runs a program to its end, and throws its output away.
void runProgram(const QString& program, const QStringList& arguments);

// A figure beside its baseline from the same run, in milliseconds unless told.
void printRatio(const char* work, double figure, const char* baseline, double baselineFigure,
                double mostTimes, const char* unit = "ms");
void printFigure(const char* work, double figure, const char* unit,
                 std::optional<double> most = {});

}  // namespace pelvar::test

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
// Figures taken in turn with their baseline's, one pair at a time. The ratio is the median of the
// pairs' own ratios: this machine's speed switches between two levels every few seconds, and a
// pair that straddles a switch then weighs as one pair, not as the median of either side.
void printPairedRatio(const char* work, const std::vector<double>& figures, const char* baseline,
                      const std::vector<double>& baselineFigures, double mostTimes,
                      const char* unit = "ms");
void printFigure(const char* work, double figure, const char* unit,
                 std::optional<double> most = {});

}  // namespace pelvar::test

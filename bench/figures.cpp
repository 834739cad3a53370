/*
 * Times a piece of work and prints the result on standard output, one line per figure.
 * millisecondsOf measures a single run, and typicalMilliseconds repeats it and takes the median
 * through percentile. The two kinds of ratio meet in printTimes, while a figure with a fixed limit
 * or none has its own printer. A figure above its limit is only marked MISSED: nothing is thrown,
 * and the test goes on.
 */
#include "figures.h"

#include <QElapsedTimer>
#include <QProcess>

namespace pelvar::test {

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double percentile(std::vector<double> figures, int percent) {
    // This sorts a copy, so the caller's figures keep the order that pairs them with their
    // baselines.
    std::ranges::sort(figures);
    // The position is rounded down and nothing is interpolated: the 95th percentile of 400 figures
    // is at 399 * 95 / 100 = 379, and the median of four is the second smallest. There must be at
    // least one figure.
    return figures[(figures.size() - 1) * percent / 100];
}

double typicalMilliseconds(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    while (std::ssize(times) < runs)
        times.push_back(millisecondsOf(work));
    return percentile(times, 50);
}

void runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // waitForFinished gives up after thirty seconds by default, and that counts as a failure too.
    // Only standard output is thrown away, so the error can quote what the program complained of.
    if (!process.waitForFinished() || process.exitCode() != 0)
        throw Error(program + " failed: " + process.readAllStandardError());
}

namespace {

void printTimes(const char* work, double figure, double times, const char* baseline,
                double baselineFigure, double mostTimes, const char* unit,
                const QString& spread = {}) {
    std::printf("%-46s %8.1f %-4s %.2f times %s (%.1f %s)%s; at most %g%s\n", work, figure, unit,
                times, baseline, baselineFigure, unit, qPrintable(spread), mostTimes,
                times > mostTimes ? "   MISSED" : "");
    std::fflush(stdout);
}

}  // namespace

void printRatio(const char* work, double figure, const char* baseline, double baselineFigure,
                double mostTimes, const char* unit) {
    printTimes(work, figure, figure / baselineFigure, baseline, baselineFigure, mostTimes, unit);
}

void printPairedRatio(const char* work, const std::vector<double>& figures, const char* baseline,
                      const std::vector<double>& baselineFigures, double mostTimes,
                      const char* unit) {
    std::vector<double> ratios;
    // Figures and baselines are matched by position, so there must be as many of each. The median
    // ratio need not be the ratio of the medians: 10, 20 and 30 against 10, 10 and 20 give 1, 2
    // and 1.5, so 1.5 is printed beside medians of 20 and 10.
    for (std::size_t pair = 0; pair < figures.size(); ++pair)
        ratios.push_back(figures[pair] / baselineFigures[pair]);
    const auto [least, most] = std::ranges::minmax(ratios);
    printTimes(work, percentile(figures, 50), percentile(ratios, 50), baseline,
               percentile(baselineFigures, 50), mostTimes, unit,
               QString(", pairs %1 to %2").arg(least, 0, 'f', 2).arg(most, 0, 'f', 2));
}

void printFigure(const char* work, double figure, const char* unit, std::optional<double> most) {
    std::printf("%-46s %8.1f %-4s", work, figure, unit);
    if (most)
        std::printf(" at most %g%s", *most, figure > *most ? "   MISSED" : "");
    std::puts("");
    std::fflush(stdout);
}

}  // namespace pelvar::test

#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

// What the parts of the benchmark share: running whole child processes, their medians, and the
// way figures are printed.
namespace bench {

QTextStream& out();
[[noreturn]] void fail(const QString& what);

struct Run {
    double seconds = 0;
    double peakMiB = 0; // the child's largest resident set
};

struct Runs {
    std::vector<double> seconds;
    std::vector<double> peaks;
    void add(const Run& r)
    {
        seconds.push_back(r.seconds);
        peaks.push_back(r.peakMiB);
    }
};

double median(std::vector<double> values);
// The median of the ratios of runs made in pairs, a[i] against b[i]: a drift of the machine's
// speed moves both of a pair alike.
double pairedRatio(const std::vector<double>& a, const std::vector<double>& b);

// Runs a program to its end; its wall time from the start of the process to its exit. A program
// that fails ends the benchmark, unless its exit status is asked for (0 when it ran well).
Run run(const QString& program, const QStringList& args, int* status = nullptr);
// This benchmark's own program in one of its child modes (childmodes.h).
Run child(const QStringList& args);
// The bare Qt program built beside the benchmark: "window" or "tabs".
Run bare(const QString& mode);

QString editorProgram();
// The editor's data directory: the built program's.
QString dataDir();

// The lines a child wrote into a result file.
QStringList readLines(const QString& path);
// One column of a result file's lines "label|number|number…" with the given label (column 1 is
// the first number), as written.
std::vector<double> column(const QStringList& lines, const QString& label, int column = 1);

struct BigDocument {
    QString document; // the .qbt file
    QString text;     // the memo's text alone, for the bare editor
    qint64 bytes = 0;
};

// The empty document with a memo of the given number of lines, made by a child so that this
// process stays small: a child's peak memory counts this process's peak before it starts.
BigDocument makeDocument(const QString& dir, int lines, const QString& memo = {});

// A data directory whose hints file has 10^6 lines.
QString bigHintsData(const QString& dir);

QString ms(double seconds);
QString mib(double value);
// "-" where a figure is not above zero: a cost smaller than the spread of its runs.
QString ratio(double a, double b);

} // namespace bench

/*
 * Runs programs as child processes, measures the wall time and peak memory of each, and turns
 * series of such figures into medians, ratios and padded text. The helpers that start a child all
 * go through run(), which spawns one process and blocks until it ends. Finer results travel
 * through files that a child writes, which readLines() and column() take apart. Most failures end
 * the whole benchmark through fail(), so callers seldom have an error to check.
 */
#include "benchrun.h"

#include "childmodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
extern char** environ;
#endif

using namespace Qt::StringLiterals;

namespace bench {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

void fail(const QString& what)
{
    out() << u"bench_terevin: %1\n"_s.arg(what);
    out().flush();
    std::exit(1);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 3, 4 gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double pairedRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        // A pair whose divisor is zero is left out instead of yielding infinity.
        if (b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    }
    return median(ratios);
}

namespace {

QString childLog()
{
    // The process id keeps benchmarks running side by side out of each other's log.
    return QDir::temp().filePath(u"bench_terevin-%1.log"_s.arg(QCoreApplication::applicationPid()));
}

QString lastLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    return lines.mid(qMax<qsizetype>(0, lines.size() - 20)).join(u'\n');
}

} // namespace

Run run(const QString& program, const QStringList& args, int* exitStatus)
{
#ifdef Q_OS_UNIX
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    // These pointers reach into bytes, which must stay unchanged until the spawn.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    // What a child says on its standard error is kept aside, and shown only when it fails.
    const QByteArray log = QFile::encodeName(childLog());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Passing environ hands down what this process set with qputenv, such as the Qt platform. The
    // call returns its error number directly.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        fail(u"cannot start "_s + program);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so an earlier, larger one cannot raise the peak.
    if (wait4(pid, &status, 0, &usage) != pid)
        fail(u"lost "_s + program);
    // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
    Run r{timer.nsecsElapsed() / 1e9, usage.ru_maxrss / 1024.0};
    const bool ranWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    if (exitStatus)
        *exitStatus = ranWell ? 0 : (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    else if (!ranWell)
        fail(u"%1 %2 failed (status %3)\n%4"_s.arg(program, args.join(u' ')).arg(status).arg(lastLines(childLog())));
    QFile::remove(childLog());
    return r;
#else
    Q_UNUSED(program);
    Q_UNUSED(args);
    Q_UNUSED(exitStatus);
    fail(u"child processes are timed on Unix only"_s);
#endif
}

Run child(const QStringList& args)
{
    return run(QCoreApplication::applicationFilePath(), QStringList{u"--child"_s} + args);
}

Run bare(const QString& mode)
{
    return run(QCoreApplication::applicationDirPath() + u"/bench_bare"_s, {mode});
}

QString editorProgram()
{
    return QString::fromUtf8(TEREVIN_BIN_DIR) + u"/terevin"_s;
}

QString dataDir()
{
    return QString::fromUtf8(TEREVIN_BIN_DIR);
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(u"no result in "_s + path);
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

std::vector<double> column(const QStringList& lines, const QString& label, int column)
{
    std::vector<double> values;
    for (const QString& line : lines) {
        // Field 0 is the label, so "x|1.5|2.5" with column 2 gives 2.5; a missing or unreadable
        // number counts as 0.
        if (line.section(u'|', 0, 0) == label)
            values.push_back(line.section(u'|', column, column).toDouble());
    }
    return values;
}

BigDocument makeDocument(const QString& dir, int lines, const QString& memo)
{
    const QString name = memo.isEmpty() ? QString::fromUtf16(MemoName) : memo;
    child({u"document"_s, dir, QString::number(lines), name});
    BigDocument d;
    // The child built its file names from the same directory, line count and memo name, so the
    // paths agree without being passed back.
    d.document = documentPath(dir, lines, name);
    d.text = memoTextPath(dir, lines);
    d.bytes = QFileInfo(d.document).size();
    return d;
}

QString bigHintsData(const QString& dir)
{
    child({u"hints"_s, dir});
    return bigHintsDir(dir);
}

QString ms(double seconds)
{
    // Padding to seven places keeps table columns aligned: 0.0123 s prints as "   12.3 ms".
    return u"%1 ms"_s.arg(seconds * 1000, 7, 'f', 1);
}

QString mib(double value)
{
    return u"%1 MiB"_s.arg(value, 6, 'f', 1);
}

QString ratio(double a, double b)
{
    return a > 0 && b > 0 ? u"%1×"_s.arg(a / b, 0, 'f', 2) : u"-"_s;
}

} // namespace bench

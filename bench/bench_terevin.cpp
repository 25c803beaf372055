// How long the user waits, and how much memory it takes, measured on whole child processes
// (start and exit included) against what Qt itself needs for the same: start-up against a bare
// main window, the first switch to each tab, a keystroke in memos of growing length against the
// same keystroke in a bare QPlainTextEdit, and the export and opening of big documents against a
// plain copy of their bytes (and a copy through QSaveFile, which waits for the disk as the export
// does) and a bare QPlainTextEdit given the same text. Runs are paired and interleaved; medians
// count, and the ratios are what compare between machines.
// The PDF of a form with a long memo is timed against Chromium's own --print-to-pdf of the same
// exported page.
//   bench_terevin [--quick] [--runs N] [--only start|tabs|keys|big|register|pdf]
//                                        the figures (--quick: smaller documents, fewer runs)
//   bench_terevin --layout FILE          the geometry of every named widget of the five tabs
#include "childmodes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#ifdef Q_OS_UNIX
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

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

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void fail(const QString& what)
{
    out << u"bench_terevin: %1\n"_s.arg(what);
    out.flush();
    std::exit(1);
}

// Runs a program to its end; its wall time from the start of the process to its exit.
Run run(const QString& program, const QStringList& args)
{
#ifdef Q_OS_UNIX
    std::vector<QByteArray> bytes{QFile::encodeName(program)};
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        fail(u"cannot start "_s + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        fail(u"lost "_s + program);
    Run r{timer.nsecsElapsed() / 1e9, usage.ru_maxrss / 1024.0};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(u"%1 %2 failed (status %3)"_s.arg(program, args.join(u' ')).arg(status));
    return r;
#else
    Q_UNUSED(program);
    Q_UNUSED(args);
    fail(u"child processes are timed on Unix only"_s);
#endif
}

QString self()
{
    return QCoreApplication::applicationFilePath();
}

Run child(const QStringList& args)
{
    return run(self(), QStringList{u"--child"_s} + args);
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

struct BigDocument {
    QString document; // the .qbt file
    QString text;     // the memo's text alone, for the bare editor
    qint64 bytes = 0;
};

// The empty document with a memo of the given number of lines, made by a child so that this
// process stays small: a child's peak memory counts this process's peak before it starts.
BigDocument makeDocument(const QString& dir, int lines)
{
    child({u"document"_s, dir, QString::number(lines)});
    BigDocument d;
    d.document = bench::documentPath(dir, lines);
    d.text = bench::memoTextPath(dir, lines);
    d.bytes = QFileInfo(d.document).size();
    return d;
}

QString makeBigHints(const QString& dir)
{
    child({u"hints"_s, dir});
    return bench::bigHintsDir(dir);
}

QString ms(double seconds)
{
    return u"%1 ms"_s.arg(seconds * 1000, 7, 'f', 1);
}

QString mib(double value)
{
    return u"%1 MiB"_s.arg(value, 6, 'f', 1);
}

// "-" where a figure is not above zero: a cost smaller than the spread of its runs.
QString ratio(double a, double b)
{
    return a > 0 && b > 0 ? u"%1×"_s.arg(a / b, 0, 'f', 2) : u"-"_s;
}

void startUp(int runs, const QString& bigHints)
{
    Runs bare;
    Runs editor;
    Runs hints;
    for (int i = 0; i < runs; ++i) {
        bare.add(child({u"bare"_s}));
        editor.add(child({u"window"_s, dataDir()}));
        hints.add(child({u"window"_s, bigHints}));
    }
    const double b = median(bare.seconds);
    const double e = median(editor.seconds);
    const double h = median(hints.seconds);
    out << u"\nStart-up, exec to a shown window with a running event loop, then exit (%1 paired runs)\n"_s.arg(runs);
    out << u"  bare Qt main window        %1  %2\n"_s.arg(ms(b), mib(median(bare.peaks)));
    out << u"  editor                     %1  %2   %3 of bare, +%4\n"_s.arg(
        ms(e), mib(median(editor.peaks)), ratio(e, b), mib(median(editor.peaks) - median(bare.peaks)));
    out << u"  editor, 10^6 hint lines    %1  %2   +%3 over the editor\n"_s.arg(ms(h), mib(median(hints.peaks)),
                                                                                ms(h - e));
    out.flush();
}

void firstTabSwitch(int runs, const QString& dir)
{
    std::map<QString, std::vector<double>> times;
    QStringList order;
    for (int i = 0; i < runs; ++i) {
        const QString result = dir + u"/tabs.txt"_s;
        child({u"tabs"_s, dataDir(), result});
        for (const QString& line : readLines(result)) {
            const QString tab = line.section(u'|', 0, 0);
            if (!times.count(tab))
                order << tab;
            times[tab].push_back(line.section(u'|', 1, 1).toDouble() / 1000);
        }
    }
    out << u"\nFirst switch to a tab, until painted (median of %1 runs)\n"_s.arg(runs);
    for (const QString& tab : std::as_const(order))
        out << u"  %1  %2\n"_s.arg(tab, -40).arg(ms(median(times[tab])));
    out.flush();
}

std::vector<double> timesIn(const QString& path)
{
    std::vector<double> times;
    for (const QString& line : readLines(path))
        times.push_back(line.toDouble() / 1000);
    return times;
}

void keystrokes(const QList<int>& sizes, const QString& dir)
{
    out << u"\nOne typed character at the end of the memo, until painted, the spelling check on (median of 30)\n"_s;
    out << u"                                editor   bare QPlainTextEdit   ratio\n"_s;
    for (int lines : sizes) {
        const BigDocument d = makeDocument(dir, lines);
        const QString result = dir + u"/keys.txt"_s;
        child({u"keys"_s, dataDir(), d.document, u"30"_s, result});
        const double editor = median(timesIn(result));
        child({u"barekeys"_s, d.text, u"30"_s, result});
        const double bare = median(timesIn(result));
        out << u"  memo of %1 lines   %2         %3   %4\n"_s.arg(lines, 7)
                   .arg(ms(editor))
                   .arg(ms(bare))
                   .arg(ratio(editor, bare), 6);
        out.flush();
    }
}

void bigDocuments(const QList<int>& sizes, int runs, const QString& dir)
{
    struct Figures {
        int lines;
        qint64 bytes;
        double exportTime, copyTime, durableTime, exportPeak, copyPeak, openTime, plainTime, openPeak, plainPeak;
    };
    std::vector<Figures> all;
    for (int lines : sizes) {
        const BigDocument d = makeDocument(dir, lines);
        Runs exported, copied, durable, opened, plain;
        for (int i = 0; i < runs; ++i) {
            exported.add(run(editorProgram(), {u"--export"_s, u"all"_s, d.document, dir}));
            copied.add(child({u"copy"_s, d.document, dir + u"/copy.qbt"_s}));
            durable.add(child({u"savefile"_s, d.document, dir + u"/durable.qbt"_s}));
            opened.add(child({u"window"_s, dataDir(), d.document}));
            plain.add(child({u"plaintext"_s, d.text}));
        }
        all.push_back({lines, d.bytes, median(exported.seconds), median(copied.seconds), median(durable.seconds),
                       median(exported.peaks), median(copied.peaks), median(opened.seconds), median(plain.seconds),
                       median(opened.peaks), median(plain.peaks)});
        QFile::remove(d.document);
        QFile::remove(d.text);
    }

    const Figures& empty = all.front();
    out << u"\nBig documents: a memo of N lines (median of %1 runs; \"cost\" is above the empty document)\n"_s.arg(
        runs);
    // "copy" reads and writes the bytes; "saved copy" writes them through QSaveFile, which waits
    // until they are on the disk, as the export does for each page.
    out << u"  --export all           N      file      export        copy   ratio  saved copy   ratio  peak memory  of "
           u"file  above empty\n"_s;
    for (const Figures& f : all) {
        const double file = f.bytes / 1048576.0;
        out << u"  %1  %2  %3  %4  %5  %6  %7   %8  %9  %10\n"_s.arg(f.lines, 20)
                   .arg(mib(file))
                   .arg(ms(f.exportTime))
                   .arg(ms(f.copyTime))
                   .arg(ratio(f.exportTime, f.copyTime), 6)
                   .arg(ms(f.durableTime), 10)
                   .arg(ratio(f.exportTime, f.durableTime), 6)
                   .arg(mib(f.exportPeak))
                   .arg(f.lines ? ratio(f.exportPeak, file) : u"-"_s, 7)
                   .arg(f.lines ? ratio(f.exportPeak - empty.exportPeak, file) : u"-"_s, 11);
    }
    out << u"  opening in the window  N    open cost   setPlainText cost  ratio  peak memory\n"_s;
    for (const Figures& f : all) {
        if (!f.lines)
            continue;
        const double open = f.openTime - empty.openTime;
        const double plain = f.plainTime - empty.plainTime;
        out << u"  %1  %2  %3  %4  %5 (bare %6)\n"_s.arg(f.lines, 20)
                   .arg(ms(open))
                   .arg(ms(plain), 17)
                   .arg(ratio(open, plain), 6)
                   .arg(mib(f.openPeak))
                   .arg(mib(f.plainPeak));
    }
    // Growth: each size against the one before it, for the costs above the empty document.
    out << u"  growth of the costs       N    ×N     export     open\n"_s;
    for (size_t i = 2; i < all.size(); ++i) {
        const Figures& a = all[i - 1];
        const Figures& b = all[i];
        out << u"  %1  %2  %3  %4\n"_s.arg(b.lines, 24)
                   .arg(double(b.lines) / a.lines, 5, 'f', 1)
                   .arg(ratio(b.exportTime - empty.exportTime, a.exportTime - empty.exportTime), 9)
                   .arg(ratio(b.openTime - empty.openTime, a.openTime - empty.openTime), 8);
    }
    out.flush();
}

// "--pdf karta" of a document whose memo (one of the card's) has N lines, against the browser's
// own print of the page that the program exports for it.
void pdfOfBigDocuments(const QList<int>& sizes, int runs, const QString& dir)
{
    const QString browser = QStandardPaths::findExecutable(u"chromium"_s);
    out << u"\n--pdf karta, a memo of N lines, against Chromium's --print-to-pdf of its page (median of %1)\n"_s.arg(
        runs);
    if (browser.isEmpty()) {
        out << u"  (no chromium here)\n"_s;
        return;
    }
#ifdef Q_OS_UNIX
    // The browser engines refuse root with their sandbox on: only here, never in the program.
    const bool root = ::geteuid() == 0;
    if (root)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#else
    const bool root = false;
#endif
    out << u"                     N     pages       --pdf    chromium   ratio\n"_s;
    double previous = 0;
    for (int lines : sizes) {
        const BigDocument d = makeDocument(dir, lines);
        const QString page = dir + u"/karta.htm"_s;
        run(editorProgram(), {u"--export"_s, u"karta"_s, d.document, page});
        Runs pdf, printed;
        for (int i = 0; i < runs; ++i) {
            pdf.add(run(editorProgram(), {u"--pdf"_s, u"karta"_s, d.document, dir + u"/karta.pdf"_s}));
            QDir(dir + u"/profile"_s).removeRecursively();
            QStringList flags = {u"--headless"_s,
                                 u"--disable-gpu"_s,
                                 u"--no-first-run"_s,
                                 u"--disable-background-networking"_s,
                                 u"--disable-component-update"_s,
                                 u"--disable-sync"_s,
                                 u"--user-data-dir="_s + dir + u"/profile"_s,
                                 u"--no-pdf-header-footer"_s,
                                 u"--print-to-pdf="_s + dir + u"/chromium.pdf"_s};
            if (root)
                flags << u"--no-sandbox"_s;
            printed.add(run(browser, flags << QUrl::fromLocalFile(page).toString()));
        }
        QProcess info;
        info.start(u"pdfinfo"_s, {dir + u"/karta.pdf"_s});
        info.waitForFinished();
        const QString pages =
            QString::fromUtf8(info.readAllStandardOutput()).section(u"Pages:"_s, 1).section(u'\n', 0, 0);
        const double took = median(pdf.seconds);
        out << u"  %1  %2  %3  %4  %5%6\n"_s.arg(lines, 20)
                   .arg(pages.trimmed(), 8)
                   .arg(ms(took), 10)
                   .arg(ms(median(printed.seconds)), 10)
                   .arg(ratio(took, median(printed.seconds)), 6)
                   .arg(previous > 0 ? u"   growth %1"_s.arg(ratio(took, previous)) : QString());
        previous = took;
        QFile::remove(d.document);
        QFile::remove(d.text);
    }
    out.flush();
}

// The register of a folder of many documents: its first reading against reading the same files'
// bytes with cat, a second opening with nothing changed and one with one document changed, the
// peak memory against 64 MiB and 2 KiB a document, and the register's dialog: how long its
// reading keeps the window's thread from its events, and a frame of its table scrolled through.
void registerOfManyDocuments(int count, int runs, const QString& dir)
{
    const QString folder = dir + u"/rejestr"_s;
    child({u"registerdocuments"_s, folder, QString::number(count)});
    QStringList files;
    qint64 bytes = 0;
    for (QDirIterator it(folder, {u"*.qbt"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        files << it.next();
        bytes += it.fileInfo().size();
    }
    const QString database = folder + u"/rejestr-wypadkow.sqlite"_s;
    const QString result = dir + u"/register.txt"_s;
    const QStringList cat = QStringList{u"-c"_s, u"cat \"$@\" > /dev/null"_s, u"sh"_s} + files;
    // Reads the register, and checks that it read as many documents from their files as expected.
    const auto reading = [&](int expected) {
        const Run r = child({u"registerread"_s, folder, result});
        const QString read = readLines(result).value(0).section(u'|', 0, 0);
        if (read.toInt() != expected)
            fail(u"the register read %1 documents where %2 were expected"_s.arg(read).arg(expected));
        return r;
    };
    run(u"/bin/sh"_s, cat); // the files in the page cache, for both
    Runs bare, first, again, changed, command;
    for (int i = 0; i < runs; ++i) {
        bare.add(run(u"/bin/sh"_s, cat));
        QFile::remove(database);
        first.add(reading(count));
        again.add(reading(0));
        QFile touched(files.at(i % files.size()));
        if (!touched.open(QIODevice::ReadWrite) ||
            !touched.setFileTime(QDateTime::currentDateTime().addSecs(i + 1), QFileDevice::FileModificationTime))
            fail(u"cannot touch "_s + touched.fileName());
        touched.close();
        changed.add(reading(1));
        command.add(run(editorProgram(), {u"--register"_s, folder, dir + u"/rejestr.csv"_s}));
    }
    const double c = median(bare.seconds);
    const double limit = 64 + count * 2.0 / 1024;
    out << u"\nRegister of accidents: %1 documents, %2 (median of %3 runs; the reading as the command line does it)\n"_s
               .arg(count)
               .arg(mib(bytes / 1048576.0).trimmed())
               .arg(runs);
    out << u"  cat of the files                     %1\n"_s.arg(ms(c));
    out << u"  first reading, no database           %1  %2 of cat   peak %3 (limit %4)\n"_s.arg(
        ms(median(first.seconds)), ratio(median(first.seconds), c), mib(median(first.peaks)), mib(limit));
    out << u"  second opening, nothing changed      %1              peak %2, read 0 documents\n"_s.arg(
        ms(median(again.seconds)), mib(median(again.peaks)));
    out << u"  one document changed                 %1              read 1 document\n"_s.arg(
        ms(median(changed.seconds)));
    out << u"  --register to CSV, nothing changed   %1              peak %2\n"_s.arg(ms(median(command.seconds)),
                                                                                     mib(median(command.peaks)));

    QFile::remove(database);
    const QString window = dir + u"/register-window.txt"_s;
    child({u"registerwindow"_s, folder, window});
    const QStringList figures = readLines(window).value(0).split(u'|');
    const auto figure = [&](int i) { return ms(figures.value(i).toDouble() / 1000); };
    out << u"  the dialog, first reading            %1; the window's events waited at most %2\n"_s.arg(
        figure(0), figure(1).trimmed());
    out << u"  its table scrolled through, a frame  %1 (median), %2 (slowest) of %3 rows\n"_s.arg(
        figure(2), figure(3).trimmed(), figures.value(4));
    out.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Children run where no screen is, and alike whatever screen there is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (args.value(0) == u"--child")
        return bench::runChild(argc, argv, args.mid(1));
    if (args.value(0) == u"--layout")
        return bench::dumpLayout(argc, argv, args.value(1));

    QCoreApplication app(argc, argv);
    const bool quick = args.contains(u"--quick"_s);
    int runs = quick ? 5 : 11;
    if (const qsizetype at = args.indexOf(u"--runs"_s); at >= 0)
        runs = qMax(1, args.value(at + 1).toInt());
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkdir(u"options"_s))
        fail(u"no temporary directory"_s);
    qputenv(bench::OptionsDirVariable, QFile::encodeName(dir.filePath(u"options"_s)));

    out << u"Terevin benchmark%1, Qt %2, platform %3\n"_s.arg(
        quick ? u" (quick)"_s : QString(), QString::fromLatin1(qVersion()), qEnvironmentVariable("QT_QPA_PLATFORM"));
    const QString only = args.value(args.indexOf(u"--only"_s) + 1);
    const auto wanted = [&](const QString& part) { return !args.contains(u"--only"_s) || only == part; };
    if (wanted(u"start"_s))
        startUp(runs, makeBigHints(dir.path()));
    if (wanted(u"tabs"_s))
        firstTabSwitch(quick ? 3 : 5, dir.path());
    if (wanted(u"keys"_s))
        keystrokes({0, 1000, 100000}, dir.path());
    if (wanted(u"register"_s))
        registerOfManyDocuments(quick ? 2000 : 10000, quick ? 3 : qMin(runs, 5), dir.path());
    if (wanted(u"big"_s))
        bigDocuments(quick ? QList<int>{0, 10000, 100000} : QList<int>{0, 10000, 100000, 500000, 1000000},
                     quick ? 3 : qMin(runs, 5), dir.path());
    if (wanted(u"pdf"_s))
        pdfOfBigDocuments({10000, 100000}, quick ? 1 : 3, dir.path());
    return 0;
}

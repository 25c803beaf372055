// What the user waits for in a document whose memo is long: a click into the memo, leaving a
// field with Tab after a change, Ctrl+S against a copy of the same bytes that dd makes and
// syncs to the disk, with the memory each takes; and the PDF of the card against Chromium's own
// --print-to-pdf of the exported page.
#include "benchrun.h"
#include "parts.h"
#include "support/printing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// The growth of the resident set and of the peak over a child's steps, from its "memory" line.
struct Growth {
    double resident = 0;
    double peak = 0;
};

Growth growthIn(const QStringList& lines)
{
    const auto at = [&](int column) {
        const std::vector<double> values = bench::column(lines, u"memory"_s, column);
        return values.empty() ? 0.0 : values.front();
    };
    return {at(2) - at(1), at(4) - at(3)};
}

std::vector<double> seconds(const QStringList& lines, const QString& label)
{
    std::vector<double> values = column(lines, label);
    for (double& v : values)
        v /= 1000;
    return values;
}

QString lines(int n)
{
    return u"%1"_s.arg(n, 8);
}

// A row of two steps' medians and the growth of the memory over them.
QString stepRow(const QString& what, int n, const QStringList& found, const QString& first, const QString& second)
{
    const Growth growth = growthIn(found);
    return u"  %1 %2      %3  %4   %5 %6\n"_s.arg(what, -10)
        .arg(lines(n))
        .arg(ms(median(seconds(found, first))))
        .arg(ms(median(seconds(found, second))))
        .arg(mib(growth.resident), 10)
        .arg(mib(growth.peak), 10);
}

} // namespace

void memoClicks(const QList<int>& sizes, const QStringList& memos, const QString& dir)
{
    out() << u"\nA click into a memo of N lines, until painted (median of 10): from another field, and again "
             u"into it; memory growth over the 20 clicks\n"_s;
    out() << u"  memo              N      from a field      again     resident       peak\n"_s;
    for (int n : sizes) {
        for (const QString& memo : memos) {
            const BigDocument d = makeDocument(dir, n, memo);
            const QString result = dir + u"/click.txt"_s;
            child({u"click"_s, dataDir(), d.document, memo, u"10"_s, result});
            out() << stepRow(memo, n, readLines(result), u"into"_s, u"again"_s);
            out().flush();
            QFile::remove(d.document);
            QFile::remove(d.text);
        }
    }
}

void tabOuts(const QList<int>& sizes, const QString& dir)
{
    out() << u"\nTab out of a field after a change, the document holding a memo of N lines, until painted "
             u"(median of 5): of a one-line field, of the memo; memory growth over the 10\n"_s;
    out() << u"                    N    one-line field       memo     resident       peak\n"_s;
    for (int n : sizes) {
        const BigDocument d = makeDocument(dir, n);
        const QString result = dir + u"/tabout.txt"_s;
        child({u"tabout"_s, dataDir(), d.document, u"5"_s, result});
        out() << stepRow(QString(), n, readLines(result), u"field"_s, u"memo"_s);
        out().flush();
        QFile::remove(d.document);
        QFile::remove(d.text);
    }
}

void saves(const QList<int>& sizes, int runs, const QString& dir)
{
    out() << u"\nCtrl+S of a document holding a memo of N lines, after a change of a one-line field and after "
             u"one in the memo (median of %1), against dd conv=fsync of the same bytes\n"_s.arg(runs);
    out() << u"                    N      file    dd fsync   Ctrl+S field   ratio   Ctrl+S memo   ratio   resident\n"_s;
    for (int n : sizes) {
        const BigDocument d = makeDocument(dir, n);
        const QString saved = dir + u"/saved.qbt"_s;
        const QString copy = dir + u"/dd-copy.qbt"_s;
        QFile::remove(saved);
        QFile::copy(d.document, saved);
        // dd writes over a copy it made before, as a save replaces the file that was saved before:
        // both give the old bytes back to the system.
        Runs dd;
        QFile::remove(copy);
        QFile::copy(saved, copy);
        for (int i = 0; i < runs; ++i)
            dd.add(run(u"dd"_s, {u"if="_s + saved, u"of="_s + copy, u"bs=1M"_s, u"conv=fsync"_s, u"status=none"_s}));
        const QString result = dir + u"/save.txt"_s;
        child({u"save"_s, dataDir(), saved, QString::number(runs), result});
        const QStringList found = readLines(result);
        const double copied = median(dd.seconds);
        const double field = median(seconds(found, u"field"_s));
        const double memo = median(seconds(found, u"memo"_s));
        out() << u"  %1 %2  %3  %4     %5  %6  %7    %8  %9\n"_s.arg(u""_s, 10)
                     .arg(lines(n))
                     .arg(mib(d.bytes / 1048576.0))
                     .arg(ms(copied))
                     .arg(ms(field))
                     .arg(ratio(field, copied), 6)
                     .arg(ms(memo))
                     .arg(ratio(memo, copied), 6)
                     .arg(mib(growthIn(found).resident));
        out().flush();
        for (const QString& path : {d.document, d.text, saved, copy})
            QFile::remove(path);
    }
}

// "--pdf karta" of a document whose memo (one of the card's) has N lines, against the browser's
// own print of the page that the program exports for it.
void pdfs(const QList<int>& sizes, int runs, const QString& dir)
{
    const QString browser = QStandardPaths::findExecutable(u"chromium"_s);
    out() << u"\n--pdf karta, a memo of N lines, against Chromium's --print-to-pdf of its page (median of %1)\n"_s.arg(
        runs);
    if (browser.isEmpty()) {
        out() << u"  (no chromium here)\n"_s;
        return;
    }
    // The browser engines refuse root with their sandbox on: only here, never in the program.
    terevin::test::allowPrintEngineAsRoot();
    out() << u"                     N     pages       --pdf    chromium   ratio\n"_s;
    double previous = 0;
    for (int lines : sizes) {
        const BigDocument d = makeDocument(dir, lines);
        const QString page = dir + u"/karta.htm"_s;
        run(editorProgram(), {u"--export"_s, u"karta"_s, d.document, page});
        Runs pdf, printed;
        for (int i = 0; i < runs; ++i) {
            pdf.add(run(editorProgram(), {u"--pdf"_s, u"karta"_s, d.document, dir + u"/karta.pdf"_s}));
            QDir(dir + u"/profile"_s).removeRecursively();
            printed.add(run(browser, terevin::test::browserFlags(dir + u"/profile"_s)
                                         << u"--no-pdf-header-footer"_s
                                         << u"--print-to-pdf="_s + dir + u"/chromium.pdf"_s
                                         << QUrl::fromLocalFile(page).toString()));
        }
        QProcess info;
        info.start(u"pdfinfo"_s, {dir + u"/karta.pdf"_s});
        info.waitForFinished();
        const QString pages =
            QString::fromUtf8(info.readAllStandardOutput()).section(u"Pages:"_s, 1).section(u'\n', 0, 0);
        const double took = median(pdf.seconds);
        out() << u"  %1  %2  %3  %4  %5%6\n"_s.arg(lines, 20)
                     .arg(pages.trimmed(), 8)
                     .arg(ms(took), 10)
                     .arg(ms(median(printed.seconds)), 10)
                     .arg(ratio(took, median(printed.seconds)), 6)
                     .arg(previous > 0 ? u"   growth %1"_s.arg(ratio(took, previous)) : QString());
        previous = took;
        QFile::remove(d.document);
        QFile::remove(d.text);
    }
    out().flush();
}

} // namespace bench

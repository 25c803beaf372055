// The first switch to each tab, a keystroke in memos of growing length against the same
// keystroke in a bare QPlainTextEdit, and the export and opening of big documents against a
// plain copy of their bytes (and a copy through QSaveFile, which waits for the disk as the export
// does) and a bare QPlainTextEdit given the same text.
#include "benchrun.h"
#include "parts.h"

#include <QFile>

#include <map>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// Reads one time per line and divides it by 1000, so that 12.5 in the file becomes 0.0125, the
// same unit as the seconds of Runs; ms prints both. A line that is not a number counts as 0.
std::vector<double> timesIn(const QString& path)
{
    std::vector<double> times;
    for (const QString& line : readLines(path))
        times.push_back(line.toDouble() / 1000);
    return times;
}

} // namespace

void firstTabSwitch(int runs, const QString& dir)
{
    std::map<QString, std::vector<double>> times;
    // The map sorts by name, so this list keeps the tabs in the order in which the children first
    // reported them.
    QStringList order;
    for (int i = 0; i < runs; ++i) {
        const QString result = dir + u"/tabs.txt"_s;
        // A new process for each run, because a tab has only one first switch in the life of a
        // window.
        child({u"tabs"_s, dataDir(), result});
        for (const QString& line : readLines(result)) {
            const QString tab = line.section(u'|', 0, 0);
            if (!times.count(tab))
                order << tab;
            // A line "Name|12.5" adds 0.0125 to the times of "Name"; the median is taken over all
            // runs.
            times[tab].push_back(line.section(u'|', 1, 1).toDouble() / 1000);
        }
    }
    out() << u"\nFirst switch to a tab, until painted (median of %1 runs)\n"_s.arg(runs);
    for (const QString& tab : std::as_const(order))
        out() << u"  %1  %2\n"_s.arg(tab, -40).arg(ms(median(times[tab])));
    out().flush();
}

void keystrokes(const QList<int>& sizes, const QString& dir)
{
    out() << u"\nOne typed character at the end of the memo, until painted, the spelling check on (median of 30)\n"_s;
    out() << u"                                editor   bare QPlainTextEdit   ratio\n"_s;
    for (int lines : sizes) {
        const BigDocument d = makeDocument(dir, lines);
        const QString result = dir + u"/keys.txt"_s;
        // The count of 30 is also written into the heading above and into the barekeys call; the
        // three have to change together.
        child({u"keys"_s, dataDir(), d.document, u"30"_s, result});
        // Taken before the next child starts, since both children write to the same result file.
        const double editor = median(timesIn(result));
        child({u"barekeys"_s, d.text, u"30"_s, result});
        const double bare = median(timesIn(result));
        out() << u"  memo of %1 lines   %2         %3   %4\n"_s.arg(lines, 7)
                     .arg(ms(editor))
                     .arg(ms(bare))
                     .arg(ratio(editor, bare), 6);
        out().flush();
    }
}

// Runs every kind of child for each size, keeps only the medians, and prints three tables from
// them. The sizes must not be empty and must begin with 0, because the first entry serves as the
// empty document whose figures are subtracted from the others. They should then grow, as the last
// table compares each size with the one before it.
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
        // The five kinds take turns within each run, so a slow spell of the machine falls on all
        // of them rather than on one.
        for (int i = 0; i < runs; ++i) {
            exported.add(run(editorProgram(), {u"--export"_s, u"all"_s, d.document, dir}));
            copied.add(child({u"copy"_s, d.document, dir + u"/copy.qbt"_s}));
            durable.add(child({u"savefile"_s, d.document, dir + u"/durable.qbt"_s}));
            opened.add(child({u"window"_s, dataDir(), d.document}));
            plain.add(child({u"plaintext"_s, d.text}));
        }
        // The values are matched to the fields of Figures by position alone. Nine of them are
        // doubles, so two in the wrong order would still compile and put a figure in the wrong
        // column.
        all.push_back({lines, d.bytes, median(exported.seconds), median(copied.seconds), median(durable.seconds),
                       median(exported.peaks), median(copied.peaks), median(opened.seconds), median(plain.seconds),
                       median(opened.peaks), median(plain.peaks)});
        // Only after the last run, since every run reads both files again.
        QFile::remove(d.document);
        QFile::remove(d.text);
    }

    const Figures& empty = all.front();
    out() << u"\nBig documents: a memo of N lines (median of %1 runs; \"cost\" is above the empty document)\n"_s.arg(
        runs);
    // "copy" reads and writes the bytes; "saved copy" writes them through QSaveFile, which waits
    // until they are on the disk, as the export does for each page.
    out()
        << u"  --export all           N      file      export        copy   ratio  saved copy   ratio  peak memory  of "
           u"file  above empty\n"_s;
    for (const Figures& f : all) {
        // In MiB like the peaks, so that the two can be divided. With a file of 50 MiB, a peak of
        // 300 and an empty document's peak of 100, the last two columns come to 6 and 4. The empty
        // document gets a dash in both.
        const double file = f.bytes / 1048576.0;
        out() << u"  %1  %2  %3  %4  %5  %6  %7   %8  %9  %10\n"_s.arg(f.lines, 20)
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
    out() << u"  opening in the window  N    open cost   setPlainText cost  ratio  peak memory\n"_s;
    for (const Figures& f : all) {
        if (!f.lines)
            continue;
        // Subtracting the empty run removes the start of the process and the window, which both
        // runs share. If opening takes 1.4 s against 0.4 s when empty, and the bare edit 0.7 s
        // against 0.2 s, the costs are 1.0 s and 0.5 s and the ratio is 2.
        const double open = f.openTime - empty.openTime;
        const double plain = f.plainTime - empty.plainTime;
        out() << u"  %1  %2  %3  %4  %5 (bare %6)\n"_s.arg(f.lines, 20)
                     .arg(ms(open))
                     .arg(ms(plain), 17)
                     .arg(ratio(open, plain), 6)
                     .arg(mib(f.openPeak))
                     .arg(mib(f.plainPeak));
    }
    // Growth: each size against the one before it, for the costs above the empty document.
    out() << u"  growth of the costs       N    ×N     export     open\n"_s;
    // Starts at the third size: the first is the empty document, and the second has only that
    // before it, whose line count and cost are both 0. Sizes 0, 1000 and 10000 give one row with
    // ×N 10.0; a cost that grows in step with the memo shows about 10 there too, and a clearly
    // larger number means it grows faster than the text.
    for (size_t i = 2; i < all.size(); ++i) {
        const Figures& a = all[i - 1];
        const Figures& b = all[i];
        out() << u"  %1  %2  %3  %4\n"_s.arg(b.lines, 24)
                     .arg(double(b.lines) / a.lines, 5, 'f', 1)
                     .arg(ratio(b.exportTime - empty.exportTime, a.exportTime - empty.exportTime), 9)
                     .arg(ratio(b.openTime - empty.openTime, a.openTime - empty.openTime), 8);
    }
    out().flush();
}

} // namespace bench

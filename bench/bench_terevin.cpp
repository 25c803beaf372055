// How long the user waits, and how much memory it takes, measured on whole child processes
// (start and exit included) against what Qt itself needs for the same: start-up against bare
// programs built beside this one (a main window, and one with five tabs), the first switch to
// each tab, a keystroke in memos of growing length against the same keystroke in a bare
// QPlainTextEdit, the export and opening of big documents against a plain copy of their bytes,
// the steps of work on a long memo (a click into it, Tab out of a field, Ctrl+S), and the register
// of accidents over a folder of many documents. Runs are
// paired and interleaved; medians count, and the ratios are what compare between machines.
// Each platform is measured in turn: Qt's offscreen platform, and xcb on an X server of the
// benchmark's own (Xvfb) with a D-Bus session bus, as a desktop runs the program.
//   bench_terevin [--quick] [--runs N] [--platform offscreen|xcb]
//                 [--only start|tabs|keys|register|big|click|tabout|save|pdf]
//                                        the figures (--quick: smaller documents, fewer runs)
//   bench_terevin --layout FILE          the geometry of every named widget of the five tabs
#include "benchrun.h"
#include "childmodes.h"
#include "desktop.h"
#include "parts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

struct StartFigures {
    Runs bareWindow, bareTabs, editor, hints, coldTabs, coldEditor;
};

// Warm: the same user starts again, after a first start that registered the program. Cold: each
// start is a user's first, in a home of its own.
StartFigures measureStart(int runs, const QString& bigHints, Desktop& desktop)
{
    StartFigures f;
    desktop.useFreshHome();
    child({u"window"_s, dataDir()});
    child({u"window"_s, dataDir()});
    for (int i = 0; i < runs; ++i) {
        f.bareWindow.add(bare(u"window"_s));
        f.bareTabs.add(bare(u"tabs"_s));
        f.editor.add(child({u"window"_s, dataDir()}));
        f.hints.add(child({u"window"_s, bigHints}));
    }
    for (int i = 0; i < runs; ++i) {
        desktop.useFreshHome();
        f.coldTabs.add(bare(u"tabs"_s));
        desktop.useFreshHome();
        f.coldEditor.add(child({u"window"_s, dataDir()}));
    }
    return f;
}

QString startRow(const QString& what, const Runs& runs, const Runs* against)
{
    QString row = u"  %1 %2 %3"_s.arg(what, -28).arg(ms(median(runs.seconds))).arg(mib(median(runs.peaks)));
    if (against)
        row += u"  %1"_s.arg(ratio(pairedRatio(runs.seconds, against->seconds), 1), 6);
    else
        row += u"        "_s;
    return row;
}

} // namespace

void startUp(int runs, const QString& bigHints, Desktop& desktop)
{
    StartFigures with = measureStart(runs, bigHints, desktop);
    desktop.hideSvgPlugins(true);
    StartFigures without = measureStart(runs, bigHints, desktop);
    desktop.hideSvgPlugins(false);

    out() << u"\nStart-up, exec to a shown window with a running event loop, then exit (%1 paired runs; the "
             u"ratio is to the five-tab window, pair by pair)\n"_s.arg(runs);
    out() << u"                               with Qt's SVG icon engine           without it\n"_s;
    const auto row = [&](const QString& what, Runs StartFigures::*figure, Runs StartFigures::*against) {
        QString line = startRow(what, with.*figure, against ? &(with.*against) : nullptr) +
                       startRow(QString(), without.*figure, against ? &(without.*against) : nullptr).mid(30);
        while (line.endsWith(u' '))
            line.chop(1);
        out() << line << u'\n';
    };
    row(u"bare main window"_s, &StartFigures::bareWindow, nullptr);
    row(u"bare five-tab window"_s, &StartFigures::bareTabs, nullptr);
    row(u"editor"_s, &StartFigures::editor, &StartFigures::bareTabs);
    row(u"editor, 10^6 hint lines"_s, &StartFigures::hints, &StartFigures::bareTabs);
    out() << u"  a user's first start\n"_s;
    row(u"bare five-tab window"_s, &StartFigures::coldTabs, nullptr);
    row(u"editor"_s, &StartFigures::coldEditor, &StartFigures::coldTabs);
    out() << u"  editor's first start against its next: %1 with the SVG engine, %2 without\n"_s.arg(
        ratio(median(with.coldEditor.seconds), median(with.editor.seconds)),
        ratio(median(without.coldEditor.seconds), median(without.editor.seconds)));
    out().flush();
}

} // namespace bench

using namespace bench;

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.value(0) == u"--child")
        return runChild(argc, argv, args.mid(1));
    if (args.value(0) == u"--layout") {
        // The layout is compared between builds, alike whatever screen there is.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return dumpLayout(argc, argv, args.value(1));
    }

    QCoreApplication app(argc, argv);
    const bool quick = args.contains(u"--quick"_s);
    int runs = quick ? 5 : 11;
    if (const qsizetype at = args.indexOf(u"--runs"_s); at >= 0)
        runs = qMax(1, args.value(at + 1).toInt());
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkdir(u"options"_s) || !QDir(dir.path()).mkdir(u"work"_s))
        fail(u"no temporary directory"_s);
    qputenv(OptionsDirVariable, QFile::encodeName(dir.filePath(u"options"_s)));
    const QString work = dir.filePath(u"work"_s);

    // A platform chosen outside runs alone, on the screen there is; otherwise both, xcb on a
    // server of our own.
    QStringList platforms{u"offscreen"_s, u"xcb"_s};
    if (const qsizetype at = args.indexOf(u"--platform"_s); at >= 0)
        platforms = {args.value(at + 1)};
    else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        platforms = {qEnvironmentVariable("QT_QPA_PLATFORM")};
    const bool ownServer = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");

    const QString only = args.value(args.indexOf(u"--only"_s) + 1);
    const auto wanted = [&](const QString& part) { return !args.contains(u"--only"_s) || only == part; };
    const QList<int> stepSizes = quick ? QList<int>{10000, 100000} : QList<int>{10000, 100000, 1000000};
    const QStringList memos = quick ? QStringList{u"object232"_s}
                                    : QStringList{u"object232"_s, u"object440"_s, u"object335"_s, u"object450"_s};
    Desktop desktop(dir.filePath(u"desktop"_s));
    for (const QString& platform : platforms) {
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
        if (platform == u"xcb" && ownServer) {
            if (const QString failure = desktop.startX(); !failure.isEmpty())
                fail(failure);
        }
        desktop.useFreshHome();
        out() << u"Terevin benchmark%1, Qt %2, platform %3%4\n"_s.arg(
            quick ? u" (quick)"_s : QString(), QString::fromLatin1(qVersion()), platform,
            platform == u"xcb" && ownServer ? u" (Xvfb, a D-Bus session bus of its own)"_s : QString());
        out().flush();
        if (wanted(u"start"_s))
            startUp(runs, bigHintsData(work), desktop);
        if (wanted(u"tabs"_s))
            firstTabSwitch(quick ? 3 : 5, work);
        if (wanted(u"keys"_s))
            keystrokes({0, 1000, 100000}, work);
        if (wanted(u"register"_s))
            registerOfManyDocuments(quick ? 2000 : 10000, quick ? 3 : qMin(runs, 5), work);
        if (wanted(u"big"_s))
            bigDocuments(quick ? QList<int>{0, 10000, 100000} : QList<int>{0, 10000, 100000, 500000, 1000000},
                         quick ? 3 : qMin(runs, 5), work);
        if (wanted(u"click"_s))
            memoClicks(stepSizes, memos, work);
        if (wanted(u"tabout"_s))
            tabOuts(stepSizes, work);
        if (wanted(u"save"_s))
            saves(stepSizes, quick ? 3 : 5, work);
        if (wanted(u"pdf"_s) && platform == platforms.first()) // the command line's, without a screen
            pdfs({10000, 100000}, quick ? 1 : 3, work);
        desktop.stopX();
        out() << u"\n"_s;
    }
    return 0;
}

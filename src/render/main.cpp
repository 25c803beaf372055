// terevin-render: the print and PDF engine of the editor. It is a program of its own so that
// the editor neither loads a browser engine at start-up nor links one; the editor and its
// command line start it as a process for each job.
//
//   terevin-render pdf STRONA.htm WYJŚCIE.pdf [--margins G,P,D,L] [--title TYTUŁ]
//       Loads the page with JavaScript off, refusing every request but the page and the files
//       in its directory, and prints it to an A4 PDF. The margins, in millimetres (top, right,
//       bottom, left), are those of the page's print style; without them, the page's own
//       "@page { margin: … }" rule is read, else 0. "@page { size: A4 landscape }" turns the
//       pages. Every page gets at its foot the title (else the page's own <title>) and
//       "Strona N z M"; the title is also the PDF's.
//   terevin-render pages PLIK.pdf KATALOG [--dpi N]
//       Writes every page as KATALOG/page-001.png, page-002.png, … on white, at N dots per inch
//       (96 unless given): the pictures of a print preview.
//   terevin-render print PLIK.pdf [--printer NAZWA | --output WYDRUK.pdf] [--title TYTUŁ]
//                  [--copies N] [--collate | --no-collate] [--grayscale] [--duplex none|long|short]
//                  [--pages 1-2,4] [--dpi N]
//       Renders the pages onto the printer (the system's default one without --printer), or
//       into a PDF file: the pages printed are exactly the pages of the PDF.
//   terevin-render job [--no-progress-ms N]
//       Every step of one job in one process: each line of the standard input is a JSON array
//       of the arguments of one of the modes above, and each is answered by one line of the
//       standard output, "terevin-render: done", "terevin-render: failed: " and the reason, or
//       "terevin-render: timeout " and the seconds the step went without progress. Before its
//       answer a step tells how it goes, on lines "terevin-render: progress P TEXT" (P the
//       percent done, -1 when not known), a few a second while it moves. The job ends with its
//       input.
//
// A step that makes no progress for N milliseconds (60 s unless given) is given up, however long
// it takes as a whole. Exit codes: 0 done; 1 the job failed or was given up, its reason on one
// line of the standard error (UTF-8); 2 wrong usage. It shows no window and runs without a display (the offscreen
// platform is used unless QT_QPA_PLATFORM says otherwise).
#include "export/printsettings.h"
#include "pagefooter.h"
#include "pagemargins.h"
#include "pagetopdf.h"
#include "pdfpages.h"
#include "watchdog.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace terevin::render;
using terevin::PrintSettings;

namespace {

// A step that makes no progress for this long, unless the caller gives its own limit.
constexpr int DefaultNoProgressMs = 60000;

const QString UsageText = u"Użycie: terevin-render pdf STRONA.htm WYJŚCIE.pdf [--margins G,P,D,L] [--title TYTUŁ]\n"
                          u"        terevin-render pages PLIK.pdf KATALOG [--dpi N]\n"
                          u"        terevin-render print PLIK.pdf [--printer NAZWA | --output WYDRUK.pdf] [opcje]\n"
                          u"        terevin-render job [--no-progress-ms N]\n"_s;

// How a step ended: done, failed for its reason, asked for wrongly, or given up without progress.
struct Outcome {
    enum class Status { Done = 0, Failed = 1, WrongUsage = 2, TimedOut = 3 };
    Status status = Status::Done;
    QString reason;
    int seconds = 0; // TimedOut: how long it went without progress
};

// What a step tells its caller while it runs, and how long it may go without progress.
struct StepContext {
    int noProgressMs = DefaultNoProgressMs;
    Watchdog::Report report = [](int, const QString&) {};
};

Outcome done()
{
    return {};
}

Outcome failed(const QString& reason)
{
    return {Outcome::Status::Failed, reason};
}

Outcome wrongUsage(const QString& reason)
{
    return {Outcome::Status::WrongUsage, reason};
}

Outcome timedOut(int limitMs)
{
    const int seconds = std::max(1, (limitMs + 999) / 1000);
    return {Outcome::Status::TimedOut,
            u"przekroczono czas oczekiwania: strona przez %1 s nie zrobiła postępu"_s.arg(seconds), seconds};
}

// Told after each page, as a percent of the pages, once for each percent.
PageDone pagesDone(const StepContext& context, const QString& text)
{
    return [&context, text, told = -1](int done, int pages) mutable {
        const int percent = pages > 0 ? done * 100 / pages : -1;
        if (percent != told)
            context.report(percent, text);
        told = percent;
    };
}

// Options after the positional arguments: "--name value" pairs and bare flags.
struct Options {
    QStringList positional;
    QHash<QString, QString> values;
};

bool parseOptions(const QStringList& arguments, const QSet<QString>& valued, Options* options, QString* error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(u"--")) {
            options->positional << argument;
        } else if (valued.contains(argument) && i + 1 < arguments.size()) {
            options->values.insert(argument, arguments.at(++i));
        } else {
            *error = u"nieznana opcja \"%1\""_s.arg(argument);
            return false;
        }
    }
    return true;
}

bool positiveNumber(const Options& options, const QString& name, int* number)
{
    if (!options.values.contains(name))
        return true;
    bool ok = false;
    *number = options.values.value(name).toInt(&ok);
    return ok && *number > 0;
}

Outcome makePdf(const QStringList& arguments, const StepContext& context)
{
    Options options;
    QString error;
    if (!parseOptions(arguments, {u"--margins"_s, u"--title"_s}, &options, &error))
        return wrongUsage(error);
    if (options.positional.size() != 2)
        return wrongUsage(u"pdf potrzebuje strony i pliku wyjściowego"_s);
    const QString title = options.values.value(u"--title"_s);
    const QString html = options.positional.at(0);
    const QString output = options.positional.at(1);
    QFile page(html);
    if (!page.open(QIODevice::ReadOnly))
        return failed(u"%1: %2"_s.arg(html, page.errorString()));
    const QByteArray bytes = page.readAll();
    page.close();
    const QString pageRule = pageRuleOf(bytes);
    QMarginsF margins;
    if (options.values.contains(u"--margins"_s)) {
        if (!parseMargins(options.values.value(u"--margins"_s), &margins))
            return wrongUsage(u"--margins potrzebuje czterech liczb milimetrów: G,P,D,L"_s);
    } else {
        margins = pageRuleMargins(pageRule).value_or(QMarginsF());
    }

    Outcome outcome;
    bool finished = false;
    QEventLoop loop;
    const auto finish = [&](const Outcome& ended) {
        outcome = ended;
        finished = true;
        loop.quit();
    };
    Watchdog watchdog(context.noProgressMs, context.report, [&] { finish(timedOut(context.noProgressMs)); });
    PageToPdf job(html, margins, pageRuleLandscape(pageRule));
    const auto printed = [&](QByteArray pdf, const QString& reason) {
        watchdog.stop();
        if (!reason.isEmpty())
            return finish(failed(reason));
        const QString footers =
            addPageFooters(&pdf, title.isEmpty() ? job.title() : title, margins, pagesDone(context, u"stopki stron"_s));
        if (!footers.isEmpty())
            return finish(failed(footers));
        context.report(-1, u"zapisywanie pliku PDF"_s);
        QSaveFile out(output);
        if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.flush() || !out.commit())
            return finish(failed(u"%1: %2"_s.arg(output, out.errorString())));
        finish(done());
    };
    job.start(
        printed, [&](int percent) { watchdog.advance(percent, u"wczytywanie strony"_s); },
        [&](qint64 renderer) { watchdog.watchProcess(renderer, u"układanie i drukowanie stron"_s); });
    if (!finished)
        loop.exec();
    return outcome;
}

Outcome makePageImages(const QStringList& arguments, const StepContext& context)
{
    Options options;
    QString error;
    if (!parseOptions(arguments, {u"--dpi"_s}, &options, &error))
        return wrongUsage(error);
    int dpi = 96;
    if (options.positional.size() != 2 || !positiveNumber(options, u"--dpi"_s, &dpi))
        return wrongUsage(u"pages potrzebuje pliku PDF i katalogu"_s);
    const QString failure =
        writePageImages(options.positional.at(0), options.positional.at(1), dpi, pagesDone(context, u"obrazy stron"_s));
    return failure.isEmpty() ? done() : failed(failure);
}

// "print PLIK.pdf" and the options of the print settings, as the editor writes them.
Outcome print(const QStringList& arguments, const StepContext& context)
{
    if (arguments.isEmpty() || arguments.first().startsWith(u"--"))
        return wrongUsage(u"print potrzebuje jednego pliku PDF"_s);
    PrintSettings settings;
    QString error;
    if (!PrintSettings::fromArguments(arguments.mid(1), &settings, &error))
        return wrongUsage(error);
    const QString failure = printPages(arguments.first(), settings, pagesDone(context, u"drukowanie stron"_s));
    return failure.isEmpty() ? done() : failed(failure);
}

Outcome runStep(const QStringList& step, const StepContext& context)
{
    const QString mode = step.value(0);
    const QStringList arguments = step.mid(1);
    if (mode == u"pdf")
        return makePdf(arguments, context);
    if (mode == u"pages")
        return makePageImages(arguments, context);
    if (mode == u"print")
        return print(arguments, context);
    return wrongUsage(mode.isEmpty() ? u"brak trybu"_s : u"nieznany tryb \"%1\""_s.arg(mode));
}

// The steps of one job, read one a line until the input ends; each is answered on its own line,
// after the lines of its progress.
int runJob(int noProgressMs)
{
    QFile input;
    QFile output;
    if (!input.open(stdin, QIODevice::ReadOnly) || !output.open(stdout, QIODevice::WriteOnly))
        return 1;
    const auto say = [&](const QByteArray& line) {
        output.write("terevin-render: " + line + '\n');
        output.flush();
    };
    StepContext context;
    context.noProgressMs = noProgressMs;
    context.report = [&](int percent, const QString& text) {
        say("progress " + QByteArray::number(percent) + ' ' + text.simplified().toUtf8());
    };
    while (true) {
        const QByteArray line = input.readLine();
        if (line.isEmpty())
            return 0;
        QStringList step;
        for (const QJsonValue& value : QJsonDocument::fromJson(line).array())
            step << value.toString();
        const Outcome outcome = runStep(step, context);
        if (outcome.status == Outcome::Status::Done)
            say("done");
        else if (outcome.status == Outcome::Status::TimedOut)
            say("timeout " + QByteArray::number(outcome.seconds));
        else
            say("failed: " + outcome.reason.simplified().toUtf8());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown, so no display is needed; a caller may still choose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's report of its graphics set-up says nothing to the caller.
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false"_s); // as Qt WebEngine asks of its host
    QApplication app(argc, argv);
    app.setApplicationName(u"terevin-render"_s);

    const QStringList arguments = app.arguments().mid(1);
    Outcome outcome;
    if (arguments.value(0) == u"job") {
        int noProgressMs = DefaultNoProgressMs;
        bool ok = arguments.size() == 1;
        if (arguments.size() == 3 && arguments.at(1) == u"--no-progress-ms")
            noProgressMs = arguments.at(2).toInt(&ok);
        if (ok && noProgressMs > 0)
            return runJob(noProgressMs);
        outcome = wrongUsage(u"job przyjmuje tylko --no-progress-ms N"_s);
    } else {
        outcome = runStep(arguments, StepContext());
    }
    if (outcome.status == Outcome::Status::Done)
        return 0;
    QTextStream err(stderr);
    err << u"terevin-render: "_s << outcome.reason << u'\n';
    if (outcome.status == Outcome::Status::WrongUsage)
        err << UsageText;
    return outcome.status == Outcome::Status::WrongUsage ? 2 : 1;
}

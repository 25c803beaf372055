// terevin-render: the print and PDF engine of the editor. It is a program of its own so that
// the editor neither loads a browser engine at start-up nor links one; the editor and its
// command line start it as a process for each job.
//
//   terevin-render pdf STRONA.htm WYJŚCIE.pdf [--margins G,P,D,L] [--title TYTUŁ]
//       Loads the page with JavaScript off, refusing every request but the page and the files
//       in its directory, and prints it to an A4 PDF. The margins, in millimetres (top, right,
//       bottom, left), are those of the page's print style; without them, the page's own
//       "@page { margin: … }" rule is read, else 0. Every page gets at its foot the title
//       (else the page's own <title>) and "Strona N z M"; the title is also the PDF's.
//   terevin-render pages PLIK.pdf KATALOG [--dpi N]
//       Writes every page as KATALOG/page-001.png, page-002.png, … on white, at N dots per inch
//       (96 unless given): the pictures of a print preview.
//   terevin-render print PLIK.pdf [--printer NAZWA | --output WYDRUK.pdf] [--title TYTUŁ]
//                  [--copies N] [--collate | --no-collate] [--grayscale] [--duplex none|long|short]
//                  [--pages 1-2,4] [--dpi N]
//       Renders the pages onto the printer (the system's default one without --printer), or
//       into a PDF file: the pages printed are exactly the pages of the PDF.
//
// Exit codes: 0 done; 1 the job failed, its reason on one line of the standard error (UTF-8);
// 2 wrong usage. It shows no window and runs without a display (the offscreen platform is
// used unless QT_QPA_PLATFORM says otherwise).
#include "pagefooter.h"
#include "pagemargins.h"
#include "pagetopdf.h"
#include "pdfpages.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace terevin::render;

namespace {

// A page that never finishes loading must not hang the caller; the caller has its own limit too.
constexpr int JobTimeoutMs = 60000;

int fail(const QString& reason)
{
    QTextStream(stderr) << u"terevin-render: "_s << reason << u'\n';
    return 1;
}

int usage(const QString& reason)
{
    QTextStream(stderr) << u"terevin-render: "_s << reason
                        << u"\nUżycie: terevin-render pdf STRONA.htm WYJŚCIE.pdf [--margins G,P,D,L] [--title TYTUŁ]\n"
                           u"        terevin-render pages PLIK.pdf KATALOG [--dpi N]\n"
                           u"        terevin-render print PLIK.pdf [--printer NAZWA | --output WYDRUK.pdf] [opcje]\n"_s;
    return 2;
}

// Options after the positional arguments: "--name value" pairs and bare flags.
struct Options {
    QStringList positional;
    QHash<QString, QString> values;
    QSet<QString> flags;
};

bool parseOptions(const QStringList& arguments, const QSet<QString>& valued, const QSet<QString>& bare,
                  Options* options, QString* error)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(u"--")) {
            options->positional << argument;
        } else if (valued.contains(argument) && i + 1 < arguments.size()) {
            options->values.insert(argument, arguments.at(++i));
        } else if (bare.contains(argument)) {
            options->flags.insert(argument);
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

int makePdf(QApplication& app, const Options& options)
{
    if (options.positional.size() != 2)
        return usage(u"pdf potrzebuje strony i pliku wyjściowego"_s);
    const QString title = options.values.value(u"--title"_s);
    const QString html = options.positional.at(0);
    const QString output = options.positional.at(1);
    QFile page(html);
    if (!page.open(QIODevice::ReadOnly))
        return fail(u"%1: %2"_s.arg(html, page.errorString()));
    QMarginsF margins;
    if (options.values.contains(u"--margins"_s)) {
        if (!parseMargins(options.values.value(u"--margins"_s), &margins))
            return usage(u"--margins potrzebuje czterech liczb milimetrów: G,P,D,L"_s);
    } else {
        margins = pageRuleMargins(page.readAll()).value_or(QMarginsF());
    }
    page.close();

    int status = 1;
    QString failure = u"przekroczono czas oczekiwania na stronę"_s;
    PageToPdf job(html, margins);
    job.start([&](QByteArray pdf, const QString& reason) {
        failure = reason;
        if (failure.isEmpty())
            failure = addPageFooters(&pdf, title.isEmpty() ? job.title() : title, margins);
        if (failure.isEmpty()) {
            QSaveFile out(output);
            if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.flush() || !out.commit())
                failure = u"%1: %2"_s.arg(output, out.errorString());
            else
                status = 0;
        }
        app.quit();
    });
    QTimer::singleShot(JobTimeoutMs, &app, &QApplication::quit);
    app.exec();
    return status == 0 ? 0 : fail(failure);
}

int makePageImages(const Options& options)
{
    int dpi = 96;
    if (options.positional.size() != 2 || !positiveNumber(options, u"--dpi"_s, &dpi))
        return usage(u"pages potrzebuje pliku PDF i katalogu"_s);
    const QString failure = writePageImages(options.positional.at(0), options.positional.at(1), dpi);
    return failure.isEmpty() ? 0 : fail(failure);
}

int print(const Options& options)
{
    PrintJob job;
    if (options.positional.size() != 1 || !positiveNumber(options, u"--copies"_s, &job.copies) ||
        !positiveNumber(options, u"--dpi"_s, &job.dpi))
        return usage(u"print potrzebuje jednego pliku PDF"_s);
    job.printer = options.values.value(u"--printer"_s);
    job.outputFile = options.values.value(u"--output"_s);
    job.title = options.values.value(u"--title"_s);
    job.collate = !options.flags.contains(u"--no-collate"_s);
    job.grayscale = options.flags.contains(u"--grayscale"_s);
    const QString duplex = options.values.value(u"--duplex"_s, u"none"_s);
    if (duplex == u"long")
        job.duplex = PrintJob::Duplex::LongSide;
    else if (duplex == u"short")
        job.duplex = PrintJob::Duplex::ShortSide;
    else if (duplex != u"none")
        return usage(u"--duplex przyjmuje none, long lub short"_s);
    if (options.values.contains(u"--pages"_s) && !parsePageList(options.values.value(u"--pages"_s), &job.pages))
        return usage(u"--pages przyjmuje numery stron, np. 1-2,4"_s);
    const QString failure = printPages(options.positional.at(0), job);
    return failure.isEmpty() ? 0 : fail(failure);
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

    QStringList arguments = app.arguments().mid(1);
    const QString mode = arguments.isEmpty() ? QString() : arguments.takeFirst();
    Options options;
    QString error;
    if (mode == u"pdf") {
        if (!parseOptions(arguments, {u"--margins"_s, u"--title"_s}, {}, &options, &error))
            return usage(error);
        return makePdf(app, options);
    }
    if (mode == u"pages") {
        if (!parseOptions(arguments, {u"--dpi"_s}, {}, &options, &error))
            return usage(error);
        return makePageImages(options);
    }
    if (mode == u"print") {
        if (!parseOptions(
                arguments,
                {u"--printer"_s, u"--output"_s, u"--title"_s, u"--copies"_s, u"--duplex"_s, u"--pages"_s, u"--dpi"_s},
                {u"--collate"_s, u"--no-collate"_s, u"--grayscale"_s}, &options, &error))
            return usage(error);
        return print(options);
    }
    return usage(mode.isEmpty() ? u"brak trybu"_s : u"nieznany tryb \"%1\""_s.arg(mode));
}

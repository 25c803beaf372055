// The PDF of each form as the print engine makes it: A4 pages broken where the browser breaks
// them, every value on paper, each page's number and the form's name at its foot, the form's
// name as the PDF's title, fonts embedded, field markup kept as text, nothing fetched from the
// network; the preview's pictures and the printing of those pages; the engine's failures.
#include "document/documentfile.h"
#include "export/formexport.h"
#include "export/pdfexport.h"
#include "platform/datapaths.h"
#include "support/pictures.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Runs the print engine and reads back what it made with the command-line tools for PDF, since the
// bytes of a PDF say little by themselves. A sample document is loaded once before the tests and
// serves as their common input, while the files they make go to paths given by one shared test
// environment. The form tests go through PdfExport or PrintableForm, and the test of local files
// starts the engine program directly. Expected results come from Chromium's own print of the same
// page, from pdftoppm's pictures or from planted text. For failures, small shell scripts or
// missing paths take the engine's place, and the kind of failure and its wording are checked.
QString templateFile(const ExportedForm& form)
{
    return QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/html/"_s + QString::fromUtf16(form.templateName);
}

// The engine of this build: only the middle directory of DataPaths is given, and engineProgram()
// makes the program's path from it. No time limit is passed, so PrintEngine's default holds;
// engineFailures passes its own.
PrintEngine builtEngine()
{
    return PrintEngine(DataPaths(QString(), QString::fromUtf8(TEREVIN_BIN_DIR), QString()).engineProgram());
}

// The encoding is named so that Polish letters come out whatever the locale, and the final "-"
// sends the text to standard output instead of a file.
QString pdfText(const QString& pdf)
{
    return test::runProcess(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s}).out;
}

// The lines of pdffonts's table, below its two heading lines.
QStringList pdfFonts(const QString& pdf)
{
    return test::runProcess(u"pdffonts"_s, {pdf}).out.split(u'\n', Qt::SkipEmptyParts).mid(2);
}

// Where the first word of the first page begins, in points from the top left corner.
QPointF firstWordOrigin(const QString& pdf)
{
    const QString boxes =
        test::runProcess(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, u"-"_s}).out;
    // Only the first match is used, so the order of pdftotext's output decides which word counts
    // as first. Without a word the result is (-1, -1), a point off the page.
    static const QRegularExpression word(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""_s);
    const QRegularExpressionMatch match = word.match(boxes);
    return match.hasMatch() ? QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QPointF(-1, -1);
}

// The lines of each page without its footer (the form's name and "Strona N z M").
QList<QStringList> pageLinesAboveFooter(const QString& pdf, const QString& title, test::TextOrder order)
{
    static const QRegularExpression pageNumber(u"^Strona \\d+ z \\d+$"_s);
    QList<QStringList> pages = test::pageLines(pdf, order);
    for (QStringList& lines : pages)
        lines.removeIf([&](const QString& line) { return line == title || line.contains(pageNumber); });
    return pages;
}

// The words of a page in alphabetical order: the same page, however a reader orders its lines.
QStringList wordsOf(const QStringList& lines)
{
    QStringList words = lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// Replaces what the file held. The result is true only if the file opened and took every byte; a
// failed write gives -1, which equals no size. The file is closed on return, so another process
// can read it right after.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A stand-in for the engine: a shell script that behaves as told.
QString fakeEngine(const test::TestEnvironment& env, const QString& name, const QByteArray& script)
{
    const QString path = env.path(name);
    test::writeExecutable(path, "#!/bin/sh\n" + script + "\n");
    return path;
}

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formPdf_data();
    void formPdf();
    void pagesAsTheBrowserPrintsThem_data();
    void pagesAsTheBrowserPrintsThem();
    void nothingIsFetchedFromTheNetwork();
    void onlyThePagesOwnFilesAreLoaded();
    void previewPicturesAndPrinting();
    void engineFailures_data();
    void engineFailures();
    void pagePicturesComeInTheirOrder();
    void progressKeepsALongJobGoing();
    void cancelledJobEndsAtOnce();
    void aLongMemoOutlastsTheLimit();
    void failedWriteKeepsTheOldFile();

private:
    test::TestEnvironment m_env;
    Document m_document;
    QString m_browser;
};

void TestPdfExport::initTestCase()
{
    test::allowPrintEngineAsRoot();
    m_browser = QStandardPaths::findExecutable(u"chromium"_s);
    QVERIFY2(!m_browser.isEmpty(), "chromium is not installed (./test.sh installs it)");
    // A missing tool is reported here by name, before a test could mistake its empty output for a
    // bad PDF.
    for (const QString& tool : {u"pdftotext"_s, u"pdffonts"_s, u"pdfinfo"_s, u"pdftoppm"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
    m_document.clear();
    QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), m_document).ok());
}

void TestPdfExport::formPdf_data()
{
    // The row carries the tab as a plain int, which formPdf turns back into a Tab to look up the
    // form. A form added to exportedForms() gets its row without a change here.
    QTest::addColumn<int>("tab");
    for (const ExportedForm& form : exportedForms())
        QTest::newRow(qPrintable(QString::fromUtf16(form.commandLineName))) << int(form.tab);
}

void TestPdfExport::formPdf()
{
    QFETCH(int, tab);
    const ExportedForm& form = *exportedForm(Tab(tab));
    const QString name = QString::fromUtf16(form.commandLineName);
    const QString pdf = m_env.path(name + u".pdf"_s);
    PrintEngine engine = builtEngine();
    const QString title = printedTitle(m_document, form);
    const IoResult made = PdfExport::write(m_document, templateFile(form), engine, pdf, title);
    QVERIFY2(made.ok(), qPrintable(made.reason));
    QVERIFY(test::fileContents(pdf).startsWith("%PDF-"));

    // A4 pages, as many as the browser's own print of the exported page.
    const QString html = m_env.path(name + u".htm"_s);
    QVERIFY(FormExport::write(m_document, templateFile(form), html).ok());
    const QString browserPdf = m_env.path(name + u"-chromium.pdf"_s);
    QVERIFY(test::printWithBrowser(m_browser, html, browserPdf, m_env.path(u"profile-"_s + name)));
    const test::PdfInfo info = test::pdfInfo(pdf);
    QCOMPARE(info.pages, test::pdfInfo(browserPdf).pages);
    QCOMPARE(info.pageSizes, QStringList(info.pages, u"A4"_s));
    const QString problems = test::pageFitProblems(pdf); // the footer too stays clear of the paper's edge
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // The form's name is the PDF's title, and stands with the page's number at every page's foot.
    const QHash<int, QString> titles = {{int(Tab::Card), u"Karta wypadku"_s},
                                        {int(Tab::Protocol), u"Protokół wypadku nr 7/2024"_s},
                                        {int(Tab::Statistical), u"Statystyczna karta wypadku"_s}};
    QCOMPARE(title, titles.value(tab));
    QCOMPARE(info.title, title);
    const QList<QStringList> pages = test::pageLines(pdf);
    QCOMPARE(pages.size(), info.pages);
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QVERIFY2(pages.at(page).contains(title), qPrintable(pages.at(page).join(u'\n')));
        QVERIFY(pages.at(page).contains(u"Strona %1 z %2"_s.arg(page + 1).arg(info.pages)));
    }
    // The margins are the template's: the text starts where the browser starts it.
    const QPointF origin = firstWordOrigin(pdf);
    const QPointF browserOrigin = firstWordOrigin(browserPdf);
    QVERIFY2((origin - browserOrigin).manhattanLength() < 3.0, qPrintable(u"(%1, %2) against (%3, %4)"_s.arg(origin.x())
                                                                              .arg(origin.y())
                                                                              .arg(browserOrigin.x())
                                                                              .arg(browserOrigin.y())));

    // Every value on paper with its Polish letters, the markup typed into a field as text,
    // and no placeholder left.
    const QString text = pdfText(pdf);
    const QStringList missing = test::valuesMissingFrom(text, m_document, Tab(tab));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    QVERIFY(text.contains(QRegularExpression(u"[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"_s)));
    QVERIFY(text.contains(u"<script>alert(1)</script>"_s));
    QVERIFY(!text.contains(QRegularExpression(u"\\$\\d{4}"_s)));

    const QStringList fonts = pdfFonts(pdf);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts) {
        // name, type, encoding, then "emb sub uni" as yes/no and the object id
        const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6 && columns.at(columns.size() - 5) == u"yes", qPrintable(font));
    }
}

void TestPdfExport::pagesAsTheBrowserPrintsThem_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("longValues");    // every edit 40 characters long, else the sample
    QTest::addColumn<QStringList>("values"); // more values, as test::setValues() takes them
    QTest::addColumn<QString>("heading");    // a heading that falls at a page's end: it must not end it
    for (const ExportedForm& form : exportedForms()) {
        const QString name = QString::fromUtf16(form.commandLineName);
        QTest::newRow(qPrintable(name + u", sample"_s)) << int(form.tab) << false << QStringList() << QString();
        QTest::newRow(qPrintable(name + u", long values"_s)) << int(form.tab) << true << QStringList() << QString();
    }
    QTest::newRow("protokol, item 16 at a page's end")
        << int(Tab::Protocol) << true << QStringList{u"object512"_s, u"#33"_s, u"object516"_s, u"#4"_s}
        << u"16. Wykaz załączników do protokołu:"_s;
    const QString words = QStringList(80, u"słowo"_s).join(u' ');
    QTest::newRow("zkw, a group's heading at a page's end")
        << int(Tab::Statistical) << true << QStringList{u"object151"_s, words, u"object141"_s, words}
        << u"Skutki wypadku (znane w momencie wypełniania karty)"_s;
}

// The engine breaks the pages where the browser breaks the exported page, at the boundaries of
// the items, a heading kept with what follows it: the two print the same pages, whichever the
// receiver uses.
void TestPdfExport::pagesAsTheBrowserPrintsThem()
{
    QFETCH(int, tab);
    QFETCH(bool, longValues);
    QFETCH(QStringList, values);
    QFETCH(QString, heading);
    Document document;
    document.clear();
    if (longValues)
        test::fillEveryEdit(document);
    else
        QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), document).ok());
    test::setValues(document, values);

    const ExportedForm& form = *exportedForm(Tab(tab));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(u"\\W+"_s), u"-"_s);
    const QString html = m_env.path(name + u".htm"_s);
    const QString pdf = m_env.path(name + u".pdf"_s);
    const QString browserPdf = m_env.path(name + u"-chromium.pdf"_s);
    QVERIFY(FormExport::write(document, templateFile(form), html).ok());
    const QString title = printedTitle(document, form);
    PrintEngine engine = builtEngine();
    const IoResult made = PdfExport::write(document, templateFile(form), engine, pdf, title);
    QVERIFY2(made.ok(), qPrintable(made.reason));
    QVERIFY(test::printWithBrowser(m_browser, html, browserPdf, m_env.path(u"profile-"_s + name)));

    const QList<QStringList> pages = pageLinesAboveFooter(pdf, title, test::TextOrder::Layout);
    const QList<QStringList> browserPages = test::pageLines(browserPdf);
    QCOMPARE(pages.size(), browserPages.size());
    for (qsizetype page = 0; page < pages.size(); ++page)
        QCOMPARE(wordsOf(pages.at(page)), wordsOf(browserPages.at(page)));
    if (heading.isEmpty())
        return;
    // Something is drawn after the heading on its page: its first lines at least.
    const QList<QStringList> drawn = pageLinesAboveFooter(pdf, title, test::TextOrder::Drawn);
    QVERIFY(std::any_of(drawn.cbegin(), drawn.cend(), [&](const QStringList& p) { return p.contains(heading); }));
    for (qsizetype page = 0; page < drawn.size(); ++page)
        QVERIFY2(drawn.at(page).last() != heading, qPrintable(u"page %1 ends with the heading"_s.arg(page + 1)));
}

// A field holding a picture from a server and a template asking for a remote style sheet,
// picture, frame and page: the engine prints without asking the server for anything.
void TestPdfExport::nothingIsFetchedFromTheNetwork()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(server.serverPort());

    int field = -1;
    for (int index : m_document.catalog().fieldsOf(Tab::Card)) {
        if (m_document.info(index).kind() == FieldKind::Edit) {
            field = index;
            break;
        }
    }
    QVERIFY(field >= 0);
    Document document;
    document.clear();
    const QString typed = u"<img src=\"%1/z-pola.png\">"_s.arg(QString::fromLatin1(origin));
    document.setText(field, typed);

    const QByteArray placeholder = "$0" + QByteArray::number(m_document.info(field).number).rightJustified(3, '0');
    const QString templ = m_env.path(u"zdalny.tmpl"_s);
    QVERIFY(writeFile(templ, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                             "<link rel=\"stylesheet\" href=\"" +
                                 origin + "/arkusz.css\">\n<style>@import url(\"" + origin +
                                 "/import.css\");</style>\n"
                                 "</head><body><p>Pole: " +
                                 placeholder + "</p>\n<img src=\"" + origin + "/obraz.png\">\n<iframe src=\"" + origin +
                                 "/ramka.htm\"></iframe>\n<meta http-equiv=\"refresh\" content=\"0;url=" + origin +
                                 "/dalej.htm\">\n</body></html>\n"));

    PrintEngine engine = builtEngine();
    QByteArray made;
    const IoResult rendered = PdfExport::render(document, templ, engine, &made);
    QVERIFY2(rendered.ok(), qPrintable(rendered.reason));
    QVERIFY2(!server.waitForNewConnection(500), "the engine connected to the server");
    const QString pdf = m_env.path(u"zdalny.pdf"_s);
    QVERIFY(writeFile(pdf, made));
    QVERIFY(test::squeezed(pdfText(pdf)).contains(test::squeezed(typed)));
}

// Beside the page, its own style sheet is used; one outside its directory, reached by a path
// that climbs out of it, is not.
void TestPdfExport::onlyThePagesOwnFilesAreLoaded()
{
    const QString dir = m_env.path(u"strona"_s);
    QVERIFY(QDir().mkpath(dir));
    // Each sheet adds a word that the page itself does not contain, so the word reaches the PDF's
    // text only if that sheet was loaded and applied.
    QVERIFY(writeFile(dir + u"/obok.css"_s, "p.a::after { content: \"OBOKSTRONY\"; }\n"));
    QVERIFY(writeFile(m_env.path(u"poza.css"_s), "p.b::after { content: \"POZAKATALOGIEM\"; }\n"));
    QVERIFY(writeFile(dir + u"/strona.htm"_s, "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                              "<link rel=\"stylesheet\" href=\"obok.css\">"
                                              "<link rel=\"stylesheet\" href=\"../poza.css\">"
                                              "</head><body><p class=\"a\">A</p><p class=\"b\">B</p></body></html>"));
    const QString pdf = m_env.path(u"strona.pdf"_s);
    // The engine's arguments are the command, the page and the output file, in that order; the
    // script in engineFailures_data that writes to "$3" relies on it.
    const test::ProcessRun run =
        test::runProcess(builtEngine().program(), {u"pdf"_s, dir + u"/strona.htm"_s, pdf}, 60000);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString text = pdfText(pdf);
    // This check gives the next one its meaning: generated text does reach the PDF, so the absence
    // of the other word means that its sheet was not used.
    QVERIFY(text.contains(u"OBOKSTRONY"_s));
    QVERIFY(!text.contains(u"POZAKATALOGIEM"_s));
}

// The preview's pictures are the PDF's pages; printing renders the chosen pages onto the
// printer, here a PDF file, with the copies the printer cannot make itself.
void TestPdfExport::previewPicturesAndPrinting()
{
    PrintableForm form(builtEngine());
    const IoResult made = form.prepare(m_document, templateFile(*exportedForm(Tab::Card)));
    QVERIFY2(made.ok(), qPrintable(made.reason));
    const int pages = test::pdfInfo(form.pdfPath()).pages;
    QVERIFY(pages >= 2);

    QStringList images;
    const IoResult shown = form.pageImages(50, &images);
    QVERIFY2(shown.ok(), qPrintable(shown.reason));
    QCOMPARE(images.size(), pages);
    QCOMPARE(form.pageCount(), pages);
    const QImage second(images.at(1));
    QCOMPARE(second.size(), QSize(413, 585)); // A4 at 50 dots per inch
    const QString reference = m_env.path(u"wzor"_s);
    test::runProcess(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-png"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, u"-singlefile"_s,
                                     form.pdfPath(), reference});
    const double toReference = test::greyDifference(second, QImage(reference + u".png"_s));
    const double toFirst = test::greyDifference(second, QImage(images.at(0)));
    QVERIFY2(toReference < 6.0 && toFirst > 3 * toReference, qPrintable(u"%1 %2"_s.arg(toReference).arg(toFirst)));

    PrintSettings settings;
    settings.outputFile = m_env.path(u"wydruk.pdf"_s);
    settings.pages = u"2"_s;
    settings.copies = 2;
    settings.dpi = 100;
    const IoResult printed = form.print(settings);
    QVERIFY2(printed.ok(), qPrintable(printed.reason));
    const test::PdfInfo info = test::pdfInfo(settings.outputFile);
    QCOMPARE(info.pageSizes, QStringList(2, u"A4"_s));
    const QString paper = m_env.path(u"papier"_s);
    test::runProcess(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-png"_s, u"-f"_s, u"2"_s, u"-l"_s, u"2"_s, u"-singlefile"_s,
                                     settings.outputFile, paper});
    const double toPaper = test::greyDifference(second, QImage(paper + u".png"_s));
    QVERIFY2(toPaper < 6.0, qPrintable(QString::number(toPaper)));

    settings.pages = u"%1"_s.arg(pages + 1);
    const IoResult beyond = form.print(settings);
    QVERIFY(beyond.isEngineFailure());
    QVERIFY2(beyond.reason.contains(u"nie ma strony %1"_s.arg(pages + 1)), qPrintable(beyond.reason));

    PrintSettings unknownPrinter;
    unknownPrinter.printerName = u"Nie ma takiej drukarki"_s;
    const IoResult nowhere = form.print(unknownPrinter);
    QVERIFY(nowhere.isEngineFailure());
    QCOMPARE(nowhere.reason, u"Moduł drukowania nie wykonał zadania: nie ma drukarki Nie ma takiej drukarki"_s);
}

void TestPdfExport::engineFailures_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no engine program at all
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("message"); // what the user is told, or how it begins when it ends in "…"
    const QString timedOut = u"Przekroczono czas oczekiwania na moduł drukowania: przez …"_s;
    QTest::newRow("not installed") << QByteArray() << 10000
                                   << u"Nie można uruchomić modułu drukowania: nie znaleziono programu …"_s;
    QTest::newRow("its own reason") << QByteArray("echo 'terevin-render: brak czcionek' >&2; exit 1") << 10000
                                    << u"Moduł drukowania nie wykonał zadania: brak czcionek"_s;
    QTest::newRow("the browser engine refuses root")
        << QByteArray("echo '[1:1:0101/000000.000:ERROR:zygote_host_impl_linux.cc(90)] Running as root "
                      "without --no-sandbox is not supported. See https://crbug.com/638180.' >&2; exit 1")
        << 10000
        << u"Drukowanie i PDF nie działają z konta administratora (root). Uruchom program jako zwykły użytkownik."_s;
    QTest::newRow("silent") << QByteArray("exit 3") << 10000 << u"Moduł drukowania zakończył pracę z kodem 3."_s;
    // The browser engine's last log line is no reason.
    QTest::newRow("crashed") << QByteArray("echo '[2:2:0101/000000.000:INFO:content_main_runner_impl.cc(1)] "
                                           "Sandboxing disabled by user.' >&2; kill -SEGV $$")
                             << 10000 << u"Moduł drukowania uległ awarii."_s;
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << 500 << timedOut;
    QTest::newRow("stops after some progress")
        << QByteArray("read step; echo 'terevin-render: progress 10 wczytywanie strony'; exec sleep 30") << 500
        << timedOut;
    QTest::newRow("gives up itself") << QByteArray("read step; echo 'terevin-render: timeout 30'; read end") << 10000
                                     << u"Przekroczono czas oczekiwania na moduł drukowania: przez 30 s nie zrobił "
                                        u"postępu."_s;
    // The engine of a job answers a step done, and there is no PDF, or only the start of one.
    QTest::newRow("writes no PDF") << QByteArray("read step; echo 'terevin-render: done'; read end") << 10000
                                   << u"Moduł drukowania nie utworzył pliku PDF: …"_s;
    QTest::newRow("writes only the start of a PDF")
        << QByteArray(
               "read step; out=$(printf '%s' \"$step\" | sed 's/^\\[\"pdf\",\"[^\"]*\",\"\\([^\"]*\\)\".*/\\1/');"
               " printf '%%PDF-1.4\\n1 0 obj\\n' > \"$out\"; echo 'terevin-render: done'; read end")
        << 10000 << u"Moduł drukowania nie utworzył pliku PDF: plik PDF nie ma zakończenia (jest niepełny)"_s;
}

// Each failure is told as what it is: an engine that cannot start, one that gave up or was given
// up without progress, one that crashed; as root, what to do.
void TestPdfExport::engineFailures()
{
    QFETCH(QByteArray, script);
    QFETCH(int, timeoutMs);
    QFETCH(QString, message);
    const QString program = script.isEmpty() ? m_env.path(u"nie-ma/terevin-render"_s)
                                             : fakeEngine(m_env, QString::fromLatin1(QTest::currentDataTag()), script);
    PrintEngine engine(program, timeoutMs);
    QByteArray pdf;
    QElapsedTimer waited;
    waited.start();
    const IoResult made = PdfExport::render(m_document, templateFile(*exportedForm(Tab::Card)), engine, &pdf);
    QVERIFY(made.isEngineFailure());
    if (message.endsWith(u'…'))
        QVERIFY2(made.reason.startsWith(message.chopped(1)), qPrintable(made.reason));
    else
        QCOMPARE(made.reason, message);
    QVERIFY2(waited.elapsed() < 8000, "a failure keeps the user waiting");
}

// The preview gets the pictures of the pages in the pages' order, also past page 999.
void TestPdfExport::pagePicturesComeInTheirOrder()
{
    const QString dir = m_env.path(u"strony"_s);
    const QString program =
        fakeEngine(m_env, u"pages"_s,
                   "read step; dir=$(printf '%s' \"$step\" | sed 's/^\\[\"pages\",\"[^\"]*\",\"\\([^\"]*\\)\".*/\\1/');"
                   " mkdir -p \"$dir\"; for n in 1001 002 999 001 1000 100; do : > \"$dir/page-$n.png\"; done;"
                   " echo 'terevin-render: done'; read end");
    PrintEngine engine(program, 10000);
    QStringList images;
    QVERIFY(engine.pageImages(m_env.path(u"a.pdf"_s), dir, 96, &images).ok());
    QStringList names;
    for (const QString& image : std::as_const(images))
        names << QFileInfo(image).fileName();
    QCOMPARE(names, (QStringList{u"page-001.png"_s, u"page-002.png"_s, u"page-100.png"_s, u"page-999.png"_s,
                                 u"page-1000.png"_s, u"page-1001.png"_s}));
}

// A job that keeps reporting progress goes on for as long as it needs, many times the limit; the
// steps it reports reach the caller.
void TestPdfExport::progressKeepsALongJobGoing()
{
    const QString made = m_env.path(u"gotowy.pdf"_s);
    QVERIFY(writeFile(made, test::onePagePdf()));
    const QString program = fakeEngine(
        m_env, u"long-job"_s,
        "read step; out=$(printf '%s' \"$step\" | sed 's/^\\[\"pdf\",\"[^\"]*\",\"\\([^\"]*\\)\".*/\\1/');"
        " i=0; while [ $i -lt 12 ]; do echo \"terevin-render: progress $((i * 8)) układanie i drukowanie stron\";"
        " sleep 0.25; i=$((i + 1)); done; cp '" +
            made.toUtf8() + "' \"$out\"; echo 'terevin-render: done'; read end");
    PrintEngine engine(program, 500);
    JobProgress progress;
    QList<JobProgress::Step> seen;
    QTimer watch;
    QByteArray pdf;
    QElapsedTimer took;
    took.start();
    std::unique_ptr<QThread> job(QThread::create([&] {
        engine.setProgress(&progress);
        QVERIFY(PdfExport::render(m_document, templateFile(*exportedForm(Tab::Card)), engine, &pdf).ok());
    }));
    job->start();
    while (!job->wait(50)) {
        const JobProgress::Step step = progress.current();
        if (seen.isEmpty() || seen.last().percent != step.percent)
            seen << step;
    }
    QVERIFY2(took.elapsed() > 2500, "the job ended before it was long");
    QCOMPARE(pdf, test::onePagePdf());
    QVERIFY(seen.size() >= 5);
    QCOMPARE(seen.last().text, u"układanie i drukowanie stron"_s);
    QCOMPARE(seen.last().percent, 88);
}

// A job the user stops ends at once, however long the engine would have taken.
void TestPdfExport::cancelledJobEndsAtOnce()
{
    PrintEngine engine(fakeEngine(m_env, u"stopped"_s, "exec sleep 60"));
    JobProgress progress;
    engine.setProgress(&progress);
    QTimer::singleShot(300, [&] { progress.cancel(); });
    QElapsedTimer took;
    took.start();
    std::unique_ptr<QThread> job(QThread::create([&] {
        QByteArray pdf;
        const IoResult made = PdfExport::render(m_document, templateFile(*exportedForm(Tab::Card)), engine, &pdf);
        QVERIFY(made.isCancelled());
    }));
    job->start();
    while (!job->wait(20))
        QCoreApplication::processEvents();
    QVERIFY2(took.elapsed() < 3000, qPrintable(QString::number(took.elapsed())));
}

// A memo of 10^5 lines: the real engine, told to give up after 3 s without progress, works for
// several times that and makes every page, the memo's last line and the last page's number too.
void TestPdfExport::aLongMemoOutlastsTheLimit()
{
    Document document;
    document.clear();
    test::setValues(document, {u"object232"_s, u"#100000"_s});
    PrintEngine engine(builtEngine().program(), 3000);
    QByteArray pdf;
    QElapsedTimer took;
    took.start();
    const IoResult made = PdfExport::render(document, templateFile(*exportedForm(Tab::Card)), engine, &pdf,
                                            printedTitle(document, *exportedForm(Tab::Card)));
    QVERIFY2(made.ok(), qPrintable(made.reason));
    QVERIFY2(took.elapsed() > 3000, "the document is too short to outlast the limit");
    const QString path = m_env.path(u"dluga.pdf"_s);
    QVERIFY(writeFile(path, pdf));
    const int pages = test::pdfInfo(path).pages;
    QVERIFY(pages > 1000);
    const QString text = pdfText(path);
    QVERIFY(text.contains(u"wiersz 100000 notatki"_s));
    QVERIFY(text.contains(u"Strona %1 z %1"_s.arg(pages)));
}

// Neither an engine that fails nor an output that cannot be written touches the file there.
void TestPdfExport::failedWriteKeepsTheOldFile()
{
    const QString target = m_env.path(u"stary.pdf"_s);
    QVERIFY(writeFile(target, "poprzedni"));
    const QString templ = templateFile(*exportedForm(Tab::Card));
    PrintEngine missing(m_env.path(u"nie-ma/terevin-render"_s));
    const IoResult failed = PdfExport::write(m_document, templ, missing, target);
    QVERIFY(failed.isEngineFailure());
    QCOMPARE(test::fileContents(target), QByteArray("poprzedni"));

    PrintEngine engine = builtEngine();
    const IoResult unwritable = PdfExport::write(m_document, templ, engine, m_env.path(u"nie-ma-katalogu/x.pdf"_s));
    QVERIFY(unwritable.failed && !unwritable.isEngineFailure());
    QVERIFY(unwritable.reason.contains(u"x.pdf"_s));

    const IoResult noTemplate = PdfExport::write(m_document, m_env.path(u"bez-szablonu"_s), engine, target);
    QVERIFY(noTemplate.failed && !noTemplate.isEngineFailure());
    QVERIFY(noTemplate.reason.contains(u"bez-szablonu"_s));
    QCOMPARE(test::fileContents(target), QByteArray("poprzedni"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below; without
// it the program would not link.
TEREVIN_TEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"

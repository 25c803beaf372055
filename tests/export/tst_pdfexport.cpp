// The PDF of each form as the print engine makes it: A4 pages, as many as the browser prints,
// every value on paper, fonts embedded, field markup kept as text, nothing fetched from the
// network; the preview's pictures and the printing of those pages; the engine's failures.
#include "document/documentfile.h"
#include "export/formexport.h"
#include "export/pdfexport.h"
#include "platform/datapaths.h"
#include "support/pictures.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

QString templateFile(const ExportedForm& form)
{
    return QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/html/"_s + QString::fromUtf16(form.templateName);
}

PrintEngine builtEngine()
{
    return PrintEngine(DataPaths(QString(), QString::fromUtf8(TEREVIN_BIN_DIR), QString()).engineProgram());
}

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
    static const QRegularExpression word(u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""_s);
    const QRegularExpressionMatch match = word.match(boxes);
    return match.hasMatch() ? QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QPointF(-1, -1);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A stand-in for the engine: a shell script that behaves as told.
QString fakeEngine(const test::TestEnvironment& env, const QString& name, const QByteArray& script)
{
    const QString path = env.path(name);
    writeFile(path, "#!/bin/sh\n" + script + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestPdfExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formPdf_data();
    void formPdf();
    void nothingIsFetchedFromTheNetwork();
    void onlyThePagesOwnFilesAreLoaded();
    void previewPicturesAndPrinting();
    void engineFailures_data();
    void engineFailures();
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
    for (const QString& tool : {u"pdftotext"_s, u"pdffonts"_s, u"pdfinfo"_s, u"pdftoppm"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
    m_document.clear();
    QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), m_document).ok());
}

void TestPdfExport::formPdf_data()
{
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
    const IoResult made = PdfExport::write(m_document, templateFile(form), engine, pdf);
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
    QVERIFY(writeFile(dir + u"/obok.css"_s, "p.a::after { content: \"OBOKSTRONY\"; }\n"));
    QVERIFY(writeFile(m_env.path(u"poza.css"_s), "p.b::after { content: \"POZAKATALOGIEM\"; }\n"));
    QVERIFY(writeFile(dir + u"/strona.htm"_s, "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                              "<link rel=\"stylesheet\" href=\"obok.css\">"
                                              "<link rel=\"stylesheet\" href=\"../poza.css\">"
                                              "</head><body><p class=\"a\">A</p><p class=\"b\">B</p></body></html>"));
    const QString pdf = m_env.path(u"strona.pdf"_s);
    const test::ProcessRun run =
        test::runProcess(builtEngine().program(), {u"pdf"_s, dir + u"/strona.htm"_s, pdf}, 60000);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString text = pdfText(pdf);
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
    QCOMPARE(nowhere.reason, u"nie ma drukarki Nie ma takiej drukarki"_s);
}

void TestPdfExport::engineFailures_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no engine program at all
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not installed") << QByteArray() << 10000 << u"nie znaleziono programu"_s;
    QTest::newRow("its own reason") << QByteArray("echo 'terevin-render: brak czcionek' >&2; exit 1") << 10000
                                    << u"brak czcionek"_s;
    QTest::newRow("the browser engine's log")
        << QByteArray("echo '[1:1:0101/000000.000:ERROR:zygote_host_impl_linux.cc(90)] Running as root "
                      "without --no-sandbox is not supported.' >&2; exit 1")
        << 10000 << u"Running as root without --no-sandbox is not supported."_s;
    QTest::newRow("silent") << QByteArray("exit 3") << 10000 << u"zakończył pracę z kodem 3"_s;
    QTest::newRow("crashed") << QByteArray("kill -SEGV $$") << 10000 << u"uległ awarii"_s;
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << 500 << u"nie skończył pracy w ciągu 0 s"_s;
    // The engine of a job answers a step done, and there is no PDF.
    QTest::newRow("writes no PDF") << QByteArray("read step; echo 'terevin-render: done'; read end") << 10000
                                   << u"nie utworzył pliku PDF"_s;
}

void TestPdfExport::engineFailures()
{
    QFETCH(QByteArray, script);
    QFETCH(int, timeoutMs);
    QFETCH(QString, reason);
    const QString program = script.isEmpty() ? m_env.path(u"nie-ma/terevin-render"_s)
                                             : fakeEngine(m_env, QString::fromLatin1(QTest::currentDataTag()), script);
    PrintEngine engine(program, timeoutMs);
    QByteArray pdf;
    const IoResult made = PdfExport::render(m_document, templateFile(*exportedForm(Tab::Card)), engine, &pdf);
    QVERIFY(made.isEngineFailure());
    QVERIFY2(made.reason.contains(reason), qPrintable(made.reason));
    QVERIFY(PrintEngine::failureMessage(made.reason).startsWith(u"Nie można uruchomić modułu drukowania: "_s));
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

TEREVIN_TEST_MAIN(TestPdfExport)
#include "tst_pdfexport.moc"

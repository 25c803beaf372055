// The three printed forms as a browser prints them: each template filled from a fully
// filled document, printed to PDF by headless Chromium, its text read back with pdftotext.
// With TEREVIN_SCREENSHOTS naming a directory, every printed page is also rendered to PNG.
#include "document/documentfile.h"
#include "export/formexport.h"
#include "support/printing.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

QString dataFile(const QString& relative)
{
    return QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/"_s + relative;
}

struct Form {
    Tab tab;
    const char* template_;
};

} // namespace

class TestPrintedForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFieldHasItsPlaceInTheTemplate_data();
    void everyFieldHasItsPlaceInTheTemplate();
    void printedForm_data();
    void printedForm();

private:
    QString m_browser;
    Document m_document;
    test::TestEnvironment m_env;
};

void TestPrintedForms::initTestCase()
{
    m_browser = QStandardPaths::findExecutable(u"chromium"_s);
    QVERIFY2(!m_browser.isEmpty(), "chromium is not installed (./test.sh installs it)");
    QVERIFY(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty());
    m_document.clear();
    QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), m_document).ok());
}

void TestPrintedForms::everyFieldHasItsPlaceInTheTemplate_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("karta wypadku") << int(Tab::Card);
    QTest::newRow("protokol") << int(Tab::Protocol);
    QTest::newRow("Z-KW") << int(Tab::Statistical);
}

// Each field of a form is printed by its template: by a placeholder of its number, or, for
// the card's five address parts, by the composed address 0224.
void TestPrintedForms::everyFieldHasItsPlaceInTheTemplate()
{
    QFETCH(int, tab);
    const ExportedForm* form = exportedForm(Tab(tab));
    const QByteArray templ = test::fileContents(dataFile(u"html/"_s + QString::fromUtf16(form->templateName)));
    QVERIFY(!templ.isEmpty());
    for (int index : m_document.catalog().fieldsOf(Tab(tab))) {
        const FieldInfo& f = m_document.info(index);
        if (f.number >= 911 && f.number <= 915) {
            QVERIFY(templ.contains("$0224"));
            continue;
        }
        const QRegularExpression placeholder(u"\\$\\d%1"_s.arg(f.number, 3, 10, QChar(u'0')));
        QVERIFY2(QString::fromUtf8(templ).contains(placeholder), qPrintable(f.name));
    }
}

void TestPrintedForms::printedForm_data()
{
    everyFieldHasItsPlaceInTheTemplate_data();
}

void TestPrintedForms::printedForm()
{
    QFETCH(int, tab);
    const ExportedForm* form = exportedForm(Tab(tab));
    const QString name = QString::fromUtf16(form->commandLineName);
    const QString html = m_env.path(name + u".htm"_s);
    const QString pdf = m_env.path(name + u".pdf"_s);
    const auto written =
        FormExport::write(m_document, dataFile(u"html/"_s + QString::fromUtf16(form->templateName)), html);
    QVERIFY2(written.ok, qPrintable(written.reason));
    const QString page = QString::fromUtf8(test::fileContents(html));
    QVERIFY(!page.contains(QRegularExpression(u"\\$\\d"_s))); // every placeholder resolved

    QVERIFY2(test::printWithBrowser(m_browser, html, pdf, m_env.path(u"profile-"_s + name)),
             "Chromium printed nothing");
    const QString text = test::runProcess(u"pdftotext"_s, {pdf, u"-"_s}).out;

    // Every filled value of the form is on paper.
    const QStringList missing = test::valuesMissingFrom(text, m_document, Tab(tab));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));

    // The browser shows field markup as text and runs no script from a field.
    const QString dom = test::runProcess(m_browser, test::browserFlags(m_env.path(u"dom-"_s + name))
                                                        << u"--dump-dom"_s << QUrl::fromLocalFile(html).toString())
                            .out;
    QVERIFY(!dom.isEmpty());
    QVERIFY(!dom.contains(u"<script"_s, Qt::CaseInsensitive));
    QVERIFY(dom.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s));
    QVERIFY(text.contains(u"<script>alert(1)</script>"_s));

    // The wordings that were not chosen are the ones struck through.
    QStringList struck;
    const QRegularExpression strike(u"<s>(.*?)</s>"_s, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = strike.globalMatch(dom); it.hasNext();)
        struck << it.next().captured(1).trimmed();
    struck.sort();
    QStringList expected;
    if (Tab(tab) == Tab::Card)
        expected = {u"jest"_s};
    if (Tab(tab) == Tab::Protocol)
        expected = {u"JEST"_s,       u"Poszkodowanego"_s,       u"ciężki"_s,
                    u"doręczenia"_s, u"wypadkiem przy pracy"_s, u"zbiorowy"_s};
    QCOMPARE(struck, expected);

    const QString shots = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        test::runProcess(u"pdftoppm"_s, {u"-r"_s, u"70"_s, u"-png"_s, pdf, shots + u"/print-"_s + name});
    }
}

QTEST_GUILESS_MAIN(TestPrintedForms)
#include "tst_printedforms.moc"

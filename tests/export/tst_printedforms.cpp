// The three printed forms as a browser prints them: each template filled from a fully
// filled document, printed to PDF by headless Chromium, its text read back with pdftotext.
// With TEREVIN_SCREENSHOTS naming a directory, every printed page is also rendered to PNG.
#include "aids/causescomposer.h"
#include "aids/circumstancescomposer.h"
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

// The templates are read from the source tree, whose path the build supplies as a macro, so the
// tests check the files as they stand there.
QString dataFile(const QString& relative)
{
    return QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/"_s + relative;
}

} // namespace

// The sample document is loaded once, in initTestCase(), which Qt Test runs before the data
// functions; printedForm_data() relies on that when it builds expected sentences from the sample's
// values. The tests only read the shared document, and the one that needs other contents fills its
// own.
class TestPrintedForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFieldHasItsPlaceInTheTemplate_data();
    void everyFieldHasItsPlaceInTheTemplate();
    void printedForm_data();
    void printedForm();
    void worksheetWordingOnThePrintedProtocol();

private:
    // Full path of the Chromium program, used both for printing and for dumping the page's DOM.
    QString m_browser;
    Document m_document;
    // Gives the paths for the pages, PDFs and browser profiles the tests write.
    test::TestEnvironment m_env;
};

void TestPrintedForms::initTestCase()
{
    // A failure in this function makes Qt Test skip the remaining tests, so a missing program is
    // reported once, here.
    m_browser = QStandardPaths::findExecutable(u"chromium"_s);
    QVERIFY2(!m_browser.isEmpty(), "chromium is not installed (./test.sh installs it)");
    QVERIFY(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty());
    m_document.clear();
    QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), m_document).ok());
}

void TestPrintedForms::everyFieldHasItsPlaceInTheTemplate_data()
{
    // The tab travels through the test table as an int and is cast back to Tab where it is used.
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
    // Checked first, since an empty template would otherwise show up as a missing placeholder for
    // one field after another.
    QVERIFY(!templ.isEmpty());
    for (int index : m_document.catalog().fieldsOf(Tab(tab))) {
        const FieldInfo& f = m_document.info(index);
        // Numbers 911 to 915 have no placeholder of their own to look for; the composed address
        // has to be there in their place.
        if (f.number >= 911 && f.number <= 915) {
            QVERIFY(templ.contains("$0224"));
            continue;
        }
        // A placeholder is a dollar sign, one digit of any value and the field number padded to
        // three digits: field 36 gives the pattern \$\d036, which finds $0036 as well as $1036.
        const QRegularExpression placeholder(u"\\$\\d%1"_s.arg(f.number, 3, 10, QChar(u'0')));
        const bool placed = QString::fromUtf8(templ).contains(placeholder);
        // Exactly one of the two must hold. A field without a placeholder has to be listed as
        // printed through others, and a listed field must not have a placeholder as well, so
        // adding or removing one in a template means updating that list.
        QVERIFY2(placed != test::printedThroughOtherFields(f.number), qPrintable(f.name));
    }
}

// What each form prints besides the fields (its notices, footnotes and fixed captions) and
// what it no longer prints.
void TestPrintedForms::printedForm_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("onPaper");
    QTest::addColumn<QStringList>("notOnPaper");
    // Phrases that must be absent from all three forms. The first differs from the wanted footnote
    // only in its mark: "2) Niepotrzebne skreślić." belongs on the card, the same words after an
    // asterisk do not.
    const QStringList gone = {
        u"* Niepotrzebne skreślić."_s, u"toższamość"_s, u"miescowości"_s, u"w skutek"_s, u"Dodaktowe"_s,
        u"ustalenia i okoliczności"_s};
    // The value of object222 is placed between the captions PESEL and NIP, so the row checks where
    // the number is printed and not merely that it appears. Footnote marks such as 1) are part of
    // the expected text because pdftotext gives them as ordinary characters.
    QTest::newRow("karta wypadku")
        << int(Tab::Card)
        << QStringList{u"I. DANE IDENTYFIKACYJNE PŁATNIKA SKŁADEK 1)"_s,
                       u"PESEL "_s + m_document.text(u"object222") + u" NIP"_s,
                       u"nie jest 2) wypadkiem przy pracy"_s,
                       u"Kartę wypadku sporządzono 3) w dniu"_s,
                       u"1) Nie wypełniają podmioty niebędące płatnikami składek na ubezpieczenie wypadkowe."_s,
                       u"2) Niepotrzebne skreślić."_s,
                       u"3) Kartę sporządza się w 3 egzemplarzach: pierwszy egzemplarz otrzymuje poszkodowany, "
                       u"drugi egzemplarz pozostaje u podmiotu ustalającego okoliczności wypadku, trzeci egzemplarz "
                       u"przekazywany jest do Zakładu Ubezpieczeń Społecznych (jeżeli zdarzenie uznano za wypadek "
                       u"przy pracy)."_s}
        << gone;
    // The court from object517 has to appear inside the sentence of the notice, and the separate
    // caption "Sąd pracy w:" must not appear at all. A footnote mark and its footnote are separate
    // entries, so losing either one fails the row.
    QTest::newRow("protokol")
        << int(Tab::Protocol)
        << QStringList{u"ustalenia okoliczności i przyczyn wypadku przy pracy"_s,
                       u"NIP 1)"_s,
                       u"REGON 1)"_s,
                       u"PESEL 2)"_s,
                       u"(kod zawodu) 3)"_s,
                       u"Ustalono następujące okoliczności wypadku: 4)"_s,
                       u"ochrony życia i zdrowia 5) (wskazać dowody)"_s,
                       u"umyślnie lub wskutek rażącego niedbalstwa"_s,
                       u"Stwierdza się, że wypadek:"_s,
                       u"POUCZENIE: Przed zatwierdzeniem protokołu zespół powypadkowy zapoznaje z treścią protokołu"_s,
                       u"może wystąpić do sądu rejonowego — sądu pracy w "_s + m_document.text(u"object517") +
                           u" z powództwem o ustalenie i sprostowanie protokołu na podstawie art. 189 Kodeksu "
                           u"postępowania cywilnego."_s,
                       u"Roszczenia ze stosunku pracy są wolne od opłat sądowych."_s,
                       u"1) Jeżeli nie został nadany NIP lub REGON, podać PESEL lub numer dowodu osobistego albo "
                       u"innego dokumentu potwierdzającego tożsamość pracodawcy."_s,
                       u"2) Jeżeli nie został nadany numer PESEL lub NIP, podać numer dowodu osobistego albo innego "
                       u"dokumentu potwierdzającego tożsamość poszkodowanego."_s,
                       u"3) Podać pełny kod zawodu (specjalności), tj. sześciocyfrowy symbol zgodny z obowiązującą "
                       u"klasyfikacją zawodów i specjalności."_s,
                       u"4) Jeżeli zabraknie miejsca na druku, należy go uzupełnić kolejną stroną podpisaną przez "
                       u"członków zespołu powypadkowego."_s,
                       u"5) Przez inne przepisy dotyczące ochrony życia i zdrowia rozumie się np. przepisy o ochronie "
                       u"przeciwpożarowej, o dozorze technicznym, przepisy prawa geologicznego i górniczego, "
                       u"budowlanego, o ruchu drogowym."_s,
                       u"6) Niepotrzebne skreślić."_s}
        << gone + QStringList{u"Sąd pracy w:"_s};
    // The accident date is kept in three fields; the form prints it twice, once as a line of year,
    // month and day and once inside the sentence about the accident's effects, and both are
    // expected with the sample's values.
    const QString year = m_document.text(u"object038");
    const QString month = m_document.text(u"object037");
    const QString day = m_document.text(u"object036");
    // The value of object016 must not appear anywhere on this form. The sample has to keep that
    // field filled, because an empty string counts as contained in any text and would fail the
    // row.
    QTest::newRow("Z-KW")
        << int(Tab::Statistical)
        << QStringList{u"Pieczątka pracodawcy"_s,
                       u"Lp. Rodzaj informacji Kod lub liczba Opis"_s,
                       u"Uwaga: Odpowiadając na pytania: 01, 11, 28, należy zakreślić obwódką kod oraz odpowiadającą "
                       u"mu odpowiedź słowną, np. 2 – kobieta. Odpowiadając na pytania: 02, 06, 07, 10, 12, 13, 14, "
                       u"16, 17, 29, należy wpisać w kolumnie „kod lub liczba” odpowiednią liczbę. Odpowiadając na "
                       u"pytania: 03, 04, 05, 08, 09, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, należy – posługując się "
                       u"właściwymi klasyfikacjami – wpisać w kolumnie „kod lub liczba” odpowiedni kod lub kody, a w "
                       u"kolumnie „opis” – określenie zgodne z opisem zawartym w klasyfikacji lub własne określenie "
                       u"danego faktu."_s,
                       u"Dodatkowe dane o jednostce"_s,
                       u"Data wypadku: rok, miesiąc (cyframi arabskimi), dzień"_s,
                       year + u" rok "_s + month + u" miesiąc "_s + day + u" dzień"_s,
                       u"Rzeczywiste skutki wypadku zaistniałego w roku "_s + year + u" miesiącu "_s + month +
                           u" dniu "_s + day + u" (zgodnie z pozycją 16 Statystycznej Karty Wypadku)"_s}
        << gone + QStringList{m_document.text(u"object016")};
}

void TestPrintedForms::printedForm()
{
    QFETCH(int, tab);
    QFETCH(QStringList, onPaper);
    QFETCH(QStringList, notOnPaper);
    const ExportedForm* form = exportedForm(Tab(tab));
    // The name goes into the page, the PDF, the browser profiles and the screenshots, which keeps
    // the files of one form apart from those of the next.
    const QString name = QString::fromUtf16(form->commandLineName);
    const QString html = m_env.path(name + u".htm"_s);
    const QString pdf = m_env.path(name + u".pdf"_s);
    const auto written =
        FormExport::write(m_document, dataFile(u"html/"_s + QString::fromUtf16(form->templateName)), html);
    QVERIFY2(written.ok(), qPrintable(written.reason));
    const QString page = QString::fromUtf8(test::fileContents(html));
    QVERIFY(!page.contains(QRegularExpression(u"\\$\\d"_s))); // every placeholder resolved

    QVERIFY2(test::printWithBrowser(m_browser, html, pdf, m_env.path(u"profile-"_s + name)),
             "Chromium printed nothing");
    // Without options pdftotext arranges the text by its place on the page, and the dash sends it
    // to standard output. This version serves the checks on values, whole lines and counts; the
    // sentences are looked for in the raw order further down.
    const QString text = test::runProcess(u"pdftotext"_s, {pdf, u"-"_s}).out;

    // Every filled value of the form is on paper.
    const QStringList missing = test::valuesMissingFrom(text, m_document, Tab(tab));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));

    // The form's own notices and footnotes, and none of what it no longer prints; read in the
    // order the browser wrote them, so that a value inside a sentence stays in its place.
    const QString inOrder = test::runProcess(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}).out.simplified();
    // The notice and the page text go through the same squeezed(), so the two are compared in one
    // form. The phrases that must be absent are searched in the simplified text instead, where a
    // run of spaces or line breaks is one space, so they have to be written with single spaces.
    for (const QString& notice : onPaper)
        QVERIFY2(test::squeezed(inOrder).contains(test::squeezed(notice)), qPrintable(notice));
    for (const QString& gone : notOnPaper)
        QVERIFY2(!inOrder.contains(gone), qPrintable(gone));
    // The list's contains() compares whole lines, so the wording may still appear inside its
    // sentence and fails only when it fills a line alone.
    if (Tab(tab) == Tab::Card) // the intoxication choice is no line of its own above its sentence
        QVERIFY(!text.split(u'\n').contains(m_document.text(u"object236")));
    if (Tab(tab) == Tab::Protocol) // both members of the team sign legibly
        QCOMPARE(text.count(u"czytelny podpis"_s), 2);
    if (Tab(tab) == Tab::Statistical) // beside each footer's filler and under each signature
        QCOMPARE(text.count(u"Miejscowość i data"_s), 4);

    // Every page is A4, with nothing at or past the paper's edge.
    const QString problems = test::pageFitProblems(pdf);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));

    // The browser shows field markup as text and runs no script from a field.
    const QString dom = test::runProcess(m_browser, test::browserFlags(m_env.path(u"dom-"_s + name))
                                                        << u"--dump-dom"_s << QUrl::fromLocalFile(html).toString())
                            .out;
    // An empty dump would satisfy the next check simply by having nothing in it.
    QVERIFY(!dom.isEmpty());
    // This covers the template too: a script element of its own, in upper or lower case, would
    // fail here.
    QVERIFY(!dom.contains(u"<script"_s, Qt::CaseInsensitive));
    // Each of the three forms has to print a sample field holding this markup. In the dumped DOM
    // it must still be escaped, which shows that the browser took it for text, and on paper it
    // reads as it was typed.
    QVERIFY(dom.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s));
    QVERIFY(text.contains(u"<script>alert(1)</script>"_s));

    // The wordings that were not chosen are the ones struck through.
    QStringList struck;
    // The shortest match keeps two struck wordings on one line apart, and the dot also matches
    // line breaks, so a wording may run over several lines. Only a bare <s> tag is recognised; one
    // with attributes would be missed.
    const QRegularExpression strike(u"<s>(.*?)</s>"_s, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = strike.globalMatch(dom); it.hasNext();)
        struck << it.next().captured(1).trimmed();
    // The matches come in page order, while the expected lists are written in sorted order.
    struck.sort();
    // Stays empty for the statistical card, where nothing may be struck through. On the card only
    // "jest" is struck, which leaves "nie jest" standing, as the sample chooses.
    QStringList expected;
    if (Tab(tab) == Tab::Card)
        expected = {u"jest"_s};
    // The order is that of QString's comparison, with capitals before small letters: JEST and
    // Poszkodowanego precede ciężki. A new entry has to be put in its sorted place, and a wording
    // struck twice has to be listed twice.
    if (Tab(tab) == Tab::Protocol)
        expected = {u"JEST"_s,       u"Poszkodowanego"_s,       u"ciężki"_s,
                    u"doręczenia"_s, u"wypadkiem przy pracy"_s, u"zbiorowy"_s};
    QCOMPARE(struck, expected);

    // Reached only when the checks above have passed, since a failed one returns from the
    // function; a failing form therefore leaves no pictures.
    const QString shots = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // Renders at 70 dots per inch; the last argument is only the start of the file names, to
        // which pdftoppm adds the page number and extension.
        test::runProcess(u"pdftoppm"_s, {u"-r"_s, u"70"_s, u"-png"_s, pdf, shots + u"/print-"_s + name});
    }
}

// The worksheets' fixed texts reach the protocol through the composers, so they are printed as
// they are spelled: the causes' "niewyłączenie", the scaffold questions' "odsunięcia", and a
// direct cause typed with its own full stop ends its sentence with one.
void TestPrintedForms::worksheetWordingOnThePrintedProtocol()
{
    // A document of its own, so that the shared sample keeps its contents for the other tests.
    Document document;
    document.setText(u"o079", u"Upadek z wysokości."_s);
    // Items count from 0, as the loop below does, so 3 ticks the fourth item of each list.
    document.setChecked(document.indexOf(u"o085"), 3, true);
    document.setChecked(document.indexOf(u"o088"), 3, true);
    // The bound comes from the catalogue's list of items, so a question added to o042 is ticked
    // too without changing the test.
    for (int question = 0; question < document.info(document.indexOf(u"o042")).items.size(); ++question)
        document.setChecked(document.indexOf(u"o042"), question, true);
    // The composers read the answers from the document, so they run after everything above has
    // been filled in; their results then go into the protocol fields that the template prints.
    document.setText(u"object450", aids::composeCauses(document).text);
    // Only the third of the four flags is set, and the scaffold question expected below has to
    // come out of this call.
    document.setText(u"object440", aids::composeCircumstances(document, {false, false, true, false}));

    const ExportedForm* form = exportedForm(Tab::Protocol);
    const QString html = m_env.path(u"worksheets.htm"_s);
    const QString pdf = m_env.path(u"worksheets.pdf"_s);
    const auto written =
        FormExport::write(document, dataFile(u"html/"_s + QString::fromUtf16(form->templateName)), html);
    QVERIFY2(written.ok(), qPrintable(written.reason));
    QVERIFY2(test::printWithBrowser(m_browser, html, pdf, m_env.path(u"profile-worksheets"_s)),
             "Chromium printed nothing");
    // Squeezed once here; the expected wordings below get the same treatment one by one.
    const QString text = test::squeezed(test::runProcess(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}).out.simplified());
    // The first wording runs on into the next sentence, so it matches only if a single full stop
    // stands between "wysokości" and "Stwierdzono".
    for (const QString& wording :
         {u"Stwierdzono, że bezpośrednią przyczyną wypadku jest Upadek z wysokości. Stwierdzono następujące"_s,
          u"(np. odpadów, opakowań, resztek substancji, niewyłączenie zasilania itp.)."_s,
          u"(np. niewyłączenie maszyny, niewyłączenie napięcia)."_s,
          u"Czy rusztowanie jest wyposażone w poręcze wewnętrzne? (w przypadku odsunięcia rusztowania na odległość "
          u"większą niż 0,2m od ściany budynku)"_s})
        QVERIFY2(text.contains(test::squeezed(wording)), qPrintable(wording));
    // None of these is part of the correct spelling: "niewyłączenie" does not contain
    // "niewyłącznie", and "odsunięcia" differs from "odsunięciu" in its last letter. The third
    // catches a full stop added after the one that was typed.
    for (const QString& misspelled : {u"niewyłącznie"_s, u"odsunięciu"_s, u"wysokości.."_s})
        QVERIFY2(!text.contains(misspelled), qPrintable(misspelled));
}

// No GUI application is needed, since the browser and the PDF tools run as separate processes.
QTEST_GUILESS_MAIN(TestPrintedForms)
#include "tst_printedforms.moc"

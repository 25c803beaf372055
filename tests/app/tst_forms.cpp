// What the page builder guarantees for the three forms: each catalog field once, on its page,
// with its start state; captions on the screen as the forms word them; Tab in page order.
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"
#include "app/pages/wordrun.h"
#include "support/guifixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using test::focusTarget;

namespace {

// A text on a page: a label, or a word of a sentence, and where it stands in its parent.
struct Piece {
    // For a word of a sentence this is the whole WordRun, so several pieces can point to one
    // widget.
    QWidget* widget;
    QString text;
    // Stands in the coordinates of the widget's parent. sentenceOfItemIII4 compares it directly
    // with the geometry of fields, which only works for widgets that share that parent.
    QRect geometry;
};

// The texts of the page in the order the layout made them; the labels kept hidden for screen
// readers are none.
QList<Piece> piecesOf(QWidget* page)
{
    QList<Piece> pieces;
    // findChildren goes down through nested containers, so captions inside a box on the page are
    // found too.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Asks isHidden() and not isVisible(): a label on a tab that is not in front is not
        // visible, yet it is not hidden either. So a page can be read without being brought
        // forward.
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->isHidden()) {
            pieces << Piece{label, label->text(), label->geometry()};
        } else if (auto* run = dynamic_cast<WordRun*>(w)) {
            // A run gives one piece per word. A sentence of several words set as a run therefore
            // has no single piece holding it, and is found by joining the words again, as wordsOf
            // does.
            for (qsizetype i = 0; i < run->wordCount(); ++i)
                pieces << Piece{run, run->words().at(i), run->wordGeometry(i)};
        }
    }
    return pieces;
}

// The match is exact, down to spaces and punctuation. The result is a list so that a caller can
// ask for exactly one caption, as startStates does, or just for one at least.
QList<QWidget*> labelsWithText(QWidget* page, const QString& text)
{
    QList<QWidget*> found;
    for (const Piece& piece : piecesOf(page)) {
        if (piece.text == text)
            found << piece.widget;
    }
    return found;
}

// Fields standing between the words leave no trace in the result: with a field between "pkt" and
// "ustawy" it still reads "pkt ustawy". The single space is put in by the join, so a text that
// ends in a space of its own is followed by two.
QString wordsOf(QWidget* page)
{
    QStringList words;
    for (const Piece& piece : piecesOf(page))
        words << piece.text;
    return words.join(u' ');
}

} // namespace

// All test functions share one window, and Qt Test runs them in the order they are declared. What
// one leaves in the Document, the focus or the active tab is what the next one finds, so a test
// either restores the start state or changes fields that no later test reads.
class TestForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Has to stay first: it expects pages that have not been laid out yet, and a test that
    // activates their tabs before it would break that.
    void hiddenPagesAreLaidOutWhenFirstShown();
    void everyFieldOnceOnItsPage_data();
    void everyFieldOnceOnItsPage();
    void startStates();
    void combosBuildTheirListWhenOpened();
    void tabFollowsThePage_data();
    void tabFollowsThePage();
    void captionsOnTheScreen_data();
    void captionsOnTheScreen();
    void sentenceOfItemIII4();
    void importButtons();
    void dateEditRefusesAnEleventhCharacter();
    void typedCodeStaysAsTyped();
    void formsFitBesideTheHintPanel();

private:
    // Owned by this class: made in initTestCase and deleted in cleanupTestCase. The null start
    // value keeps the delete harmless if the fixture was never made.
    test::GuiFixture* m_gui = nullptr;
};

void TestForms::initTestCase()
{
    m_gui = new test::GuiFixture;
    m_gui->start();
    // Notices would otherwise come up beside the form as soon as a test touches a field.
    m_gui->silenceMessages();
}

void TestForms::cleanupTestCase()
{
    delete m_gui;
}

// Every field exists by name from the start; a page that was never shown has no layout yet, and
// gets it, with its fields placed and shown, when it is first chosen.
void TestForms::hiddenPagesAreLaidOutWhenFirstShown()
{
    MainWindow& w = m_gui->window();
    const Document& doc = m_gui->document();
    // The search starts at the window, not at a page, because the fields must exist before their
    // pages have a layout.
    for (int i = 0; i < doc.fieldCount(); ++i)
        QVERIFY2(w.findChild<QWidget*>(doc.info(i).name), qPrintable(doc.info(i).name));
    QVERIFY(m_gui->pages().isLaidOut(Tab::Card));
    for (Tab tab : {Tab::Protocol, Tab::Statistical, Tab::Circumstances, Tab::Causes})
        QVERIFY2(!m_gui->pages().isLaidOut(tab), qPrintable(FormPages::caption(tab)));

    m_gui->setActiveTab(Tab::Protocol);
    QVERIFY(m_gui->pages().isLaidOut(Tab::Protocol));
    QVERIFY(!m_gui->pages().isLaidOut(Tab::Statistical));
    QWidget* first = m_gui->field(doc.info(doc.catalog().fieldsOf(Tab::Protocol).front()).name);
    // Waits in the event loop, since showing the page and placing its fields need not be finished
    // when setActiveTab returns.
    QTRY_VERIFY(first->isVisible());
    QVERIFY(first->width() > 0 && first->height() > 0);
    // A widget that no layout has placed sits at the origin of its parent, so an x above zero in
    // the sheet's coordinates shows that the field was really put somewhere.
    QVERIFY(first->mapTo(m_gui->pages().tabSheet(Tab::Protocol), QPoint()).x() > 0);
    // Back to the tab that was in front after the start, for the tests that follow.
    m_gui->setActiveTab(Tab::Card);
}

// tabFollowsThePage_data calls this too, so a row added here runs in both tests. The two
// worksheets are not among the rows.
void TestForms::everyFieldOnceOnItsPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("card") << int(Tab::Card);
    QTest::newRow("protocol") << int(Tab::Protocol);
    QTest::newRow("statistical") << int(Tab::Statistical);
}

void TestForms::everyFieldOnceOnItsPage()
{
    QFETCH(int, tab);
    MainWindow& w = m_gui->window();
    QWidget* page = m_gui->pages().tabSheet(Tab(tab));
    const Document& doc = m_gui->document();
    for (int index : doc.catalog().fieldsOf(Tab(tab))) {
        const QString name = doc.info(index).name;
        // The two counts work together: one hit on the page and one in the whole window mean that
        // the only widget of this name is the one on this page. The second count alone would miss
        // a field on the wrong page, the first alone a duplicate on another page.
        QCOMPARE(page->findChildren<QWidget*>(name).size(), 1);
        QCOMPARE(w.findChildren<QWidget*>(name, Qt::FindChildrenRecursively).size(), 1);
    }
}

void TestForms::startStates()
{
    MainWindow& w = m_gui->window();
    QWidget* card = m_gui->pages().tabSheet(Tab::Card);
    QWidget* statistical = m_gui->pages().tabSheet(Tab::Statistical);
    QVERIFY(!m_gui->field(u"object330"_s)->isEnabled());
    for (const QString& name :
         {u"object051"_s, u"object151"_s, u"object052"_s, u"object152"_s, u"object053"_s, u"object153"_s})
        QVERIFY2(!m_gui->field(name)->isEnabled(), qPrintable(name));
    for (const QString& caption : {u"X1. Miejscowość (gmina), na terenie której znajduje się jednostka"_s,
                                   u"X2. Rodzaj działalności wg PKD"_s, u"X3. Forma własności"_s}) {
        const auto labels = labelsWithText(statistical, caption);
        QCOMPARE(labels.size(), 1);
        // The caption is greyed as well as its field, so the label itself has to be disabled.
        QVERIFY2(!labels.first()->isEnabled(), qPrintable(caption));
    }
    for (const QString& name : {u"object027"_s, u"object030"_s, u"object031"_s, u"object032"_s, u"object033"_s,
                                u"object034"_s, u"object035"_s})
        QCOMPARE(static_cast<QComboBox*>(m_gui->field(name))->currentText(), u"-"_s);
    for (const QString& name : {u"object036"_s, u"object037"_s, u"object038"_s})
        QVERIFY(m_gui->field(name)->isHidden());
    QVERIFY(w.findChild<QWidget*>(u"Memo2"_s)->isHidden());
    QVERIFY(card->isAncestorOf(w.findChild<QWidget*>(u"object245"_s)));
    // The last line of the statistical card.
    auto* last = w.findChild<QLabel*>(u"Label164"_s);
    QCOMPARE(last->text(), u"W tym miejscu po wydrukowaniu powinien znaleźć się podpis i pieczątka pracodawcy"_s);
    // Only labels are compared, by their top edges mapped into the sheet, because they have
    // different parents. isVisibleTo() tells whether a label would show if the page did, so the
    // check works with another tab in front. A label level with the last one passes.
    for (QWidget* child : statistical->findChildren<QWidget*>()) {
        if (child->isVisibleTo(statistical) && child != last && !last->isAncestorOf(child) &&
            !child->isAncestorOf(last) && child->parentWidget() != m_gui->pages().scrollBox(Tab::Statistical) &&
            qobject_cast<QLabel*>(child))
            QVERIFY(child->mapTo(statistical, QPoint()).y() <= last->mapTo(statistical, QPoint()).y());
    }
}

// No combo completes what is typed, and none builds its list before it is first opened; opened,
// the list holds every item and a chosen one goes into the Document.
void TestForms::combosBuildTheirListWhenOpened()
{
    const Document& doc = m_gui->document();
    int combos = 0;
    for (int i = 0; i < doc.fieldCount(); ++i) {
        // The kind is checked first, because the static_cast below has no check of its own.
        if (doc.info(i).kind() != FieldKind::Combo)
            continue;
        auto* combo = static_cast<QComboBox*>(m_gui->field(doc.info(i).name));
        QVERIFY2(!combo->completer(), qPrintable(doc.info(i).name));
        // Has to run before anything opens a combo or calls view(): QComboBox makes its list on
        // the first such call, so even asking for the view would create what is looked for here.
        QVERIFY2(combo->findChildren<QAbstractItemView*>().isEmpty(), qPrintable(doc.info(i).name));
        ++combos;
    }
    // Keeps the loop from passing without having looked at a single combo. The number changes with
    // the catalog: a combo added there has to be counted here.
    QCOMPARE(combos, 38);

    m_gui->setActiveTab(Tab::Card);
    auto* combo = static_cast<QComboBox*>(m_gui->field(u"object008"_s));
    m_gui->pages().scrollBox(Tab::Card)->ensureWidgetVisible(combo);
    combo->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(combo->hasFocus());
    // Alt+Down opens the list of a combo. The key goes to the widget that holds the focus, as the
    // user's would, which in an editable combo may be an inner widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    const QStringList items = doc.info(doc.indexOf(u"object008")).items;
    QCOMPARE(combo->view()->model()->rowCount(), items.size());
    // Which item this lands on does not matter: the checks below only ask that the Document holds
    // one of the catalog's items and that the combo shows the same text.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    QVERIFY(items.contains(doc.text(u"object008")));
    QCOMPARE(combo->currentText(), doc.text(u"object008"));
    m_gui->document().setText(u"object008", QString()); // the other cases find the start state
}

void TestForms::tabFollowsThePage_data()
{
    everyFieldOnceOnItsPage_data();
}

// From the first field, Tab visits the fields in catalog order.
void TestForms::tabFollowsThePage()
{
    QFETCH(int, tab);
    const Document& doc = m_gui->document();
    // Hidden and disabled fields are left out, because Tab does not stop at them; object330,
    // disabled at the start, is one. The list holds the inner widget that takes the focus, since
    // the chain is compared with that and not with the field around it.
    QList<QWidget*> expected;
    for (int index : doc.catalog().fieldsOf(Tab(tab))) {
        QWidget* field = m_gui->field(doc.info(index).name);
        if (!field->isHidden() && field->isEnabled())
            expected << focusTarget(field);
    }
    QWidget* current = expected.first();
    qsizetype next = 1;
    // Walks the focus chain without sending keys. The chain also holds widgets that are no fields;
    // indexOf gives -1 for them and they are passed over. With fields A, B, C and next at 1,
    // meeting C gives 2 > 1 and fails, because B was skipped. The chain is a ring, so the limit of
    // 2000 steps ends the walk when a field is not in it.
    for (int steps = 0; next < expected.size() && steps < 2000; ++steps) {
        current = current->nextInFocusChain();
        if (current == expected.at(next))
            ++next;
        else if (expected.indexOf(current) > next)
            QFAIL(
                qPrintable(u"Tab reaches %1 before %2"_s.arg(current->objectName(), expected.at(next)->objectName())));
    }
    // Fails when the walk ran out of steps before it met the last field.
    QCOMPARE(next, expected.size());
}

void TestForms::captionsOnTheScreen_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    QTest::newRow("card title") << int(Tab::Card) << u"KARTA WYPADKU"_s;
    QTest::newRow("card III.5")
        << int(Tab::Card)
        << u"Stwierdzono, że wyłączną przyczyną wypadku było udowodnione naruszenie przez "
           "poszkodowanego przepisów dotyczących ochrony życia i zdrowia, spowodowane przez niego "
           "umyślnie lub wskutek rażącego niedbalstwa (wskazać dowody)"_s;
    QTest::newRow("card III.6")
        << int(Tab::Card)
        << u"Stwierdzono, że poszkodowany, będąc w stanie nietrzeźwości lub pod wpływem środków "
           "odurzających lub substancji psychotropowych, przyczynił się w znacznym stopniu do "
           "spowodowania wypadku (wskazać dowody, a w przypadku odmowy przez poszkodowanego "
           "poddania się badaniu na zawartość tych substancji w organizmie – zamieścić informację "
           "o tym fakcie)"_s;
    QTest::newRow("card signature") << int(Tab::Card)
                                    << u"Kartę wypadku w tym miejscu należy podpisać po wydrukowaniu"_s;
    QTest::newRow("card stamp")
        << int(Tab::Card)
        << u"W tym miejscu po wydrukowaniu powinien pojawić się podpis i pieczątka, jeżeli osoba "
           "ją posiada"_s;
    QTest::newRow("protocol item 5") << int(Tab::Protocol) << u"Ustalono następujące przyczyny wypadku:"_s;
    // The space at the end belongs to the caption: texts are compared exactly, so dropping it here
    // makes the row fail.
    QTest::newRow("protocol item 5, 451")
        << int(Tab::Protocol)
        << u"stwierdzono nieprzestrzeganie przez pracodawcę następujących przepisów prawa pracy, w szczególności "
           "przepisów i zasad bezpieczeństwa i higieny pracy lub innych przepisów dotyczących ochrony życia i zdrowia "
           "(wskazać dowody): "_s;
    QTest::newRow("protocol item 5, 552")
        << int(Tab::Protocol)
        << u"stwierdzono, że wyłączną przyczyną wypadku było naruszenie przez poszkodowanego pracownika przepisów "
           "dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek rażącego niedbalstwa "
           "(wskazać dowody): "_s;
    QTest::newRow("protocol subtitle") << int(Tab::Protocol)
                                       << u"ustalenia okoliczności i przyczyn wypadku przy pracy"_s;
    QTest::newRow("protocol signature") << int(Tab::Protocol)
                                        << u"Protokół w tym miejscu należy podpisać po wydrukowaniu"_s;
    QTest::newRow("Z-KW title") << int(Tab::Statistical) << u"Z-KW STATYSTYCZNA KARTA WYPADKU"_s;
    QTest::newRow("Z-KW code column") << int(Tab::Statistical) << u"Kod lub liczba"_s;
    QTest::newRow("Z-KW description column") << int(Tab::Statistical) << u"Opis"_s;
    QTest::newRow("Z-KW criteria") << int(Tab::Statistical) << u"Czy jednostka spełnia jedno z podanych kryteriów?"_s;
}

void TestForms::captionsOnTheScreen()
{
    QFETCH(int, tab);
    QFETCH(QString, caption);
    QWidget* page = m_gui->pages().tabSheet(Tab(tab));
    // The caption has to be one label. Set as a run of words it would not be found, as each word
    // is then a piece of its own.
    QVERIFY2(!labelsWithText(page, caption).isEmpty(), qPrintable(caption));
}

// Item III.4 reads as one sentence, with object234 and object334 in its two gaps and
// object330 after it.
void TestForms::sentenceOfItemIII4()
{
    QWidget* combo = m_gui->field(u"object234"_s);
    QWidget* point = m_gui->field(u"object334"_s);
    QWidget* memo = m_gui->field(u"object330"_s);
    QWidget* line = combo->parentWidget();
    // One common parent is what lets the geometries below be compared without mapping them.
    QCOMPARE(point->parentWidget(), line);
    const QString words = wordsOf(line);
    QVERIFY(words.startsWith(u"4. Wypadek wypadkiem przy pracy określonym w art. 3 ust. 3 pkt ustawy z dnia 30 "_s) ||
            words.contains(u"Wypadek wypadkiem przy pracy określonym w art. 3 ust. 3 pkt ustawy z dnia 30"_s));
    QVERIFY(words.endsWith(u"(uzasadnić i wskazać dowody, jeżeli zdarzenia nie uznano za wypadek przy pracy)"_s));
    // "Wypadek" [234] "… pkt" [334] "ustawy …", in reading order.
    const QList<Piece> pieces = piecesOf(line);
    // Gives the first piece with this text. A word that is missing gives a null rectangle, which
    // before() refuses, so the test fails instead of comparing with the origin.
    const auto firstWord = [&](const QString& word) {
        for (const Piece& piece : pieces) {
            if (piece.text == word)
                return piece.geometry;
        }
        return QRect();
    };
    // Reading order: a starts higher, or the two overlap in height and a is further left. A word
    // with y 4 and bottom 19 beside a combo with y 0 does not start higher, but 19 >= 0, so the
    // smaller x decides.
    const auto before = [](const QRect& a, const QRect& b) {
        return !a.isNull() && !b.isNull() && (a.y() < b.y() || (a.bottom() >= b.y() && a.x() < b.x()));
    };
    QVERIFY(before(firstWord(u"Wypadek"_s), combo->geometry()));
    QVERIFY(before(combo->geometry(), firstWord(u"pkt"_s)));
    QVERIFY(before(firstWord(u"pkt"_s), point->geometry()));
    QVERIFY(before(point->geometry(), firstWord(u"ustawy"_s)));
    // Mapped to the window, because the memo need not have the same parent as the line.
    QVERIFY(memo->mapTo(line->window(), QPoint()).y() > point->mapTo(line->window(), QPoint()).y());
}

void TestForms::importButtons()
{
    const QList<std::pair<QString, QString>> buttons = {{u"Button5"_s, u"Z protokołu wypadku"_s},
                                                        {u"Button4"_s, u"Z karty wypadku"_s},
                                                        {u"Button2"_s, u"Z karty wypadku"_s},
                                                        {u"Button3"_s, u"Z protokołu wypadku"_s}};
    // Read side by side with the buttons above: entry i is the tab on which button i stands. A
    // button added without its tab would make the loop read past the end of this array.
    const Tab tabs[] = {Tab::Card, Tab::Protocol, Tab::Statistical, Tab::Statistical};
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = m_gui->pages().tabSheet(tabs[i])->findChild<QPushButton*>(buttons.at(i).first);
        QVERIFY(button);
        QCOMPARE(button->text(), buttons.at(i).second);
        QVERIFY(button->isEnabled());
        QVERIFY(!labelsWithText(m_gui->pages().tabSheet(tabs[i]), u"Importuj"_s).isEmpty());
    }
}

void TestForms::dateEditRefusesAnEleventhCharacter()
{
    auto* date = static_cast<DateField*>(m_gui->field(u"object426"_s));
    QTest::keyClick(date->lineEdit(), Qt::Key_Home);
    // Home puts the cursor at the first position. The first eight digits fill "12.34.2024", ten
    // characters with the two dots, and the ninth digit, 9, would be the eleventh character and is
    // dropped.
    QTest::keyClicks(date->lineEdit(), u"123420249"_s);
    QCOMPARE(m_gui->document().text(u"object426"), u"12.34.2024"_s); // a typed date is kept as typed
    QTest::keyClicks(date->lineEdit(), u"5"_s);
    QCOMPARE(m_gui->document().text(u"object426").size(), 10);
    QCOMPARE(m_gui->document().text(u"object426"), u"12.34.2024"_s);
}

void TestForms::typedCodeStaysAsTyped()
{
    auto* combo = static_cast<QComboBox*>(m_gui->field(u"object018"_s));
    QTest::keyClicks(combo, u"555"_s);
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->currentText(), u"555"_s);
    QCOMPARE(m_gui->document().text(u"object018"), u"555"_s);
    // Return in an editable QComboBox by default adds the typed text to the list. The count must
    // still be that of the catalog.
    QCOMPARE(combo->count(), int(m_gui->document().info(m_gui->document().indexOf(u"object018")).items.size()));
    // Selects the "555" typed before, so that the next key replaces it instead of making "5550".
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(combo, u"0"_s); // a prefix of codes, never completed into one
    QCOMPARE(m_gui->document().text(u"object018"), u"0"_s);
}

// At the default window size the forms sit beside the hint panel without horizontal scrolling.
void TestForms::formsFitBesideTheHintPanel()
{
    for (Tab tab : {Tab::Card, Tab::Protocol, Tab::Statistical}) {
        m_gui->setActiveTab(tab);
        // Lets the layout of the page just shown settle; before that the widths could be stale.
        QApplication::processEvents();
        QScrollArea* scroll = m_gui->pages().scrollBox(tab);
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(FormPages::caption(tab)));
        // Also catches a form that is wider than its view while no scroll bar is shown for it.
        QVERIFY(scroll->widget()->width() <= scroll->viewport()->width());
    }
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
TEREVIN_GUI_TEST_MAIN(TestForms)
#include "tst_forms.moc"

// The two worksheets in the window: revealed by their memos, their dependent edits, the
// heights of the circumstance groups, and "Zatwierdź" writing into the memo clicked last.
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "support/guifixture.h"

#include "commands/filecommands.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Sends a real mouse press and release at (5, 5) in the widget's own coordinates, so the program
// sees the click just as it would a user's. Qt delivers no mouse events to a disabled widget, so
// the field has to be enabled first.
void clickField(test::GuiFixture& gui, const QString& name)
{
    QTest::mouseClick(gui.field(name), Qt::LeftButton, {}, QPoint(5, 5));
}

// The cast is not checked at run time, so the name has to belong to a ChoiceGroupField. The index
// counts from zero: the fourth item of a group is 3.
QAbstractButton* item(test::GuiFixture& gui, const QString& group, int index)
{
    return static_cast<ChoiceGroupField*>(gui.field(group))->itemButton(index);
}

// Hints and the confirmations of "Zatwierdź" appear in the same memo, so the tests read both
// through this one function.
QString panel(const test::GuiFixture& gui)
{
    return gui.memo1()->toPlainText();
}

// The last field of each page of the four groups, as the page layout ends them.
const QStringList LastFields[4] = {{u"object903"_s, u"o012"_s},
                                   {u"object920"_s, u"o033"_s},
                                   {u"object928"_s, u"o053"_s},
                                   {u"object930"_s, u"object938"_s}};

} // namespace

// Each test builds its own GuiFixture, so no field, hint or modified mark carries over from one to
// another. The functions ending in _data fill the rows for the test of the same name, which Qt
// Test then runs once per row.
class TestWorksheets : public QObject {
    Q_OBJECT
private slots:
    void groupsAndPages();
    void groupHeightsFollowTheShownPage();
    void dependentEdits_data();
    void dependentEdits();
    void dependentEditsFollowLoadedValues();
    void hintedCaptionsAndSilentFields();
    void circumstancesGoIntoTheMemoClicked_data();
    void circumstancesGoIntoTheMemoClicked();
    void causesNoCauseGreysTheDirectCause();
    void causesGoIntoTheMemoClicked();
};

void TestWorksheets::groupsAndPages()
{
    test::GuiFixture gui;
    gui.start();
    // The captions stand in the order of the groups and are compared exactly, so the trailing
    // space of the third one counts.
    const QStringList captions = {u"Otoczenie wypadku"_s, u"Poszkodowany"_s, u"Ocena rusztowania w chwili wypadku "_s,
                                  u"Opis sytuacji wypadkowej"_s};
    QCOMPARE(gui.pages().groups().size(), 4);
    for (int g = 0; g < 4; ++g) {
        QTabWidget* group = gui.pages().groups().at(g);
        // The names run two ahead of the index: group 0 is PageControl2 and group 3 is
        // PageControl5.
        QCOMPARE(group->objectName(), u"PageControl%1"_s.arg(g + 2));
        QCOMPARE(group->tabText(0), u"Metoda podpowiedzi"_s);
        QCOMPARE(group->tabText(1), u"Metoda uzupełniania"_s);
        QCOMPARE(group->currentIndex(), 0);
        bool captioned = false;
        // A caption is found by its text and bold font among the labels of the sheet, not by an
        // object name. The |= keeps a hit while the loop goes on over the remaining labels.
        for (QLabel* l : gui.pages().tabSheet(Tab::Circumstances)->findChildren<QLabel*>())
            captioned |= l->text() == captions.at(g) && l->font().bold();
        QVERIFY2(captioned, qPrintable(captions.at(g)));
    }
    // "Zatwierdź" stands outside the scrolling area, at the bottom right of each worksheet.
    for (Tab tab : {Tab::Circumstances, Tab::Causes}) {
        QPushButton* confirm = tab == Tab::Circumstances ? gui.pages().button6() : gui.pages().button7();
        QCOMPARE(confirm->text(), u"Zatwierdź"_s);
        // A button inside the scroll box would move away with the content, so the tab sheet itself
        // has to be its parent.
        QVERIFY(!gui.pages().scrollBox(tab)->isAncestorOf(confirm));
        QCOMPARE(confirm->parentWidget(), gui.pages().tabSheet(tab));
    }
}

// Each group ends 50 logical pixels below the last field of the page it shows, whichever
// page that is, and the worksheet scrolls down to the last group.
void TestWorksheets::groupHeightsFollowTheShownPage()
{
    test::GuiFixture gui;
    gui.start();
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setActiveTab(Tab::Circumstances);
    // Lets the pending layout events run first, since the geometry measured below is only final
    // after them.
    QApplication::processEvents();
    for (int page = 0; page < 2; ++page) {
        for (int g = 0; g < 4; ++g) {
            QTabWidget* group = gui.pages().groups().at(g);
            group->setCurrentIndex(page);
            // Changing the page only starts the new layout; without this the height could still be
            // that of the page shown before.
            QApplication::processEvents();
            QWidget* last = gui.field(LastFields[g].at(page));
            // Maps the lower edge of the field into the group's coordinates, whatever widgets lie
            // between them. A field at 300 that is 25 high gives 325, so with a margin of 50 the
            // group has to be 375 high.
            const int bottom = last->mapTo(group, QPoint(0, last->height())).y();
            QCOMPARE(group->height(), bottom + MainWindow::GroupMargin);
        }
    }
    QWidget* content = gui.pages().scrollBox(Tab::Circumstances)->widget();
    QTabWidget* lastGroup = gui.pages().groups().last();
    // The content may be taller than the end of the last group but not shorter, or the scroll bar
    // could not reach it. By now the groups show their second pages.
    QVERIFY(content->height() >= lastGroup->mapTo(content, QPoint(0, lastGroup->height())).y());
}

// "enabling" is the item that opens the dependent edit and "other" is a different item of the same
// group. checkGroup tells whether items are ticked independently or one choice replaces another,
// which decides what a click on "other" does.
void TestWorksheets::dependentEdits_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dependent");
    QTest::addColumn<int>("enabling");
    QTest::addColumn<int>("other");
    QTest::addColumn<bool>("checkGroup");
    // In this row item 3 enables o002, a click on item 1 leaves it enabled, and a second click on
    // item 3 disables it again.
    QTest::newRow("o001 inne") << u"o001"_s << u"o002"_s << 3 << 1 << true;
    QTest::newRow("o003 inne") << u"o003"_s << u"o004"_s << 3 << 0 << true;
    QTest::newRow("o031 inne") << u"o031"_s << u"o032"_s << 4 << 2 << true;
    QTest::newRow("o044 second") << u"o044"_s << u"o045"_s << 1 << 0 << false;
    QTest::newRow("o056 w zespole") << u"o056"_s << u"o057"_s << 1 << 0 << false;
    QTest::newRow("o060 przez") << u"o060"_s << u"o071"_s << 1 << 0 << false;
}

// A dependent edit is enabled exactly while its choice is made; its text stays either way,
// and every click marks the documentation modified.
void TestWorksheets::dependentEdits()
{
    QFETCH(QString, control);
    QFETCH(QString, dependent);
    QFETCH(int, enabling);
    QFETCH(int, other);
    QFETCH(bool, checkGroup);
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    QWidget* edit = gui.field(dependent);
    QVERIFY(!edit->isEnabled());
    item(gui, control, enabling)->click();
    QVERIFY(edit->isEnabled());
    QTest::keyClicks(edit, u"tekst"_s);
    // The clicks and typing so far may have set the mark; clearing it ties the check below to the
    // next click alone.
    gui.session().setModified(false);
    item(gui, control, other)->click();
    QCOMPARE(edit->isEnabled(), checkGroup); // another item of a check group leaves "inne" checked
    QVERIFY(gui.session().isModified());
    if (checkGroup) {
        item(gui, control, enabling)->click(); // unchecking "inne"
        QVERIFY(!edit->isEnabled());
    }
    // By now the edit is disabled in both kinds of group, yet the document must still hold the
    // text typed while it was enabled.
    QCOMPARE(gui.document().text(gui.document().indexOf(dependent)), u"tekst"_s);
}

void TestWorksheets::dependentEditsFollowLoadedValues()
{
    test::GuiFixture gui;
    gui.start();
    const QString path = gui.environment.path(u"inne.qbt"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A field's name stands on its own line, followed by its values. The four lines after o001 are
    // its four items, so the "t" ticks item 3, "inne". The 1 after o060 chooses the item that
    // enables o071.
    f.write("o001\r\nn\r\nn\r\nn\r\nt\r\no002\r\nkoparka\r\no060\r\n1\r\no091\r\nt\r\no079\r\nupadek\r\n");
    f.close();
    gui.fileCommands().open(path);
    QVERIFY(gui.field(u"o002"_s)->isEnabled());
    QVERIFY(gui.field(u"o071"_s)->isEnabled());
    // The loaded "t" of o091 disables o079, but its text is loaded and shown all the same.
    QVERIFY(!gui.field(u"o079"_s)->isEnabled());
    QCOMPARE(static_cast<QLineEdit*>(gui.field(u"o079"_s))->text(), u"upadek"_s);
    // An empty document has to turn the states round: o002 loses its tick and closes, while o079
    // opens because o091 is no longer ticked.
    gui.fileCommands().newDocument();
    QVERIFY(!gui.field(u"o002"_s)->isEnabled());
    QVERIFY(gui.field(u"o079"_s)->isEnabled());
}

void TestWorksheets::hintedCaptionsAndSilentFields()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setActiveTab(Tab::Circumstances);
    for (const auto& [name, number] :
         {std::pair{u"Label184"_s, 84}, std::pair{u"Label185"_s, 85}, std::pair{u"label191"_s, 91}}) {
        auto* caption = w.findChild<QLabel*>(name);
        QVERIFY2(caption, qPrintable(name));
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(gui.session().lastHint(), number);
        QVERIFY(!panel(gui).isEmpty());
        // The panel holds the lines of the hint joined by newlines, so a hint of several lines is
        // compared whole.
        QCOMPARE(panel(gui), gui.session().hints().lines(number).join(u'\n'));
    }
    // These send no click: the panel keeps the caption's hint.
    for (const QString& name : {u"o019"_s, u"o020"_s, u"o023"_s, u"o024"_s, u"o042"_s}) {
        // The item is clicked twice, once through the button's own click() and once with mouse
        // events, because a hint could be attached to either path. Both must leave 91, the number
        // of the last caption clicked above.
        item(gui, name, 0)->click();
        QTest::mouseClick(item(gui, name, 0), Qt::LeftButton);
        QCOMPARE(gui.session().lastHint(), 91);
    }
    gui.document().setChecked(gui.document().indexOf(u"o031"), 4, true); // "inne": o032 can be clicked
    clickField(gui, u"o032"_s);
    QCOMPARE(gui.session().lastHint(), 91);
    // This shows that the checks above could have failed: a click on a field that does report
    // itself replaces 91 at once.
    clickField(gui, u"o021"_s); // a worksheet field that does: hint 0, an empty panel
    QCOMPARE(gui.session().lastHint(), 0);
    QCOMPARE(panel(gui), QString());
}

void TestWorksheets::circumstancesGoIntoTheMemoClicked_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("confirmation");
    QTest::newRow("protocol") << u"object440"_s << u"Dane przekazano do Protokołu wypadku."_s;
    QTest::newRow("card") << u"object232"_s << u"Dane przekazano do Karty wypadku."_s;
}

void TestWorksheets::circumstancesGoIntoTheMemoClicked()
{
    QFETCH(QString, memo);
    QFETCH(QString, confirmation);
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    // Text already in the memo must be replaced, not added to; the check for "ręcznie" below
    // depends on it.
    gui.document().setText(gui.document().indexOf(memo), u"tekst wpisany ręcznie"_s);
    // This click does two things: it reveals the worksheet and makes this memo the one that
    // "Zatwierdź" writes into.
    clickField(gui, memo);
    QVERIFY(gui.isWorksheetVisible(Tab::Circumstances));
    gui.setActiveTab(Tab::Circumstances);
    QTest::keyClicks(gui.field(u"object901"_s), u"Hala nr 3"_s);
    gui.pages().groups().at(1)->setCurrentIndex(1);
    QTest::keyClicks(gui.field(u"object921"_s), u"Jan Kowalski"_s);
    gui.session().setModified(false);
    gui.pages().button6()->click();
    const QString text = gui.document().text(gui.document().indexOf(memo));
    // A field left empty keeps its label with nothing after it, as "Czas zdarzenia: " shows.
    QVERIFY(text.startsWith(u"OTOCZENIE WYPADKU\nOtoczenie wypadku: Hala nr 3\nCzas zdarzenia: \n"_s));
    QVERIFY(text.contains(u"\n\nPOSZKODOWANY\nPoszkodowany Jan Kowalski pracował w firmie "_s));
    QVERIFY(!text.contains(u"ręcznie"_s));
    QCOMPARE(panel(gui), confirmation);
    QVERIFY(gui.session().isModified());
    // Confirming writes into a memo on another tab but leaves the user on the worksheet.
    QCOMPARE(gui.activeTab(), Tab::Circumstances);
}

void TestWorksheets::causesNoCauseGreysTheDirectCause()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    QTest::keyClicks(gui.field(u"o079"_s), u"upadek z drabiny"_s);
    gui.session().setModified(false);
    auto* box = static_cast<CheckBoxField*>(gui.field(u"o091"_s))->checkBox();
    QCOMPARE(box->text(), QString()); // the caption is the item's label beside it
    box->click();
    QVERIFY(!gui.field(u"o079"_s)->isEnabled());
    QVERIFY(gui.session().isModified());
    box->click();
    QVERIFY(gui.field(u"o079"_s)->isEnabled());
    // The text has to survive both clicks: the box only disables the edit and does not clear it.
    QCOMPARE(gui.document().text(u"o079"), u"upadek z drabiny"_s);
}

void TestWorksheets::causesGoIntoTheMemoClicked()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    clickField(gui, u"object450"_s);
    QVERIFY(gui.isWorksheetVisible(Tab::Causes));
    gui.setActiveTab(Tab::Causes);
    QTest::keyClicks(gui.field(u"o079"_s), u"upadek z drabiny"_s);
    item(gui, u"o084"_s, 2)->click(); // "brak nadzoru": only an organisational cause
    // The answers are queued before the click because the two warnings come up while it is being
    // handled, one for each kind of cause left out.
    gui.prompts.acknowledge().acknowledge();
    gui.pages().button7()->click();
    // Taking the warnings also empties the record, so the later check for no prompts sees only
    // what the second confirmation asks.
    const auto warnings = gui.prompts.take();
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings.at(0).text, u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna techniczna (T)."_s);
    QCOMPARE(warnings.at(1).text, u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna ludzka (L)."_s);
    QCOMPARE(warnings.at(0).icon, Prompts::Icon::None);
    QCOMPARE(gui.document().text(u"object450"),
             u"Stwierdzono, że bezpośrednią przyczyną wypadku jest upadek z drabiny.\n\nStwierdzono następujące "
             "przyczyny pośrednie wypadku:\nPrzyczyny techniczne (T):\n\nPrzyczyny organizacyjne (O):\nNiewłaściwa "
             "ogólna organizacja pracy - brak nadzoru.\n\nPrzyczyny ludzkie (L):\n"_s);
    QCOMPARE(panel(gui), u"Dane przekazano do Protokołu wypadku."_s);
    // From the card's memo, "Brak przyczyn" gives the short text and no warning.
    gui.setActiveTab(Tab::Card);
    // Clicking another memo moves the target from object450 to object335, so the next confirmation
    // writes there.
    clickField(gui, u"object335"_s);
    gui.setActiveTab(Tab::Causes);
    static_cast<CheckBoxField*>(gui.field(u"o091"_s))->checkBox()->click();
    gui.pages().button7()->click();
    QVERIFY(gui.prompts.take().isEmpty());
    // The direct cause typed earlier plays no part once "Brak przyczyn" is ticked.
    QCOMPARE(gui.document().text(u"object335"), u"Nie stwierdzono."_s);
    QCOMPARE(panel(gui), u"Dane przekazano do Karty wypadku."_s);
}

TEREVIN_GUI_TEST_MAIN(TestWorksheets)
#include "tst_worksheets.moc"

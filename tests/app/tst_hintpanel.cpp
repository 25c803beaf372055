/*
 * Clicks fields of a running window and checks what follows beside the form: the hint or code
 * list, the notices with their buttons, the preview of a long memo, the worksheet tabs that come
 * and go, and the options that govern them. Each test builds its own GuiFixture, so silenced
 * notices, options and scripted answers do not carry over. What the start must find, such as an
 * options file or other paths, is put in place before start(). Answers to message boxes are queued
 * before the step that brings the box. The option tests then follow the three numbers from file to
 * session and dialog, and back into the file on "Ok" or when the window closes.
 */
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/noticebar.h"
#include "app/optionsdialog.h"
#include "app/pages/formpages.h"
#include "app/printhelpdialog.h"
#include "app/qtprompts.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

// Compared as a whole with the notice, so a change of wording in the program has to be made here
// too.
const QString FirstClick =
    u"Po kliknięciu na niektóre pola do wypełnienia, z prawej strony będzie pojawiał się jego opis."_s;

// What the panel shows: the text of its memo, or the code list that takes the memo's place.
QString panel(const test::GuiFixture& gui)
{
    // The memo keeps its text while the list covers it, so the list is asked first; reading the
    // memo alone would return an earlier hint.
    auto* list = gui.inHintPanel<QListView>(u"hintMatches"_s);
    if (!list->isVisible())
        return gui.memo1()->toPlainText();
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    // Joined in the same way as the hint lines the tests compare with, so that both forms of the
    // panel can be checked by one comparison.
    return rows.join(u'\n');
}

// A click on the field the way the user makes it.
void click(test::GuiFixture& gui, const QString& name)
{
    // Some fields are containers, and the mouse reaches a part inside them: the line edit of a
    // date, the first button of a choice group, the box of a check box. A new kind of composite
    // field needs its own branch here. The other fields are clicked directly.
    QWidget* w = gui.field(name);
    if (auto* date = qobject_cast<DateField*>(w))
        w = date->lineEdit();
    else if (auto* group = qobject_cast<ChoiceGroupField*>(w))
        w = group->itemButton(0);
    else if (auto* box = qobject_cast<CheckBoxField*>(w))
        w = box->checkBox();
    // A point near the corner, so that it does not depend on how large the field is.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

// Call it before start(), which reads the file. The bytes go out unchanged, so the caller chooses
// the line ends. A failed QVERIFY here leaves only this helper: the failure is recorded, but the
// calling test runs on.
void writeOptions(test::GuiFixture& gui, const QByteArray& bytes)
{
    QFile f(gui.environment.path(u"bin/options"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray optionsFile(test::GuiFixture& gui)
{
    QFile f(gui.environment.path(u"bin/options"_s));
    // A file that cannot be opened gives "(none)", so that a failed comparison tells a missing
    // file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace

class TestHintPanel : public QObject {
    Q_OBJECT
private slots:
    void showsTheFieldsHint_data();
    void showsTheFieldsHint();
    void firstClickBoxUntilSilenced();
    void keysAfterTheFirstClickStayInTheField_data();
    void keysAfterTheFirstClickStayInTheField();
    void receivingMemosPreviewAndRevealTheirTab_data();
    void receivingMemosPreviewAndRevealTheirTab();
    void longMemoIsPreviewedByItsBeginning();
    void worksheetClickHidesTheOtherWorksheet();
    void revealedWorksheetTabStandsInTheBar_data();
    void revealedWorksheetTabStandsInTheBar();
    void expandButton();
    void calendarButtonGivesTheSameHint();
    void legalTextsButton_data();
    void legalTextsButton();
    void panelWrapsOnlyForTheRun();
    void options_data();
    void options();
    void hideAllMessagesSilencesEveryBox();
    void silencedBoxReturnsAfterOkWithTheOptionOff();
    void cancelLeavesTheOptionsFile();
    void optionsFileOutsideAReadOnlyProgramDirectory();
    void failedOptionsWriteIsReportedAndTheWindowCloses();
    void missingConfigurationFolderIsCreated();
    void okAppliesTheChoicesWhenTheFileCannotBeWritten();
    void dialogs();
};

// The hint number need not be the number in the field's name: object031 shares hint 27 with the
// other rows of its item, and Object044 and object470 both lead to 471. Zero stands for a field
// without a hint. Names differ by case, so "Object044" is meant as written.
void TestHintPanel::showsTheFieldsHint_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("hint");
    QTest::newRow("card field") << u"object211"_s << 211;
    QTest::newRow("third row of item 27") << u"object031"_s << 27;
    QTest::newRow("Object044") << u"Object044"_s << 471;
    QTest::newRow("object470") << u"object470"_s << 471;
    QTest::newRow("a date edit") << u"object223"_s << 223;
    QTest::newRow("a worksheet field: none") << u"o005"_s << 0;
}

void TestHintPanel::showsTheFieldsHint()
{
    QFETCH(QString, field);
    QFETCH(int, hint);
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    // The row with o005 clicks a field of this worksheet.
    gui.setWorksheetVisible(Tab::Circumstances, true);
    click(gui, field);
    QCOMPARE(gui.session().lastHint(), hint);
    QCOMPARE(panel(gui), gui.session().hints().lines(hint).join(u'\n'));
    // Asks for the empty panel outright; the comparison above would also pass if hint 0 had lines
    // of its own.
    if (hint == 0)
        QCOMPARE(panel(gui), QString());
}

// The message comes in the panel at every click until "Nie pokazuj tego komunikatu"; a click
// while it stands does not show it twice. It is no box: nothing is asked.
void TestHintPanel::firstClickBoxUntilSilenced()
{
    test::GuiFixture gui;
    gui.start();
    NoticeBar* bar = gui.hintPanel().notices();
    QVERIFY(bar->isHidden());
    click(gui, u"object211"_s);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->accessibleName(), u"Informacja"_s);
    QCOMPARE(bar->text(), FirstClick);
    QCOMPARE(bar->findChild<QLabel*>(u"noticeText"_s)->text(), FirstClick);
    QCOMPARE(bar->okButton()->text(), u"OK"_s);
    QCOMPARE(bar->silenceButton()->text(), u"Nie pokazuj tego komunikatu"_s);
    // "OK" only closes the notice. The session must not count it as silenced, so the next click
    // brings it back.
    QTest::mouseClick(bar->okButton(), Qt::LeftButton);
    QVERIFY(bar->isHidden());
    QVERIFY(!gui.session().isSilenced(Notice::FieldHints));
    // Two clicks with no "OK" in between. One press on the button below must then hide the bar for
    // good; a second copy waiting behind the first would show up there.
    click(gui, u"object212"_s);
    click(gui, u"object213"_s);
    QVERIFY(bar->isVisible());
    QTest::mouseClick(bar->silenceButton(), Qt::LeftButton);
    QVERIFY(bar->isHidden());
    QVERIFY(gui.session().isSilenced(Notice::FieldHints));
    click(gui, u"object211"_s);
    QVERIFY(bar->isHidden());
    // Silencing takes away only the message; the hint still follows the click.
    QCOMPARE(gui.session().lastHint(), 211);
    QVERIFY(gui.prompts.asked().isEmpty());
}

// What the user types straight after the first click goes into the field clicked, with the
// message shown beside it, also when a receiving memo brings its second message. Run with the
// real dialogs: a box of its own would take the keys.
void TestHintPanel::keysAfterTheFirstClickStayInTheField_data()
{
    // The second column counts the notices one click brings. A receiving memo adds its own to that
    // of the first click.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("notices");
    QTest::newRow("an edit") << u"object211"_s << 1;
    QTest::newRow("a date") << u"object223"_s << 1;
    QTest::newRow("the protocol's circumstances") << u"object440"_s << 2;
    QTest::newRow("the card's causes") << u"object335"_s << 2;
}

void TestHintPanel::keysAfterTheFirstClickStayInTheField()
{
    QFETCH(QString, field);
    QFETCH(int, notices);
    test::GuiFixture gui;
    QtPrompts dialogs;
    // Replaces the scripted prompts before the window is built, so that a message box, if the
    // program asked for one, would really open and take the focus.
    gui.services.prompts = &dialogs;
    MainWindow& w = gui.start();
    w.activateWindow();
    // Keyboard focus is only given inside the active window; without this wait focusWidget() could
    // be null or belong to nothing useful.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const Tab tab = gui.document().info(gui.document().indexOf(field)).tab;
    gui.setActiveTab(tab);
    QWidget* target = test::focusTarget(gui.field(field));
    gui.pages().scrollBox(tab)->ensureWidgetVisible(target);
    QApplication::processEvents();
    // Typed as soon as the click is over, into whatever has the keyboard then; a box that took
    // it is closed afterwards so that the test goes on.
    bool typed = false;
    QString typedInto;
    // The timer is set before the click and fires in whichever event loop runs next. If the click
    // opened a modal box, that is the loop of the box: the keys go into it, and closing it lets
    // mouseClick return, where the test would otherwise hang. With no box it fires during the wait
    // for typed.
    QTimer::singleShot(0, &w, [&] {
        QWidget* keyboard = QApplication::focusWidget();
        typed = true;
        typedInto = keyboard ? QString::fromUtf8(keyboard->metaObject()->className()) : u"nothing"_s;
        QTest::keyClicks(keyboard, u"12"_s);
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(typed);
    QCOMPARE(QApplication::focusWidget(), target);
    // Asks only that the digits are contained, because a date field has its separators around
    // them. On failure the message names the class of the widget that took the keys.
    QVERIFY2(gui.document().text(gui.document().indexOf(field)).contains(u"12"_s),
             qPrintable(u"the keys went to "_s + typedInto));
    NoticeBar* bar = gui.hintPanel().notices();
    QCOMPARE(bar->text(), FirstClick);
    QTest::mouseClick(bar->okButton(), Qt::LeftButton);
    // "OK" on the first notice lets the second one follow in the same bar; with a single notice
    // the bar goes away. Either way the focus stays in the field, even after the mouse click on
    // the button.
    QCOMPARE(bar->isVisible(), notices == 2);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TestHintPanel::receivingMemosPreviewAndRevealTheirTab_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("intro");
    // The number of the notice, turned back into Notice in the test. The protocol and the card
    // share one number for the circumstances (3) and one for the causes (4).
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("box");
    const QString circumstances = u"Okoliczności wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                                  "- automatycznie, korzystając z zakładki \"Okoliczności wypadku\"; w tym celu należy "
                                  "zamknąć to okno i kliknąć w zakładkę \"Okoliczności wypadku\""_s;
    const QString causes = u"Przyczyny wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                           "- korzystając z podpowiedzi w zakładce \"Przyczyny wypadku\""_s;
    const QString intro1 = u"W celu lepszego podglądu okoliczności będą wyświetlane również w tym oknie, poniżej:"_s;
    const QString intro2 = u"W celu lepszego podglądu przyczyny będą wyświetlane również w tym oknie, poniżej:"_s;
    QTest::newRow("protocol circumstances")
        << u"object440"_s << int(Tab::Circumstances) << intro1 << 3 << circumstances;
    QTest::newRow("card circumstances") << u"object232"_s << int(Tab::Circumstances) << intro1 << 3 << circumstances;
    QTest::newRow("protocol causes") << u"object450"_s << int(Tab::Causes) << intro2 << 4 << causes;
    QTest::newRow("card causes") << u"object335"_s << int(Tab::Causes) << intro2 << 4 << causes;
}

void TestHintPanel::receivingMemosPreviewAndRevealTheirTab()
{
    QFETCH(QString, memo);
    QFETCH(int, tab);
    QFETCH(QString, intro);
    QFETCH(int, flag);
    QFETCH(QString, box);
    test::GuiFixture gui;
    gui.start();
    // Only the first-click notice is silenced. The memo's own message is then the first in the bar
    // and can be read without closing another.
    gui.session().silence(Notice::FieldHints);
    // Two lines, to show that the line break survives in the preview.
    gui.document().setText(gui.document().indexOf(memo), u"Pierwszy wiersz\nDrugi wiersz"_s);
    click(gui, memo);
    NoticeBar* bar = gui.hintPanel().notices();
    QCOMPARE(bar->text(), box);
    QCOMPARE(bar->shownNotice(), flag);
    QTest::mouseClick(bar->silenceButton(), Qt::LeftButton);
    QVERIFY(gui.session().isSilenced(Notice(flag)));
    // The intro and the memo's text are separated by one empty line.
    QCOMPARE(panel(gui), intro + u"\n\nPierwszy wiersz\nDrugi wiersz"_s);
    // The session keeps the index of the clicked memo, not just the kind of worksheet, since a
    // memo of the protocol and one of the card reveal the same tab.
    QCOMPARE(gui.session().worksheetTarget(), gui.document().indexOf(memo));
    QVERIFY(gui.isWorksheetVisible(Tab(tab)));
    // Silenced now: the next click shows no message.
    click(gui, memo);
    QVERIFY(bar->isHidden());
    // Any other field hides the tab again while it is not the active one.
    click(gui, u"object211"_s);
    QVERIFY(!gui.isWorksheetVisible(Tab(tab)));
}

// A memo of 10^5 lines is previewed by its beginning: the panel is given a screenful or so, not
// the memo, and nothing when it shows that preview already; an edit of the memo shows anew.
void TestHintPanel::longMemoIsPreviewedByItsBeginning()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    QString text;
    // Comes to about 2.6 million characters: 21 in each line, and one to six digits for its
    // number.
    for (int line = 1; line <= 100'000; ++line)
        text += u"Wiersz %1 okoliczności\n"_s.arg(line);
    gui.document().setText(gui.document().indexOf(u"object232"), text);
    qsizetype given = 0;
    // Adds up the characters put into the panel's document, not those that stand in it at the end.
    // So writing the same preview again would count, although the text would look unchanged. The
    // count starts here, after the window's own start.
    connect(gui.memo1()->document(), &QTextDocument::contentsChange, this,
            [&](int, int, int added) { given += added; });
    const QString intro = u"W celu lepszego podglądu okoliczności będą wyświetlane również w tym oknie, poniżej:\n\n"_s;

    click(gui, u"object232"_s);
    QVERIFY(panel(gui).startsWith(intro + u"Wiersz 1 okoliczności\nWiersz 2 okoliczności\n"_s));
    // The cut falls at the end of a line, with the ellipsis on a line of its own.
    QVERIFY(panel(gui).endsWith(u"okoliczności\n…"_s));
    QVERIFY2(given < 20'000, qPrintable(QString::number(given)));

    // The preview is read from its top, nothing of it selected, also when the lines are wrapped.
    QCOMPARE(gui.memo1()->textCursor().position(), 0);
    QVERIFY(!gui.memo1()->textCursor().hasSelection());
    gui.inHintPanel<QCheckBox>(u"CheckBox2"_s)->click();
    // Wrapping lays the text out anew; the view must not move away from the beginning while it
    // does.
    QCOMPARE(gui.memo1()->verticalScrollBar()->value(), 0);

    // The memo has not changed since the last click, so not one character may be written to the
    // panel.
    given = 0;
    click(gui, u"object232"_s);
    QCOMPARE(given, 0);
    // A code list shown in between takes the memo's place and leaves the preview in it.
    click(gui, u"object225"_s);
    QVERIFY(gui.inHintPanel<QListView>(u"hintMatches"_s)->isVisible());
    click(gui, u"object232"_s);
    QCOMPARE(given, 0);

    auto* memo = static_cast<QPlainTextEdit*>(gui.field(u"object232"_s));
    // Typed at the very start so that the edit falls within the previewed part. Real keys are
    // used, so the change takes the same way as the user's.
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, u"Nowy "_s);
    click(gui, u"object232"_s);
    QVERIFY(panel(gui).startsWith(intro + u"Nowy Wiersz 1 okoliczności\n"_s));
    // The count was last set to zero before the clicks that added nothing, so this limit covers
    // the five keys and the click together.
    QVERIFY2(given < 40'000, qPrintable(QString::number(given)));
}

// The worksheet tab a click reveals stands in the bar and goes from it again, whether the bar
// holds all the tabs (a wide window) or scrolls them (a narrow one); the page stays in its place.
void TestHintPanel::revealedWorksheetTabStandsInTheBar_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("all tabs in the bar") << 1800;
    QTest::newRow("a bar that scrolls") << 640;
}

void TestHintPanel::revealedWorksheetTabStandsInTheBar()
{
    QFETCH(int, width);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    w.resize(width, 600);
    QApplication::processEvents();
    QTabBar* bar = gui.pageControl()->tabBar();
    // Taken while both worksheet tabs are hidden, as the place the page has to keep in every later
    // step.
    const QRect page = gui.pageControl()->currentWidget()->geometry();
    // Measured before a worksheet tab is shown, so half of the width is left free for it: a bar
    // that needs 500 in a control 1200 wide fits, as 500 < 600, while in one 640 wide it does not.
    // Where it does not fit, a tab may be scrolled out of sight, and the checks on its place are
    // left out.
    const bool fits = bar->sizeHint().width() < gui.pageControl()->width() / 2;
    for (const auto& [memo, tab] :
         {std::pair(u"object232"_s, Tab::Circumstances), std::pair(u"object335"_s, Tab::Causes)}) {
        click(gui, memo);
        QApplication::processEvents();
        QVERIFY(gui.isWorksheetVisible(tab));
        // Uses the Tab value as the index in the bar, so the order of the enum and that of the
        // pages have to agree.
        if (fits)
            QVERIFY(bar->rect().contains(bar->tabRect(int(tab))));
        click(gui, u"object211"_s);
        QApplication::processEvents();
        QVERIFY(!gui.isWorksheetVisible(tab));
        // With the tab gone the bar shrinks back to what the remaining tabs need and leaves no
        // gap.
        if (fits)
            QCOMPARE(bar->width(), bar->sizeHint().width());
        // Compared with the tab hidden again. A page that had been shifted or resized by the
        // change in the bar would show here.
        QCOMPARE(gui.pageControl()->currentWidget()->geometry(), page);
    }
}

void TestHintPanel::worksheetClickHidesTheOtherWorksheet()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    click(gui, u"object440"_s);
    click(gui, u"object450"_s); // both tabs shown for a moment: causes now, circumstances hidden
    QVERIFY(gui.isWorksheetVisible(Tab::Causes));
    QVERIFY(!gui.isWorksheetVisible(Tab::Circumstances));
    // Sets up a state that clicks on the memos alone do not give: both worksheets shown, with the
    // circumstances in front. Each receiving memo hides the worksheet of the other.
    click(gui, u"object440"_s);
    gui.setWorksheetVisible(Tab::Causes, true);
    gui.setActiveTab(Tab::Circumstances);
    click(gui, u"object901"_s); // a memo of the worksheet: the expand button goes under it
    QVERIFY(gui.find<QPushButton>(u"Button8"_s)->isVisible());
    click(gui, u"o005"_s);
    // A worksheet field has no hint, so its click empties the panel, and it also takes the expand
    // button away from the memo clicked before.
    QCOMPARE(panel(gui), QString());
    QVERIFY(!gui.find<QPushButton>(u"Button8"_s)->isVisible());
    QVERIFY(gui.isWorksheetVisible(Tab::Circumstances)); // the active tab stays
    QVERIFY(!gui.isWorksheetVisible(Tab::Causes));
}

void TestHintPanel::expandButton()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    QWidget* memo = gui.field(u"object243"_s);
    QPushButton* button = gui.find<QPushButton>(u"Button8"_s);
    QVERIFY(memo->height() < 100);
    click(gui, u"object243"_s);
    QVERIFY(button->isVisible());
    QCOMPARE(button->text(), u"Rozwiń   ˅"_s);
    const auto placed = [&] {
        // The memo's corner is mapped into the button's parent, because the two may have different
        // parents. That parent has to be an ancestor of the memo, which mapTo requires.
        const QPoint memoBottomRight = memo->mapTo(button->parentWidget(), QPoint(memo->width(), memo->height()));
        // right() of a QRect is left + width - 1, hence the + 1: a button at x 100 and 80 wide has
        // its right at 179 and ends at 180, which must be the memo's right edge.
        QCOMPARE(button->geometry().right() + 1, memoBottomRight.x());
        // The button starts two pixels above the memo's lower edge, so it overlaps the frame
        // slightly. It has to follow the edge each time the memo changes its height.
        QCOMPARE(button->y(), memoBottomRight.y() - 2);
    };
    placed();
    button->click();
    QCOMPARE(memo->height(), 400);
    QCOMPARE(button->text(), u"Schowaj   ˄"_s);
    QVERIFY(button->isVisible());
    placed();
    button->click();
    // The height for the closed state is exact here, while the check before the first click only
    // asks for less than 100.
    QCOMPARE(memo->height(), 48);
    QCOMPARE(button->text(), u"Rozwiń   ˅"_s);
    placed();
    click(gui, u"object211"_s);
    QVERIFY(!button->isVisible());
}

void TestHintPanel::calendarButtonGivesTheSameHint()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    auto* date = static_cast<DateField*>(gui.field(u"object242"_s));
    // The click goes to the button of the date field and not to its line edit, which the helper
    // click() would choose.
    QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
    QCOMPARE(gui.session().lastHint(), 242);
    QCOMPARE(panel(gui), gui.session().hints().lines(242).join(u'\n'));
    // Without this the comparison above would also pass with both sides empty.
    QVERIFY(!panel(gui).isEmpty());
}

void TestHintPanel::legalTextsButton_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    const QString regulation = u"ROZPORZADZENIE MINISTRA PRACY I POLITYKI SPOLECZNEJ z dnia 27 kwietnia 2010.pdf"_s;
    QTest::newRow("05. Zawód wykonywany") << u"object005"_s << regulation;
    QTest::newRow("kod zawodu") << u"object622"_s << regulation;
    QTest::newRow("tytuł ubezpieczenia")
        << u"object225"_s
        << u"ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy pracy i chorob zawodowych.pdf"_s;
    // An empty file name stands for a field without a legal text.
    QTest::newRow("another field") << u"object211"_s << QString();
}

void TestHintPanel::legalTextsButton()
{
    QFETCH(QString, field);
    QFETCH(QString, file);
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    click(gui, field);
    // Looked up inside the hint panel, because other parts of the program, such as the options
    // dialog, have a Button1 of their own.
    QPushButton* button = gui.inHintPanel<QPushButton>(u"Button1"_s);
    QCOMPARE(button->isVisible(), !file.isEmpty());
    // Called directly, also when the button is hidden: without a text for the field the call
    // itself must open nothing.
    gui.hintPanel().openLegalText();
    if (file.isEmpty()) {
        QVERIFY(gui.opener.opened.isEmpty());
        return;
    }
    // The opener of the fixture records the path instead of starting a viewer.
    QCOMPARE(gui.opener.opened, QStringList{QDir(test::builtDataDir()).filePath(u"pdf/"_s + file)});
    // Checks the real data folder, so a file that is renamed or not installed there is noticed.
    QVERIFY(QFile::exists(gui.opener.opened.first()));
}

// The panel's own check box wraps for this run only: the option stays as it was.
void TestHintPanel::panelWrapsOnlyForTheRun()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.inHintPanel<QCheckBox>(u"CheckBox2"_s)->click();
    QCOMPARE(gui.memo1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(gui.session().options().wrapHints, 0);
    QVERIFY(w.close());
    // Closing the window writes the options. The last line is the one for wrapping, and it must
    // still be 0 although the panel wraps.
    QCOMPARE(optionsFile(gui), QByteArray("0\r\n0\r\n0\r\n"));
}

void TestHintPanel::options_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("options");
    QTest::newRow("no file") << QByteArray() << QList<int>{0, 0, 0};
    QTest::newRow("1 1 0") << QByteArray("1\r\n1\r\n0\r\n") << QList<int>{1, 1, 0};
    // A line counts by the number it begins with: "1 eksport" gives 1 and "1xyz" gives 1. Plain
    // line feeds and a last line without an end are accepted too.
    QTest::newRow("rest of the line ignored") << QByteArray("1 eksport\n0\n1xyz") << QList<int>{1, 0, 1};
    // One unreadable line sets all three back to 0, also the two that could be read. The same
    // holds for a file that is too short, as in the next row.
    QTest::newRow("second line not a number") << QByteArray("1\r\nabc\r\n1\r\n") << QList<int>{0, 0, 0};
    QTest::newRow("too few lines") << QByteArray("1\r\n1\r\n") << QList<int>{0, 0, 0};
}

void TestHintPanel::options()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, options);
    test::GuiFixture gui;
    // A null array means that no file is made at all, which is not the same as an empty file.
    if (!file.isNull())
        writeOptions(gui, file);
    gui.start();
    // The order in the file is export mode, hidden messages, wrapped hints.
    QCOMPARE(QList<int>({gui.session().options().exportMode, gui.session().options().hideMessages,
                         gui.session().options().wrapHints}),
             options);
    // With the second option at 1 each of these notices counts as silenced from the start, and
    // otherwise none does.
    for (int flag = 1; flag <= 10; ++flag)
        QCOMPARE(gui.session().isSilenced(Notice(flag)), options[1] == 1);
    QCOMPARE(gui.inHintPanel<QCheckBox>(u"CheckBox2"_s)->isChecked(), options[2] == 1);
}

void TestHintPanel::hideAllMessagesSilencesEveryBox()
{
    test::GuiFixture gui;
    // The middle number hides the messages. The clicks below would otherwise bring all three kinds
    // of notice: circumstances, causes and the first click.
    writeOptions(gui, "0\r\n1\r\n0\r\n");
    gui.start();
    click(gui, u"object440"_s);
    click(gui, u"object450"_s);
    click(gui, u"object211"_s);
    QVERIFY(gui.hintPanel().notices()->isHidden());
    QVERIFY(gui.prompts.asked().isEmpty());
}

void TestHintPanel::silencedBoxReturnsAfterOkWithTheOptionOff()
{
    test::GuiFixture gui;
    gui.start();
    click(gui, u"object211"_s);
    QTest::mouseClick(gui.hintPanel().notices()->silenceButton(), Qt::LeftButton);
    QVERIFY(gui.session().isSilenced(Notice::FieldHints));
    OptionsDialog& dialog = gui.optionsDialog();
    dialog.showDialog();
    dialog.acceptChoices(); // "Ok" with "Ukryj wszystkie komunikaty" unticked
    // Accepting the dialog with the box unticked also undoes what was silenced one by one in the
    // notices, so the message can come back.
    QVERIFY(!gui.session().isSilenced(Notice::FieldHints));
    QCOMPARE(optionsFile(gui), QByteArray("0\r\n0\r\n0\r\n"));
    click(gui, u"object212"_s);
    QCOMPARE(gui.hintPanel().notices()->text(), FirstClick);
}

void TestHintPanel::cancelLeavesTheOptionsFile()
{
    test::GuiFixture gui;
    // Starts with only the wrapping on. The changes below touch the other two options, so any of
    // them leaking through "Anuluj" would be seen.
    writeOptions(gui, "0\r\n0\r\n1\r\n");
    gui.start();
    OptionsDialog& dialog = gui.optionsDialog();
    dialog.showDialog();
    dialog.findChild<QCheckBox*>(u"CheckBox1"_s)->setChecked(true);
    // Picks the first radio button, which is not the one checked for export mode 0, so this is a
    // real change.
    dialog.findChild<QRadioButton*>()->setChecked(true);
    dialog.findChild<QPushButton*>(u"Button2"_s)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(optionsFile(gui), QByteArray("0\r\n0\r\n1\r\n"));
    QCOMPARE(gui.session().options(), (Options{0, 0, 1}));
    // Shown again, it shows the options, not what was ticked before "Anuluj".
    dialog.showDialog();
    QVERIFY(!dialog.findChild<QCheckBox*>(u"CheckBox1"_s)->isChecked());
    QVERIFY(dialog.findChild<QCheckBox*>(u"CheckBox2"_s)->isChecked());
}

// Where the program directory cannot be written, the options live in the user's
// configuration directory, and are read from there first.
void TestHintPanel::optionsFileOutsideAReadOnlyProgramDirectory()
{
    test::TestEnvironment env;
    // A folder that does not exist counts as one that cannot be written, which also works when the
    // test runs as root.
    const DataPaths readOnly(test::builtDataDir(), env.path(u"nie-istnieje"_s), env.path(u"config"_s));
    QCOMPARE(readOnly.optionsFileToWrite(), env.path(u"config/options"_s));
    QCOMPARE(readOnly.optionsFilesToRead(),
             QStringList({env.path(u"config/options"_s), env.path(u"nie-istnieje/options"_s)}));
    QDir().mkpath(env.path(u"bin"_s));
    const DataPaths writable(test::builtDataDir(), env.path(u"bin"_s), env.path(u"config"_s));
    QCOMPARE(writable.optionsFileToWrite(), env.path(u"bin/options"_s));
    // With a program folder that can be written, the configuration folder is not read at all, even
    // though it was given.
    QCOMPARE(writable.optionsFilesToRead(), QStringList{env.path(u"bin/options"_s)});

    test::GuiFixture gui;
    gui.services.paths =
        DataPaths(test::builtDataDir(), gui.environment.path(u"nie-istnieje"_s), gui.environment.path(u"config"_s));
    QFile f(gui.environment.path(u"config/options"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1\r\n0\r\n0\r\n");
    // Closed so that the bytes are on disk before the window reads them, and so that the same
    // object can be opened again for reading below.
    f.close();
    MainWindow& w = gui.start();
    QCOMPARE(gui.session().options().exportMode, 1);
    // Set in the session only; closing the window is what writes it, and it has to go to the
    // configuration folder.
    gui.session().setOptions(Options{0, 0, 1});
    QVERIFY(w.close());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("0\r\n0\r\n1\r\n"));
}

// A new user has no configuration folder yet: the first close makes it and keeps the options,
// which the next start reads. A folder that cannot be made is reported with the system's reason.
void TestHintPanel::missingConfigurationFolderIsCreated()
{
    // Outlives the fixtures below, because the second start has to find the folder that the first
    // one made.
    test::TestEnvironment env;
    const auto installedWith = [&](const QString& configDir) {
        return DataPaths(test::builtDataDir(), env.path(u"usr/bin"_s), configDir, DataPaths::Layout::Installed);
    };
    const QString config = env.path(u"home/.config/Terevin"_s);
    {
        test::GuiFixture gui;
        gui.services.paths = installedWith(config);
        MainWindow& w = gui.start();
        // Differs from the defaults, so that the second start cannot match without reading the
        // file.
        gui.session().setOptions(Options{1, 0, 1});
        QVERIFY(w.close());
        QCOMPARE(gui.prompts.take().size(), 0);
        QCOMPARE(test::fileContents(config + u"/options"_s), QByteArray("1\r\n0\r\n1\r\n"));
    }
    {
        test::GuiFixture gui;
        gui.services.paths = installedWith(config);
        gui.start();
        QCOMPARE(gui.session().options(), (Options{1, 0, 1}));
    }
    // A plain file used as the parent of the folder to be made. Creating it fails with "Not a
    // directory" for root too, which a folder without write permission would not ensure.
    QFile home(env.path(u"plik"_s));
    QVERIFY(home.open(QIODevice::WriteOnly));
    test::GuiFixture gui;
    gui.services.paths = installedWith(home.fileName() + u"/.config/Terevin"_s);
    MainWindow& w = gui.start();
    // Queued before close(), because the box comes up while the window is closing.
    gui.prompts.acknowledge();
    QVERIFY(w.close());
    QCOMPARE(gui.prompts.take().first().text,
             u"Nie można zapisać pliku opcji %1/.config/Terevin/options:\nNot a directory"_s.arg(home.fileName()));
}

void TestHintPanel::failedOptionsWriteIsReportedAndTheWindowCloses()
{
    test::GuiFixture gui;
    QDir().mkpath(gui.environment.path(u"bin/options"_s)); // a directory where the file should go
    gui.prompts.acknowledge(); // a directory is no options file: reported at start-up, the defaults hold
    MainWindow& w = gui.start();
    // Taking the messages also empties the record, so that the later take() holds only what
    // closing the window brought.
    QCOMPARE(gui.prompts.take().first().text,
             u"Plik %1 jest za duży lub nie jest zwykłym plikiem."_s.arg(gui.environment.path(u"bin/options"_s)));
    gui.prompts.acknowledge();
    QVERIFY(w.close());
    const auto asked = gui.prompts.take();
    // The failed write is reported once, and close() above still succeeded: a missing options file
    // does not keep the user in the program.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Prompts::Icon::Error);
    QVERIFY(asked.first().text.contains(u"options"_s));
}

// "Ok" with an options file that cannot be written reports it and still puts the choices
// into effect for the run, instead of reading the old file back.
void TestHintPanel::okAppliesTheChoicesWhenTheFileCannotBeWritten()
{
    test::GuiFixture gui;
    QDir().mkpath(gui.environment.path(u"bin/options"_s));
    gui.prompts.acknowledge(); // the directory is refused at start-up
    gui.start();
    // Drops the message about the directory, so that the first one taken below is the one from
    // "Ok".
    gui.prompts.take();
    OptionsDialog& dialog = gui.optionsDialog();
    dialog.showDialog();
    QTest::mouseClick(dialog.findChild<QCheckBox*>(u"CheckBox1"_s), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QCheckBox*>(u"CheckBox2"_s), Qt::LeftButton);
    // Has to be queued before the click on "Ok", which runs into the failed write and waits for
    // this answer.
    gui.prompts.acknowledge();
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"Button1"_s), Qt::LeftButton);
    QVERIFY(gui.prompts.take().first().text.startsWith(u"Nie można zapisać pliku opcji "_s));
    // Reading the options back after the failed write would give the defaults, with no wrapping
    // and the messages on.
    QCOMPARE(gui.memo1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(gui.session().isSilenced(Notice::FieldHints));
    click(gui, u"object211"_s); // no message: the messages are hidden for the run
    QVERIFY(gui.hintPanel().notices()->isHidden());
    QCOMPARE(gui.prompts.take().size(), 0);
}

void TestHintPanel::dialogs()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    OptionsDialog& options = gui.optionsDialog();
    QCOMPARE(options.windowTitle(), u"Opcje"_s);
    QVERIFY(!options.isModal());
    QCOMPARE(options.findChild<QCheckBox*>(u"CheckBox1"_s)->text(), u"Ukryj wszystkie komunikaty"_s);
    QCOMPARE(options.findChild<QCheckBox*>(u"CheckBox2"_s)->text(), u"Zawijaj wiersze w polu podpowiedzi"_s);
    auto* modes = options.findChild<QGroupBox*>(u"RadioGroup1"_s);
    QCOMPARE(modes->title(), u"Eksport do HTML"_s);
    const auto radios = modes->findChildren<QRadioButton*>();
    QCOMPARE(radios.size(), 2);
    QCOMPARE(radios.at(0)->text(), u"eksportuj wszystkie dokumenty jednocześnie"_s);
    QCOMPARE(radios.at(1)->text(), u"eksportuj jeden dokument z wybranej zakładki"_s);
    QCOMPARE(options.findChild<QPushButton*>(u"Button1"_s)->text(), u"Ok"_s);
    QCOMPARE(options.findChild<QPushButton*>(u"Button2"_s)->text(), u"Anuluj"_s);
    QCOMPARE(options.findChild<QPushButton*>(u"Button3"_s)->text(), u"Pomoc przy drukowaniu pliku HTML"_s);
    // Shown from the toolbar without waiting; the one dialog is shown again.
    gui.toolButton(1)->click();
    QVERIFY(options.isVisible());
    // With no options file the export mode is 0, and the button for it is the second one, a single
    // document. So the position of a button is not the number that is stored.
    QVERIFY(radios.at(1)->isChecked());
    options.findChild<QPushButton*>(u"Button3"_s)->click();
    PrintHelpDialog& help = gui.printHelpDialog();
    QVERIFY(help.isVisible());
    int pictures = 0; // loaded when the dialog first shows
    // Counted only after the dialog has been shown, since its pictures are not loaded before that.
    // Labels with text alone have a null pixmap and add nothing.
    for (const QLabel* label : help.findChildren<QLabel*>())
        pictures += label->pixmap().isNull() ? 0 : 1;
    QCOMPARE(pictures, 6);
    // The help does not close or block the options behind it.
    QVERIFY(options.isVisible());
    QCOMPARE(help.windowTitle(), u"Pomoc"_s);
    QVERIFY(!help.isModal());
    QCOMPARE(help.findChild<QPushButton*>(u"Button1"_s)->text(), u"OK"_s);
    QCOMPARE(help.findChild<QPushButton*>(u"Button2"_s)->text(), u"Nie pokazuj więcej tego okna"_s);
    help.findChild<QPushButton*>(u"Button2"_s)->click();
    QVERIFY(!help.isVisible());
    QVERIFY(gui.session().isSilenced(Notice::PrintHelp));
    // The accessor used above and the toolbar button lead to the same dialog; one made anew for
    // the click would be a second child of the window.
    QCOMPARE(w.findChildren<OptionsDialog*>().size(), 1);
}

TEREVIN_GUI_TEST_MAIN(TestHintPanel)
#include "tst_hintpanel.moc"

// The whole job with the keyboard alone: every key goes to the widget that has the focus, as a
// keyboard's would, and no mouse event reaches the program.
#include "app/codesearchbox.h"
#include "app/fields/fieldwidgets.h"
#include "app/findingsdialog.h"
#include "app/hintpanel.h"
#include "app/noticebar.h"
#include "app/pages/formpages.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Counts what the mouse would do in the program.
class MouseWatch : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

// Where a key goes: the popup that is open, else the widget with the focus.
QWidget* keyboard()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = keyboard();
    QVERIFY2(target, "nothing has the keyboard");
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void type(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = keyboard();
        QVERIFY2(target, "nothing has the keyboard");
        QTest::keyClicks(target, QString(c));
    }
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void wholeJobWithoutTheMouse();
    void comboAndCalendarKeys();

private:
    // Tab until the widget has the focus; false after a round through the whole window.
    bool tabTo(QWidget* target);
    QWidget* focusOf(test::GuiFixture& gui, const QString& field) { return test::focusTarget(gui.field(field)); }
};

bool TestKeyboard::tabTo(QWidget* target)
{
    for (int step = 0; step < 600 && QApplication::focusWidget() != target; ++step) {
        QTest::keyClick(keyboard(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    return QApplication::focusWidget() == target;
}

void TestKeyboard::wholeJobWithoutTheMouse()
{
    test::GuiFixture gui;
    const QString saved = gui.environment.path(u"wypadek.qbt"_s);
    MouseWatch mouse;
    MainWindow& w = gui.start();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    qApp->installEventFilter(&mouse);
    const Document& doc = gui.document();

    // The card is in front with the keyboard in its first field.
    QVERIFY(keyboard());
    QCOMPARE(gui.activeTab(), Tab::Card);
    if (!gui.pages().tabSheet(Tab::Card)->isAncestorOf(keyboard()))
        QVERIFY(tabTo(focusOf(gui, u"object209"_s)));

    // The protocol: its number, then on to its circumstances memo, which shows its worksheet.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(gui.activeTab(), Tab::Protocol);
    QVERIFY(tabTo(focusOf(gui, u"object400"_s)));
    type(u"12"_s);
    QCOMPARE(doc.text(doc.indexOf(u"object400")), u"12"_s);
    QVERIFY(!gui.isWorksheetVisible(Tab::Circumstances));
    QVERIFY(tabTo(focusOf(gui, u"object440"_s)));
    QVERIFY(gui.isWorksheetVisible(Tab::Circumstances));
    QVERIFY(gui.memo1()->toPlainText().startsWith(u"W celu lepszego podglądu okoliczności"_s));
    QVERIFY(gui.hintPanel().notices()->isHidden()); // no first-click message for the keyboard

    // The circumstances worksheet, "Zatwierdź", and back to the memo.
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gui.activeTab(), Tab::Circumstances);
    QCOMPARE(keyboard(), focusOf(gui, u"object901"_s));
    type(u"hala magazynowa"_s);
    QVERIFY(tabTo(gui.pages().button6()));
    press(Qt::Key_Space);
    QVERIFY(doc.text(doc.indexOf(u"object440")).contains(u"hala magazynowa"_s));
    press(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gui.activeTab(), Tab::Protocol);
    QCOMPARE(keyboard(), focusOf(gui, u"object440"_s));

    // The causes memo and its worksheet.
    QVERIFY(tabTo(focusOf(gui, u"object450"_s)));
    QVERIFY(gui.isWorksheetVisible(Tab::Causes));
    press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gui.activeTab(), Tab::Causes);
    auto* technical = static_cast<ChoiceGroupField*>(gui.field(u"o080"_s));
    QVERIFY(tabTo(technical->itemButton(0)));
    press(Qt::Key_Space);
    QVERIFY(doc.isChecked(doc.indexOf(u"o080"), 0));
    QVERIFY(tabTo(gui.pages().button7()));
    gui.prompts.acknowledge().acknowledge(); // no organisational and no human cause chosen
    press(Qt::Key_Space);
    QVERIFY(doc.text(doc.indexOf(u"object450")).contains(technical->info().items.first()));
    press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(gui.activeTab(), Tab::Protocol);

    // The statistical card: a code found by its words.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(gui.activeTab(), Tab::Statistical);
    QVERIFY(tabTo(focusOf(gui, u"object001"_s)));
    QVERIFY(gui.hintPanel().codeSearch()->showsListOf(gui.field(u"object001"_s)));
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(keyboard(), gui.hintPanel().codeSearch()->searchLine());
    type(u"kobieta"_s);
    press(Qt::Key_Return);
    QCOMPARE(doc.text(doc.indexOf(u"object001")), u"2"_s);
    QCOMPARE(doc.text(doc.indexOf(u"object101")), u"kobieta"_s);
    QCOMPARE(keyboard(), focusOf(gui, u"object001"_s));

    // "Sprawdź": the list of findings, and back with Escape.
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    FindingsDialog& findings = gui.findingsDialog();
    QVERIFY(findings.isVisible());
    QVERIFY(findings.isAncestorOf(keyboard()));
    press(Qt::Key_Escape);
    QVERIFY(!findings.isVisible());
    // The window manager gives the keyboard back to the window the list stood over.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // And a save.
    gui.prompts.chooseFile(saved);
    press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!gui.session().isModified());
    Document read;
    QVERIFY(DocumentFile::load(saved, read).ok());
    QCOMPARE(read.text(read.indexOf(u"object400")), u"12"_s);
    QCOMPARE(read.text(read.indexOf(u"object001")), u"2"_s);
    QVERIFY(read.text(read.indexOf(u"object440")).contains(u"hala magazynowa"_s));

    qApp->removeEventFilter(&mouse);
    QCOMPARE(mouse.events, 0);
}

// Down steps a closed combo through its items, Alt+Down opens a date's calendar, where Enter
// takes the day; the keys of "Rozwiń" and "Schowaj" size the memo with the focus.
void TestKeyboard::comboAndCalendarKeys()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const Document& doc = gui.document();
    gui.setActiveTab(Tab::Statistical);
    focusOf(gui, u"object003"_s)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    const QStringList items = doc.info(doc.indexOf(u"object003")).items;
    QCOMPARE(doc.text(doc.indexOf(u"object003")), items.at(1));
    press(Qt::Key_Down);
    QCOMPARE(doc.text(doc.indexOf(u"object003")), items.at(2));
    press(Qt::Key_Up);
    QCOMPARE(doc.text(doc.indexOf(u"object003")), items.at(1));
    QVERIFY(!QApplication::activePopupWidget()); // stepped, not opened

    auto* date = static_cast<DateField*>(gui.field(u"object016"_s));
    date->lineEdit()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down, Qt::AltModifier);
    auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
    QVERIFY(calendar);
    calendar->setSelectedDate(QDate(2026, 3, 2));
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(doc.text(doc.indexOf(u"object016")), u"03.03.2026"_s);
    QCOMPARE(keyboard(), date->lineEdit());

    gui.setActiveTab(Tab::Card);
    QWidget* memo = gui.field(u"object243"_s);
    memo->setFocus(Qt::TabFocusReason);
    const int collapsed = memo->height();
    press(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->height(), 400);
    QCOMPARE(gui.find<QPushButton>(u"Button8"_s)->text(), u"Schowaj   ˄"_s);
    press(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo->height(), 48);
    QVERIFY(collapsed < 100);
    QCOMPARE(keyboard(), memo);
}

TEREVIN_GUI_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"

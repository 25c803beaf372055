/*
 * Drives the whole main window through test::GuiFixture: its start state, its fields, the modified
 * flag, the closing prompt, the command line and the start-up steps. The tests act on the real
 * widgets and then read the Document and the session, so a broken link between a widget and its
 * data shows up. Dialogs are scripted: a test queues answers in gui.prompts before the action that
 * asks, and take() hands back what was asked. Files, paths and document arguments that the start
 * should meet have to be in place before gui.start().
 */
#include "app/fields/fieldwidgets.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

// Makes a change to a field the way a user does, through its widget.
void touch(QWidget* widget, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Edit:
    case FieldKind::Memo:
    case FieldKind::Combo:
        QTest::keyClicks(widget, u"x"_s);
        break;
    case FieldKind::DateEdit:
        // The keys go to the date field's inner line edit, not to the field that wraps it.
        QTest::keyClicks(static_cast<DateField*>(widget)->lineEdit(), u"1"_s);
        break;
    case FieldKind::CheckGroup:
        static_cast<ChoiceGroupField*>(widget)->itemButton(0)->click();
        break;
    case FieldKind::RadioGroup:
        // A click on a radio button that is already checked changes nothing, so the second item is
        // used in case the group starts on its first.
        static_cast<ChoiceGroupField*>(widget)->itemButton(1)->click();
        break;
    case FieldKind::CheckBox:
        static_cast<CheckBoxField*>(widget)->checkBox()->click();
        break;
    }
}

// The qobject_cast results turn into false for a null pointer or a widget of another class. Check
// groups and radio groups share ChoiceGroupField, so this test cannot tell the one from the other.
bool hasKindWidget(QWidget* widget, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Edit:
        return qobject_cast<EditField*>(widget);
    case FieldKind::Memo:
        return qobject_cast<MemoField*>(widget);
    case FieldKind::Combo:
        return qobject_cast<ComboField*>(widget);
    case FieldKind::DateEdit:
        return qobject_cast<DateField*>(widget);
    case FieldKind::CheckGroup:
    case FieldKind::RadioGroup:
        return qobject_cast<ChoiceGroupField*>(widget);
    case FieldKind::CheckBox:
        return qobject_cast<CheckBoxField*>(widget);
    }
    return false;
}

// Saves a new Document, changed by fill, under the given name in the test environment and returns
// its full path. A failed save aborts the run through qFatal, because a test could not go on
// without its input.
QString writeDocument(test::TestEnvironment& env, const QString& name, const std::function<void(Document&)>& fill)
{
    Document doc;
    fill(doc);
    const QString path = env.path(name);
    if (!DocumentFile::save(path, doc).ok())
        qFatal("cannot write a fixture document");
    return path;
}

} // namespace

// Each test builds its own GuiFixture, so no window, session or queued answer carries over to the
// next. The functions ending in _data supply the rows that QFETCH reads by column name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void startsAsTheFormsShowThem();
    void everyFieldIsFoundByNameWithItsKind();
    void namedControls();
    void changesSetTheModifiedFlag();
    void nineFieldsHaveNoChangeEvent();
    void wheelNeverChangesACombo();
    void closingPrompt_data();
    void closingPrompt();
    void closingWithFailedSaveStaysOpen();
    void commandLineOpensExactlyOneArgument_data();
    void commandLineOpensExactlyOneArgument();
    void failingStartUpStepDoesNotStopTheOthers();
    void switchingPagesShowsThemFromTheTop();
    void refusedDataFilesDoNotStopTheStart_data();
    void refusedDataFilesDoNotStopTheStart();
};

void TestMainWindow::startsAsTheFormsShowThem()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    QCOMPARE(w.windowTitle(), u"Terevin"_s);
    QCOMPARE(gui.activeTab(), Tab::Card);
    // The count takes in the two worksheets, although they start hidden.
    QCOMPARE(gui.pageControl()->count(), 5);
    const QStringList captions = {u"Karta wypadku"_s, u"Protokół wypadku"_s, u"Statystyczna karta wypadku"_s,
                                  u"Okoliczności wypadku"_s, u"Przyczyny wypadku"_s};
    // The object names do not follow the order of the tabs: the first tab is TabSheet2 and the
    // third TabSheet1. Both lists are indexed by tab position and must be changed together.
    const QStringList sheets = {u"TabSheet2"_s, u"TabSheet3"_s, u"TabSheet1"_s, u"TabSheet4"_s, u"TabSheet6"_s};
    for (int t = 0; t < 5; ++t) {
        QCOMPARE(gui.pageControl()->tabText(t), captions.at(t));
        QCOMPARE(gui.pageControl()->widget(t)->objectName(), sheets.at(t));
    }
    QVERIFY(gui.pageControl()->isTabVisible(0) && gui.pageControl()->isTabVisible(2));
    QVERIFY(!gui.isWorksheetVisible(Tab::Circumstances));
    QVERIFY(!gui.isWorksheetVisible(Tab::Causes));
    QVERIFY(gui.session().isRunning());
    QVERIFY(!gui.session().isModified());
    QVERIFY(gui.prompts.asked().isEmpty());
    // The client area at 120 dpi, in logical pixels, and the hint panel along the right edge.
    QCOMPARE(w.size(), QSize(941, 509));
    QCOMPARE(gui.hintPanel().width(), 400);
    // Fails only for a memo that can be edited and also keeps an undo history.
    QVERIFY(!gui.memo1()->isUndoRedoEnabled() || gui.memo1()->isReadOnly());
    QCOMPARE(gui.memo1()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(gui.inHintPanel<QPushButton>(u"Button1"_s)->isHidden());
    // Start states shown by the widgets.
    QVERIFY(!gui.field(u"object330"_s)->isEnabled());
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
    // widget that merely stands on a page not shown.
    QVERIFY(gui.field(u"object036"_s)->isHidden());
    QCOMPARE(static_cast<QComboBox*>(gui.field(u"object033"_s))->currentText(), u"-"_s);
    auto* radio = static_cast<ChoiceGroupField*>(gui.field(u"Object044"_s));
    QVERIFY(!radio->itemButton(0)->isChecked() && !radio->itemButton(1)->isChecked());
    QVERIFY(static_cast<ChoiceGroupField*>(gui.field(u"o005"_s))->itemButton(0)->isChecked());
}

void TestMainWindow::everyFieldIsFoundByNameWithItsKind()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const Document& doc = gui.document();
    // Pins the size of the catalogue, so that a lost field fails here instead of just shortening
    // the loop.
    QCOMPARE(doc.fieldCount(), 297);
    for (int i = 0; i < doc.fieldCount(); ++i) {
        const QString name = doc.info(i).name;
        auto* widget = w.findChild<QWidget*>(name);
        // Has to come before the checks below, which use the pointer; the name in the message
        // tells which field failed.
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(hasKindWidget(widget, doc.info(i).kind()), qPrintable(name));
        // The page the widget stands on is its tab's.
        QVERIFY2(gui.pages().tabSheet(doc.info(i).tab)->isAncestorOf(widget), qPrintable(name));
    }
}

void TestMainWindow::namedControls()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    for (const QString& name :
         {u"ToolButton1"_s, u"ToolButton2"_s, u"ToolButton3"_s, u"ToolButton4"_s, u"ToolButton5"_s, u"ToolButton8"_s})
        QVERIFY2(w.findChild<QToolButton*>(name), qPrintable(name));
    const QStringList captions = {u"Nowy"_s, u"Otwórz"_s, u"Zapisz"_s, u"Zapisz jako..."_s};
    // Button n carries caption n - 2: ToolButton4, for example, takes captions.at(2), "Zapisz".
    for (int n = 2; n <= 5; ++n)
        QCOMPARE(gui.toolButton(n)->text(), captions.at(n - 2));
    QCOMPARE(gui.toolButton(8)->text(), u"Utwórz HTML"_s);
    QCOMPARE(gui.toolButton(1)->text(), u"Opcje"_s);
    QCOMPARE(gui.toolButton(1)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    for (const QString& name :
         {u"PageControl1"_s, u"PageControl2"_s, u"PageControl3"_s, u"PageControl4"_s, u"PageControl5"_s})
        QVERIFY2(w.findChild<QTabWidget*>(name), qPrintable(name));
    for (const QString& name : {u"ScrollBox1"_s, u"ScrollBox2"_s, u"ScrollBox3"_s, u"ScrollBox4"_s, u"ScrollBox5"_s})
        QVERIFY2(w.findChild<QScrollArea*>(name), qPrintable(name));
    for (const QString& name :
         {u"Memo1"_s, u"Memo2"_s, u"Label164"_s, u"Label184"_s, u"Label185"_s, u"label191"_s, u"Button2"_s,
          u"Button3"_s, u"Button4"_s, u"Button5"_s, u"Button6"_s, u"Button7"_s, u"Button8"_s})
        QVERIFY2(w.findChild<QWidget*>(name), qPrintable(name));
    QCOMPARE(gui.inHintPanel<QCheckBox>(u"CheckBox2"_s)->text(), u"Zawijaj wiersze"_s);
    QCOMPARE(gui.inHintPanel<QPushButton>(u"Button1"_s)->text(), u"Otwórz rozporządzenie/ustawę"_s);
    QVERIFY(w.findChild<QWidget*>(u"Memo2"_s)->isHidden());
    QVERIFY(gui.find<QPushButton>(u"Button8"_s)->isHidden());
}

// Touches each field that has a change event and is visible in the catalogue, and expects the
// modified flag after every one. The others are skipped: some must not set the flag, and a user
// cannot reach a hidden one.
void TestMainWindow::changesSetTheModifiedFlag()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    // The worksheets start hidden and their fields are touched as well, so both tabs are shown
    // before the loop switches to them.
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setWorksheetVisible(Tab::Causes, true);
    const Document& doc = gui.document();
    for (int i = 0; i < doc.fieldCount(); ++i) {
        const FieldInfo& f = doc.info(i);
        if (f.row->change == catalog::OnChange::None || !f.row->visible)
            continue;
        QWidget* widget = gui.field(f.name);
        gui.setActiveTab(f.tab);
        widget->setEnabled(true); // disabled fields are edited once the rules allow it
        // Cleared last, after the page switch and the enabling, so that only the touch can set the
        // flag. Without this the first field's change would make all later checks pass.
        gui.session().setModified(false);
        touch(widget, f.kind());
        QVERIFY2(gui.session().isModified(), qPrintable(f.name));
    }
}

// The counterpart of changesSetTheModifiedFlag(): the input must reach the Document while the flag
// stays clear. The text is checked first, because a touch that did nothing would leave the flag
// clear too.
void TestMainWindow::nineFieldsHaveNoChangeEvent()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    for (const QString& name :
         {u"object004"_s, u"object127"_s, u"object204"_s, u"object421"_s, u"object430"_s, u"o017"_s}) {
        const int i = gui.document().indexOf(name);
        touch(gui.field(name), gui.document().info(i).kind());
        QVERIFY2(!gui.document().text(i).isEmpty(), qPrintable(name));
        QVERIFY2(!gui.session().isModified(), qPrintable(name));
    }
    // Choosing an item of object004 is no change event either.
    static_cast<QComboBox*>(gui.field(u"object004"_s))->setCurrentIndex(2);
    QCOMPARE(gui.document().text(u"object004"), u"100"_s);
    QVERIFY(!gui.session().isModified());
    // The hidden date parts are written by their rule only; a program write leaves the flag.
    gui.document().setText(u"object036", u"05"_s);
    QVERIFY(!gui.session().isModified());
}

void TestMainWindow::wheelNeverChangesACombo()
{
    test::GuiFixture gui;
    gui.start();
    auto* combo = static_cast<QComboBox*>(gui.field(u"object206"_s));
    combo->setCurrentIndex(2);
    QCOMPARE(gui.document().text(u"object206"), u"Paszport"_s);
    QScrollBar* bar = gui.pages().scrollBox(Tab::Card)->verticalScrollBar();
    // At the top the page has room to scroll down, the way the wheel is turned below.
    bar->setValue(0);
    QApplication::processEvents();
    const QPoint centre = combo->rect().center();
    // An angle of -120 is one notch towards the user, which would move a plain QComboBox to its
    // next item.
    QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered before sendEvent() returns, so the combo and the event's accepted state can be
    // checked straight away.
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentText(), u"Paszport"_s);
    QCOMPARE(gui.document().text(u"object206"), u"Paszport"_s);
    // Left unhandled, the user's wheel goes on to the page, which scrolls.
    QVERIFY(!wheel.isAccepted());
}

void TestMainWindow::closingPrompt_data()
{
    // The index of the button pressed in the prompt: 0 is "Tak", 1 "Nie" and 2 "Anuluj".
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("savedAs"); // the save dialog's answer after "Tak"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Anuluj keeps the window") << 2 << QString() << false << false;
    QTest::newRow("Nie closes without saving") << 1 << QString() << true << false;
    QTest::newRow("Tak saves, then closes") << 0 << u"zamkniecie.qbt"_s << true << true;
    QTest::newRow("Tak, dialog cancelled: stays open") << 0 << QString() << false << false;
}

void TestMainWindow::closingPrompt()
{
    QFETCH(int, answer);
    QFETCH(QString, savedAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    QTest::keyClicks(gui.field(u"object211"_s), u"Zmiana"_s);
    QVERIFY(gui.session().isModified());
    // An empty name stays an empty path, which plays a cancelled save dialog and for which
    // QFile::exists() below gives false.
    const QString savePath = savedAs.isEmpty() ? QString() : gui.environment.path(savedAs);
    gui.prompts.answer(answer);
    if (answer == 0)
        gui.prompts.chooseFile(savePath);

    // close() returns false when the window refuses to close, which is the case for "Anuluj" and
    // for a cancelled save dialog.
    QCOMPARE(w.close(), closes);
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.first().kind, Kind::Question);
    QCOMPARE(asked.first().question.title, u"Terevin"_s);
    QCOMPARE(asked.first().question.icon, Prompts::Icon::Question);
    QCOMPARE(asked.first().question.text, u"Czy chcesz zapisać zmiany w pliku ?"_s);
    QCOMPARE(asked.first().question.buttons, QStringList({u"Tak"_s, u"Nie"_s, u"Anuluj"_s}));
    QCOMPARE(QFile::exists(savePath), saved);
    // The options are written only by a completed close.
    QCOMPARE(QFile::exists(gui.environment.path(u"bin/options"_s)), closes);
    if (closes) {
        QFile options(gui.environment.path(u"bin/options"_s));
        QVERIFY(options.open(QIODevice::ReadOnly));
        // Three options that were not changed, one to a line, each line ended by CR LF.
        // failingStartUpStepDoesNotStopTheOthers() writes the same layout for the start to read.
        QCOMPARE(options.readAll(), QByteArray("0\r\n0\r\n0\r\n"));
    }
}

void TestMainWindow::closingWithFailedSaveStaysOpen()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    QTest::keyClicks(gui.field(u"object211"_s), u"Zmiana"_s);
    // Queued in the order of the prompts: "Tak" to the question, a file in a directory that does
    // not exist, and the error box to dismiss.
    gui.prompts.answer(0).chooseFile(gui.environment.path(u"nie-ma-katalogu/x.qbt"_s)).acknowledge();
    QVERIFY(!w.close());
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.last().kind, Kind::Message);
    QCOMPARE(asked.last().icon, Prompts::Icon::Error);
    // The change is still unsaved, so the flag has to stay set for the next close to ask again.
    QVERIFY(gui.session().isModified());
}

void TestMainWindow::commandLineOpensExactlyOneArgument_data()
{
    QTest::addColumn<int>("arguments");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestMainWindow::commandLineOpensExactlyOneArgument()
{
    QFETCH(int, arguments);
    test::TestEnvironment env;
    const QString path =
        writeDocument(env, u"z wiersza poleceń.qbt"_s, [](Document& d) { d.setText(u"object211", u"Otwarty"_s); });
    // With two arguments the same valid file is named twice, so only their number can be the
    // reason that nothing is opened.
    QStringList documents{path};
    if (arguments == 2)
        documents << path;
    test::GuiFixture gui(documents);
    MainWindow& w = gui.start();
    if (arguments == 1) {
        QCOMPARE(gui.document().text(u"object211"), u"Otwarty"_s);
        QCOMPARE(w.windowTitle(), u"Terevin - z wiersza poleceń.qbt"_s);
        QCOMPARE(gui.memo1()->toPlainText(), u"Prawidłowo otwarto plik "_s + path);
    } else {
        QCOMPARE(gui.document().text(u"object211"), QString());
        QCOMPARE(w.windowTitle(), u"Terevin"_s);
    }
    QVERIFY(!gui.session().isModified());
    QCOMPARE(gui.activeTab(), Tab::Card);
}

// A missing hints file is reported, and the options are read all the same.
void TestMainWindow::failingStartUpStepDoesNotStopTheOthers()
{
    test::GuiFixture gui;
    // The data directory named here is never created, so it holds no hints.txt. The paths are
    // replaced before start(), which reads the files.
    gui.services.paths =
        DataPaths(gui.environment.path(u"pusty"_s), gui.environment.path(u"bin"_s), gui.environment.path(u"config"_s));
    QFile options(gui.environment.path(u"bin/options"_s));
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("1\r\n0\r\n1\r\n");
    options.close();
    gui.prompts.acknowledge();
    gui.start();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Prompts::Icon::Error);
    QVERIFY(asked.first().text.contains(u"hints.txt"_s));
    QCOMPARE(gui.session().options(), (Options{1, 0, 1}));
    // Shows that the options were applied and not only read, since an ordinary start leaves the
    // memo at NoWrap.
    QCOMPARE(gui.memo1()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestMainWindow::switchingPagesShowsThemFromTheTop()
{
    test::GuiFixture gui;
    gui.start();
    QScrollBar* card = gui.pages().scrollBox(Tab::Card)->verticalScrollBar();
    card->setValue(card->maximum());
    // Makes sure that the page really was scrolled; on a page that fits its window the last check
    // would prove nothing.
    QVERIFY(card->value() > 0);
    gui.setActiveTab(Tab::Protocol);
    gui.setActiveTab(Tab::Card);
    QCOMPARE(card->value(), 0);
}

void TestMainWindow::refusedDataFilesDoNotStopTheStart_data()
{
    QTest::addColumn<QString>("file"); // data/hints.txt or bin/options
    QTest::addColumn<QString>("kind"); // fifo, large
    QTest::newRow("hints from a pipe") << u"data/hints.txt"_s << u"fifo"_s;
    QTest::newRow("options from a pipe") << u"bin/options"_s << u"fifo"_s;
    QTest::newRow("hints larger than 64 MiB") << u"data/hints.txt"_s << u"large"_s;
    QTest::newRow("options larger than 4 KiB") << u"bin/options"_s << u"large"_s;
}

// A pipe would block the start for ever and a huge file would exhaust the memory: each is
// refused with a message, and the start goes on with the other steps.
void TestMainWindow::refusedDataFilesDoNotStopTheStart()
{
    QFETCH(QString, file);
    QFETCH(QString, kind);
    test::GuiFixture gui;
    QDir().mkpath(gui.environment.path(u"data"_s));
    // The test works on a copy, so the built data directory stays untouched. In the rows that
    // spoil the options file this copy is the good hints file, which must still load.
    QFile::copy(test::builtDataDir() + u"/hints.txt"_s, gui.environment.path(u"data/hints.txt"_s));
    gui.services.paths =
        DataPaths(gui.environment.path(u"data"_s), gui.environment.path(u"bin"_s), gui.environment.path(u"config"_s));
    const QString path = gui.environment.path(file);
    // mkfifo fails if the path already exists, so the copied hints file makes way first.
    QFile::remove(path);
    if (kind == u"fifo") {
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {path}), 0);
    } else {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // resize() sets the length without writing the contents. Each size is one byte over its
        // limit: 4096 + 1 for the options and 67108864 + 1 for the hints.
        QVERIFY(big.resize(file.endsWith(u"options") ? 4097 : 64 * 1024 * 1024 + 1));
    }
    gui.prompts.acknowledge();
    QElapsedTimer timer;
    timer.start();
    gui.start();
    // Reached only if start() returns at all; the ten seconds catch a start that returns but
    // waited on the file.
    QVERIFY(timer.elapsed() < 10000);
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, u"Plik %1 jest za duży lub nie jest zwykłym plikiem."_s.arg(path));
    // Both sides must agree: hints are loaded when the options file was the one refused, and there
    // are none when hints.txt was.
    QCOMPARE(gui.session().hints().count() > 0, file.endsWith(u"options"));
}

// The test class is defined in this source file, so the moc output has to be included below;
// without it the class's meta-object code would be missing at link time.
TEREVIN_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// What the user types is what the Document holds, and what a save and a reopening give back:
// key events that carry their text, as a keyboard sends them (Polish letters included), the
// clipboard, and the program's own memos as a source of pasted text.
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// One key as a keyboard sends it: its code and the text it types.
void press(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

// Each character as its own key press carrying the character, "ą" as well as "a".
void typeText(const QString& text)
{
    for (QChar c : text) {
        const Qt::Key key =
            c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        press(key, QString(c));
    }
}

// The widget that takes the keys of a field.
QWidget* keyTarget(QWidget* field)
{
    if (auto* date = qobject_cast<DateField*>(field))
        return date->lineEdit();
    return field;
}

} // namespace

class TestTyping : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyEditAndComboKeepsWhatIsTyped();
    void typedCodeStaysAsTyped_data();
    void typedCodeStaysAsTyped();
    void pastedLineBreaksBecomeBlanks_data();
    void pastedLineBreaksBecomeBlanks();
    void copiedFromAMemoIntoAnEdit();
    void pasteFromTheContextMenuKeepsTheCursor();
    void longValuesAreNotCut();
    void memoKeepsSpecialSpacesWhileTyping();
    void memoTellsTheDocumentOfEachEdit();
    void letterTypedOverItselfIsNoChange_data();
    void letterTypedOverItselfIsNoChange();
    void programWriteReplacesWhatWasTyped();
    void memoFollowsEveryKindOfEdit();

private:
    void focus(const QString& name);
    QString saveAndReopen(Document* reopened);
    Document& doc() { return m_gui->document(); }
    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestTyping::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
    m_gui->start();
    m_gui->silenceMessages();
    m_gui->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_gui->window()));
}

void TestTyping::cleanup()
{
    m_gui.reset();
}

void TestTyping::focus(const QString& name)
{
    const Tab tab = doc().info(doc().indexOf(name)).tab;
    m_gui->setWorksheetVisible(tab, true);
    m_gui->setActiveTab(tab);
    QWidget* target = keyTarget(m_gui->field(name));
    m_gui->pages().scrollBox(tab)->ensureWidgetVisible(target);
    target->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(target->hasFocus());
}

QString TestTyping::saveAndReopen(Document* reopened)
{
    const QString path = m_gui->environment.path(u"wpisane.qbt"_s);
    m_gui->prompts.chooseFile(path);
    m_gui->fileCommands().saveAs();
    if (!DocumentFile::load(path, *reopened).ok())
        return u"could not reopen "_s + path;
    return {};
}

// Append, insert in the middle, Backspace, replace a selection, undo and Polish letters, in
// every edit and editable combo of the five tabs that takes the keyboard.
void TestTyping::everyEditAndComboKeepsWhatIsTyped()
{
    QStringList typed;
    for (int i = 0; i < doc().fieldCount(); ++i) {
        const FieldKind kind = doc().info(i).kind();
        if ((kind != FieldKind::Edit && kind != FieldKind::Combo) || !doc().isEnabled(i) || !doc().info(i).row->visible)
            continue;
        const QString name = doc().info(i).name;
        focus(name);
        press(Qt::Key_End); // a value may be there from the start: it goes first
        press(Qt::Key_Home, {}, Qt::ShiftModifier);
        press(Qt::Key_Delete);
        typeText(u"abc"_s); // "abc"
        press(Qt::Key_Home);
        typeText(u"ż"_s); // "żabc"
        press(Qt::Key_Right);
        typeText(u"ć"_s); // "żaćbc"
        press(Qt::Key_End);
        press(Qt::Key_Backspace); // "żaćb"
        press(Qt::Key_Left, {}, Qt::ShiftModifier);
        press(Qt::Key_Left, {}, Qt::ShiftModifier);
        typeText(u"X"_s); // "żaX"
        press(Qt::Key_End);
        typeText(u"9"_s);                          // "żaX9"
        press(Qt::Key_Z, {}, Qt::ControlModifier); // the typing since the selection went: "ża"
        typeText(u" ąęłńóśź ĄĆĘŁŃÓŚŹŻ"_s);
        const QString expected = u"ża ąęłńóśź ĄĆĘŁŃÓŚŹŻ"_s;
        QVERIFY2(doc().text(i) == expected, qPrintable(name + u": "_s + doc().text(i)));
        const auto* line = kind == FieldKind::Combo ? static_cast<QComboBox*>(m_gui->field(name))->lineEdit()
                                                    : static_cast<QLineEdit*>(m_gui->field(name));
        QCOMPARE(line->text(), expected);
        typed << name;
    }
    QVERIFY(typed.size() > 150);

    Document reopened;
    const QString failure = saveAndReopen(&reopened);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    for (const QString& name : std::as_const(typed))
        QVERIFY2(reopened.text(reopened.indexOf(name)) == doc().text(doc().indexOf(name)), qPrintable(name));
}

void TestTyping::typedCodeStaysAsTyped_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("keys");
    QTest::newRow("a code that another code would be, scrambled") << u"object008"_s << u"010"_s;
    QTest::newRow("a letter code") << u"object225"_s << u"3a"_s;
    QTest::newRow("payer's document") << u"object206"_s << u"abc"_s;
    QTest::newRow("a worksheet combo") << u"o037"_s << u"abc"_s;
}

void TestTyping::typedCodeStaysAsTyped()
{
    QFETCH(QString, combo);
    QFETCH(QString, keys);
    focus(combo);
    typeText(keys);
    QCOMPARE(doc().text(doc().indexOf(combo)), keys);
    QCOMPARE(static_cast<QComboBox*>(m_gui->field(combo))->currentText(), keys);
}

void TestTyping::pastedLineBreaksBecomeBlanks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("value");
    QTest::newRow("LF in an edit") << u"object211"_s << u"Jan\nKowalski"_s << u"Jan Kowalski"_s;
    QTest::newRow("CR LF in an edit") << u"object211"_s << u"Jan\r\nKowalski"_s << u"Jan Kowalski"_s;
    QTest::newRow("a field name on a line of its own")
        << u"object211"_s << u"Jan\nobject045\nn"_s << u"Jan object045 n"_s;
    QTest::newRow("in a combo") << u"object206"_s << u"Dowód\rosobisty"_s << u"Dowód osobisty"_s;
}

void TestTyping::pastedLineBreaksBecomeBlanks()
{
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, value);
    doc().setChecked(doc().indexOf(u"object045"), true);
    focus(field);
    typeText(u"Pan "_s);
    QApplication::clipboard()->setText(clipboard);
    press(Qt::Key_V, {}, Qt::ControlModifier);
    typeText(u"!"_s); // the cursor stays after the pasted text
    QCOMPARE(doc().text(doc().indexOf(field)), u"Pan "_s + value + u'!');

    Document reopened;
    const QString failure = saveAndReopen(&reopened);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(reopened.text(reopened.indexOf(field)), u"Pan "_s + value + u'!');
    QVERIFY(reopened.isChecked(u"object045")); // no pasted line became a record of its own
}

void TestTyping::copiedFromAMemoIntoAnEdit()
{
    focus(u"object232"_s);
    typeText(u"Pierwszy"_s);
    press(Qt::Key_Return, u"\r"_s);
    typeText(u"drugi"_s);
    press(Qt::Key_A, {}, Qt::ControlModifier);
    press(Qt::Key_C, {}, Qt::ControlModifier);
    focus(u"object212"_s);
    press(Qt::Key_V, {}, Qt::ControlModifier);
    QCOMPARE(doc().text(u"object212"), u"Pierwszy drugi"_s);
}

// The context menu's "Wklej" pastes while its menu has the focus: the cursor still ends after
// what was pasted.
void TestTyping::pasteFromTheContextMenuKeepsTheCursor()
{
    focus(u"object211"_s);
    typeText(u"Pan "_s);
    auto* edit = static_cast<QLineEdit*>(m_gui->field(u"object211"_s));
    focus(u"object212"_s);
    QApplication::clipboard()->setText(u"Jan\nKowalski"_s);
    edit->paste();
    QCOMPARE(edit->text(), u"Pan Jan Kowalski"_s);
    QCOMPARE(edit->cursorPosition(), 16);
    QCOMPARE(doc().text(u"object211"), u"Pan Jan Kowalski"_s);
}

// QLineEdit cuts a text at 32,767 characters unless told otherwise.
void TestTyping::longValuesAreNotCut()
{
    const QString longText(40000, u'x');
    focus(u"object211"_s);
    QApplication::clipboard()->setText(longText);
    press(Qt::Key_V, {}, Qt::ControlModifier);
    typeText(u"y"_s);
    QCOMPARE(doc().text(u"object211"), longText + u'y');
    focus(u"object008"_s);
    press(Qt::Key_V, {}, Qt::ControlModifier);
    typeText(u"y"_s);
    QCOMPARE(doc().text(u"object008"), longText + u'y');
}

// Pasted and imported texts carry no-break spaces and line separators; typing elsewhere in the
// memo must not turn them into blanks and line breaks.
void TestTyping::memoKeepsSpecialSpacesWhileTyping()
{
    const QString text = u"10\u00A0m od\u2028krawędzi\u2029rusztowania\nII linia"_s;
    doc().setText(u"object232", text);
    focus(u"object232"_s);
    press(Qt::Key_End, {}, Qt::ControlModifier);
    typeText(u"!"_s);
    QCOMPARE(doc().text(u"object232"), text + u'!');
    QCOMPARE(doc().lines(doc().indexOf(u"object232")).size(), 2);

    // The paragraph separator taken away and given back by undo is the same character again.
    press(Qt::Key_Home, {}, Qt::ControlModifier);
    for (int i = 0; i < 17; ++i)
        press(Qt::Key_Right);
    press(Qt::Key_Backspace);
    QCOMPARE(doc().text(u"object232"), u"10\u00A0m od\u2028krawędzirusztowania\nII linia!"_s);
    press(Qt::Key_Z, {}, Qt::ControlModifier);
    QCOMPARE(doc().text(u"object232"), text + u'!');
}

namespace {

int changesOf(const QSignalSpy& spy, int index)
{
    return int(std::count_if(spy.cbegin(), spy.cend(),
                             [&](const QList<QVariant>& args) { return args.value(0).toInt() == index; }));
}

} // namespace

// Each edit of a memo is one change of the field, and every reader (the save, the Document's
// lines) gets the text as it stands after it, whether or not it read the memo in between.
void TestTyping::memoTellsTheDocumentOfEachEdit()
{
    const int memo = doc().indexOf(u"object232");
    focus(u"object232"_s);
    QSignalSpy changes(&doc(), &Document::fieldChanged);
    typeText(u"ab"_s);
    press(Qt::Key_Return, u"\r"_s);
    typeText(u"ć"_s);
    QCOMPARE(changesOf(changes, memo), 4);
    QCOMPARE(doc().text(memo), u"ab\nć"_s);
    QVERIFY(m_gui->session().isModified());

    press(Qt::Key_Backspace); // "ab\n"
    press(Qt::Key_Up);        // to "ab"
    press(Qt::Key_End);
    press(Qt::Key_Left, {}, Qt::ShiftModifier);    // "b" selected
    typeText(u"X"_s);                              // "aX\n"
    QApplication::clipboard()->setText(u"p\nq"_s); // at the end of "aX"
    press(Qt::Key_V, {}, Qt::ControlModifier);     // "aXp\nq\n"
    QCOMPARE(changesOf(changes, memo), 7);
    QCOMPARE(doc().text(memo), u"aXp\nq\n"_s);
    press(Qt::Key_Z, {}, Qt::ControlModifier); // the paste undone
    QCOMPARE(changesOf(changes, memo), 8);
    QCOMPARE(doc().text(memo), u"aX\n"_s);

    Document reopened;
    const QString failure = saveAndReopen(&reopened);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(reopened.lines(memo), QStringList{u"aX"_s});
    QVERIFY(!m_gui->session().isModified());
    typeText(u"!"_s); // an edit after the save had read the memo, where the paste was
    QCOMPARE(doc().text(memo), u"aX!\n"_s);
    QVERIFY(m_gui->session().isModified());
}

// A selection replaced by the same text changes nothing: no change of the field, the
// documentation stays unmodified. Another letter is a change.
void TestTyping::letterTypedOverItselfIsNoChange_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("changed");
    QTest::newRow("the same letter") << u"c"_s << false;
    QTest::newRow("another letter") << u"d"_s << true;
}

void TestTyping::letterTypedOverItselfIsNoChange()
{
    QFETCH(QString, letter);
    QFETCH(bool, changed);
    const int memo = doc().indexOf(u"object232");
    focus(u"object232"_s);
    typeText(u"abc"_s);
    Document reopened;
    const QString failure = saveAndReopen(&reopened);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(!m_gui->session().isModified());

    QSignalSpy changes(&doc(), &Document::fieldChanged);
    press(Qt::Key_Left, {}, Qt::ShiftModifier);
    typeText(letter);
    QCOMPARE(changesOf(changes, memo), changed ? 1 : 0);
    QCOMPARE(m_gui->session().isModified(), changed);
    QCOMPARE(doc().text(memo), u"ab"_s + letter);
}

// A write of the program (New, an import, a rule) goes into the memo the user typed in, and
// typing goes on from there.
void TestTyping::programWriteReplacesWhatWasTyped()
{
    const int memo = doc().indexOf(u"object232");
    focus(u"object232"_s);
    typeText(u"wpisane"_s);
    doc().setText(memo, u"z programu\nII"_s);
    auto* editor = static_cast<QPlainTextEdit*>(m_gui->field(u"object232"_s));
    QCOMPARE(editor->toPlainText(), u"z programu\nII"_s);
    editor->moveCursor(QTextCursor::End);
    typeText(u"I"_s);
    QCOMPARE(doc().text(memo), u"z programu\nIII"_s);
}

// The memo keeps its text in pieces, edit by edit; whatever the user does with the keys, the
// clipboard and undo, in a text long enough for many pieces, the Document reads what the editor
// shows.
void TestTyping::memoFollowsEveryKindOfEdit()
{
    const int memo = doc().indexOf(u"object232");
    QString start;
    for (int line = 0; line < 2000; ++line)
        start += u"Wiersz %1 z literami żółć i 😀\n"_s.arg(line);
    doc().setText(memo, start);
    focus(u"object232"_s);
    auto* editor = static_cast<QPlainTextEdit*>(m_gui->field(u"object232"_s));
    const auto shown = [&] {
        QString raw = editor->document()->toRawText();
        return raw.replace(QChar::ParagraphSeparator, u'\n');
    };
    QRandomGenerator random(7);
    const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                             Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
    for (int step = 0; step < 300; ++step) {
        switch (random.bounded(9)) {
        case 0:
            typeText(u"ąb😀"_s);
            break;
        case 1:
            press(Qt::Key_Return, u"\r"_s);
            break;
        case 2:
            press(random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case 3:
            press(moves[random.bounded(8)], {}, random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case 4:
            press(moves[random.bounded(8)], {}, Qt::ShiftModifier | Qt::ControlModifier);
            break;
        case 5:
            QApplication::clipboard()->setText(random.bounded(2) ? u"wklejone\r\ndwa\u2028wiersze\n"_s
                                                                 : QString(20'000, u'x') + u"\n"_s);
            press(Qt::Key_V, {}, Qt::ControlModifier);
            break;
        case 6:
            press(Qt::Key_X, {}, Qt::ControlModifier);
            break;
        case 7:
            press(Qt::Key_Z, {}, random.bounded(2) ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            break;
        default:
            typeText(u"x"_s);
        }
        // Read only now and then: edits also pile up between two reads.
        if (step % 7 == 0 || step > 290)
            QCOMPARE(doc().text(memo), shown());
    }
    Document reopened;
    const QString failure = saveAndReopen(&reopened);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(reopened.lines(memo), doc().lines(memo));
}

TEREVIN_GUI_TEST_MAIN(TestTyping)
#include "tst_typing.moc"

// The spelling check in the window: underlines as the user types, the context menu's
// suggestions, "Dodaj do słownika" and "Ignoruj", "Pisownia" in "Sprawdź", and a window without
// a dictionary.
#include "aids/spellchecker.h"
#include "app/fieldspelling.h"
#include "app/findingsdialog.h"
#include "app/spellingunderlines.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Typed key by key into the focused field, Polish letters included.
void typeText(QWidget* field, const QString& text)
{
    // QTest::keyClick takes a char, which cannot hold "ł" (U+0142), so such a letter goes as an
    // unknown key that carries its text. In "spadł" the first four letters take the first branch
    // and the last one the second.
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Reads the words back from the ranges MemoSpelling reports, paragraph by paragraph, so the list
// is in text order and keeps repeats. word.start counts from the start of its block, not of the
// document.
QStringList underlinedIn(QPlainTextEdit* memo)
{
    QStringList words;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        for (const aids::TextWord& word : MemoSpelling::underlined(block))
            words << block.text().sliced(word.start, word.length);
    }
    return words;
}

// The same for a line edit. Two equal lists from the two overloads mean the same words underlined,
// whatever the widget.
QStringList underlinedIn(const LineEditSpelling* spelling)
{
    QStringList words;
    for (const aids::TextWord& word : spelling->underlined())
        words << spelling->edit()->text().sliced(word.start, word.length);
    return words;
}

// The limits leave room for smoothed edges: pure red passes, while black text fails on red and a
// white background fails on green and blue.
bool isUnderlineRed(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// The red pixels of the picture within a rectangle of logical pixels.
int redPixels(const QImage& picture, QRect area)
{
    // A grabbed picture is counted in device pixels, the area in logical ones. At a ratio of 2 an
    // area starting at x = 10 is looked for from pixel 20.
    const qreal ratio = picture.devicePixelRatio();
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)), area.size() * ratio);
    int count = 0;
    // Clamped to the picture, because callers may pass an area that reaches past its edge and
    // QImage::pixel must not be asked for a point outside.
    for (int y = std::max(0, pixels.top()); y <= std::min(picture.height() - 1, pixels.bottom()); ++y) {
        for (int x = std::max(0, pixels.left()); x <= std::min(picture.width() - 1, pixels.right()); ++x)
            count += isUnderlineRed(picture.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Where the memo shows the character at the position, in its viewport.
QRect characterRect(QPlainTextEdit* memo, int position)
{
    // A cursor of its own, so that measuring does not move the user's cursor. The result is the
    // thin cursor rectangle at the left edge of the character, not the character's whole box.
    QTextCursor cursor(memo->document());
    cursor.setPosition(position);
    return memo->cursorRect(cursor);
}

// The context menu that a right click opens: the click goes to the window, as the system's does,
// and Qt makes the context menu event of it.
QMenu* rightClick(QWidget* widget, QPoint at)
{
    // The order matters: scrolling moves the widget within its window, so mapTo() may be worked
    // out only after the loop. The loop passes over a memo itself, since a QPlainTextEdit is not a
    // QScrollArea.
    QWidget* window = widget->window();
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(w)) // the user scrolls the field into view first
            page->ensureWidgetVisible(widget);
    }
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
    // Looked up afresh on each call, as the popup may appear only after some turns of the event
    // loop. A popup that is no QMenu counts as none, and after 5 seconds the caller gets null to
    // verify.
    const auto shown = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
    return QTest::qWaitFor([&] { return shown() != nullptr; }, 5000) ? shown() : nullptr;
}

// Searches the menu's own entries, not those of submenus, and returns null when the name is
// absent; withoutADictionary() relies on that null.
QAction* actionNamed(QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The action has to belong to this menu, because actionGeometry() gives its place in the menu's
// own coordinates, which is where the click is sent.
void clickAction(QMenu* menu, QAction* action)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

// QtTest runs init() and cleanup() around each test slot, but the window is opened by the test
// itself through start(), since one of them needs it without a dictionary. The helpers that look
// into the window are for use after start().
class TestSpellingGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedWordsAreUnderlined();
    void lineEditsAreUnderlined();
    void aSuggestionReplacesTheWord();
    void addedAndIgnoredWordsLoseTheirUnderline();
    void spellingInTheChecks();
    void onlyTheMemoInViewIsChecked();
    void writtenTextsAreUnderlinedWithoutAChange();
    void withoutADictionary();

private:
    MainWindow& start(bool withDictionary = true);
    // Null if the field is not a QPlainTextEdit, so the name must be that of a memo.
    QPlainTextEdit* memo(const QString& name) { return qobject_cast<QPlainTextEdit*>(m_gui->field(name)); }
    aids::SpellChecker& checker() const { return *m_gui->find<aids::SpellChecker>(u"spellChecker"_s); }
    FieldSpelling& fieldSpelling() const { return *m_gui->find<FieldSpelling>(u"fieldSpelling"_s); }
    // Null for a field whose spelling is not checked; lineEditsAreUnderlined() tests for exactly
    // that.
    LineEditSpelling* lineEdit(const QString& name)
    {
        return fieldSpelling().lineEdit(m_gui->document().indexOf(name));
    }

    // Made in init() and destroyed in cleanup(), so a pointer to a widget or to the checker must
    // not be kept from one test to the next.
    std::unique_ptr<test::GuiFixture> m_gui;
};

void TestSpellingGui::init()
{
    m_gui = std::make_unique<test::GuiFixture>();
}

void TestSpellingGui::cleanup()
{
    m_gui.reset();
}

MainWindow& TestSpellingGui::start(bool withDictionary)
{
    // The services are filled in before the window starts. Without a dictionary the plugin is
    // still named, so what such a test sees comes from the missing dictionary alone.
    if (withDictionary)
        m_gui->services.dictionaryDirs = {u"/usr/share/hunspell"_s};
    m_gui->services.spellingPlugin = QString::fromUtf8(TEREVIN_BIN_DIR) + u"/terevin-hunspell.so"_s;
    MainWindow& w = m_gui->start();
    m_gui->silenceMessages();
    const auto loaded = aids::SpellChecker::State::Loading;
    // On failure the QTRY macro executes a plain "return;", which would not compile in a function
    // returning a reference, hence the lambda. A timeout therefore marks the test as failed but
    // does not stop start() from returning.
    [&] {
        // Waits for any settled state, NoDictionary included, so a test that depends on the
        // dictionary still has to check isReady().
        QTRY_VERIFY_WITH_TIMEOUT(checker().state() != loaded && checker().state() != aids::SpellChecker::State::Off,
                                 20000);
    }();
    return w;
}

// A word is underlined once it is typed to its end, and not while the user is still typing it.
void TestSpellingGui::typedWordsAreUnderlined()
{
    start();
    QVERIFY(checker().isReady());
    m_gui->setActiveTab(Tab::Protocol);
    QPlainTextEdit* memo = this->memo(u"object440"_s);
    memo->setFocus(Qt::MouseFocusReason);
    // The cursor stands right at the end of the word, so it still counts as being typed.
    typeText(memo, u"Pracownk"_s);
    QCOMPARE(underlinedIn(memo), QStringList{});
    typeText(memo, u" spadł z rusztowanai"_s);
    QCOMPARE(underlinedIn(memo), QStringList{u"Pracownk"_s});
    // The full stop and the new line finish "rusztowanai", which was the last word and not yet
    // reported above.
    QTest::keyClick(memo, Qt::Key_Period);
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, u"Drugi pracownk."_s);
    QCOMPARE(underlinedIn(memo), (QStringList{u"Pracownk"_s, u"rusztowanai"_s, u"pracownk"_s}));

    // Red and wavy under the misspelt word, nothing under the right one beside it.
    QTRY_VERIFY(memo->viewport()->isVisible());
    const QImage picture = memo->viewport()->grab().toImage();
    // Below the text of the first line, from one character's place to another's.
    const auto below = [&](int from, int to) {
        // Spans from the left edge of one character to the left edge of another on the same line,
        // with 4 pixels added below so that the wave under the letters is included.
        const QRect line = characterRect(memo, from);
        return QRect(line.left(), line.top(), characterRect(memo, to).left() - line.left(), line.height() + 4);
    };
    // "Pracownk" takes positions 0 to 7 and the blank is 8, so "spadł" takes 9 to 13. The end
    // given to below() is the position after the last letter.
    QVERIFY(redPixels(picture, below(0, 8)) > 8);
    QCOMPARE(redPixels(picture, below(9, 14)), 0);

    // Correcting the word takes the underline away.
    QTextCursor end = memo->textCursor();
    // Position 7 lies between "n" and "k", so the "i" typed there makes "Pracownik". End then
    // takes the cursor out of the word, which no longer counts as being typed.
    end.setPosition(7);
    memo->setTextCursor(end);
    QTest::keyClick(memo, Qt::Key_I);
    QTest::keyClick(memo, Qt::Key_End);
    QCOMPARE(underlinedIn(memo), (QStringList{u"rusztowanai"_s, u"pracownk"_s}));
    QCOMPARE(m_gui->document().text(u"object440"), u"Pracownik spadł z rusztowanai.\nDrugi pracownk."_s);
}

void TestSpellingGui::lineEditsAreUnderlined()
{
    start();
    m_gui->setActiveTab(Tab::Card);
    LineEditSpelling* spelling = lineEdit(u"object211"_s);
    QVERIFY(spelling);
    QLineEdit* edit = spelling->edit();
    edit->setFocus(Qt::MouseFocusReason);
    typeText(edit, u"Firma Budowlanna"_s);
    QCOMPARE(underlinedIn(spelling), QStringList{}); // still being typed
    // Leaving the field finishes the last word, though no blank or full stop follows it.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(underlinedIn(spelling), QStringList{u"Budowlanna"_s});
    const QImage picture = edit->grab().toImage();
    // The width of "Firma " splits the picture in two: no red to the left, the wave to the right.
    // The edit's own margin is not added, which puts the split slightly before the "B", not inside
    // the word.
    const int at = QFontMetrics(edit->font()).horizontalAdvance(u"Firma "_s);
    QCOMPARE(redPixels(picture, QRect(0, 0, at, edit->height())), 0);
    QVERIFY(redPixels(picture, QRect(at, 0, edit->width() - at, edit->height())) > 8);
    // The short edits and the codes are not checked.
    QVERIFY(!lineEdit(u"object213"_s));
    QVERIFY(!lineEdit(u"object101"_s));
}

// The real context menu: a right click on the word, its first entry the best suggestion.
void TestSpellingGui::aSuggestionReplacesTheWord()
{
    start();
    m_gui->setActiveTab(Tab::Protocol);
    QPlainTextEdit* memo = this->memo(u"object440"_s);
    memo->setFocus(Qt::MouseFocusReason);
    typeText(memo, u"Pracownk spadł."_s);
    // Marked clean after the typing, so that isModified() below can only come from the suggestion.
    m_gui->session().markClean();
    QMenu* menu = rightClick(memo->viewport(), characterRect(memo, 3).center());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), u"spellingMenu"_s);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->objectName();
    QVERIFY(entries.indexOf(u"spellingSuggestion"_s) == 0);
    QVERIFY(entries.indexOf(u"spellingAdd"_s) > 0);
    QVERIFY(entries.indexOf(u"spellingIgnore"_s) > entries.indexOf(u"spellingAdd"_s));
    // Asks for at least two entries after "Ignoruj", so a lone separator would not be enough: with
    // "Ignoruj" at index 6 the menu needs nine entries.
    QVERIFY(menu->actions().size() > entries.indexOf(u"spellingIgnore"_s) + 2); // the memo's own entries follow
    QCOMPARE(menu->actions().first()->text(), u"Pracownik"_s);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(memo->toPlainText(), u"Pracownik spadł."_s);
    QCOMPARE(m_gui->document().text(u"object440"), u"Pracownik spadł."_s);
    QVERIFY(m_gui->session().isModified());
    QCOMPARE(underlinedIn(memo), QStringList{});
    // Undo brings the word back, as after any edit.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_gui->document().text(u"object440"), u"Pracownk spadł."_s);

    // Over a right word the menu is the memo's own.
    QMenu* own = rightClick(memo->viewport(), characterRect(memo, 11).center());
    QVERIFY(own);
    QVERIFY(own->objectName() != u"spellingMenu"_s);
    // Closed before the next part, which waits for an active popup and would otherwise find this
    // one.
    own->close();

    // From the keyboard (the menu key, Shift+F10), for the word at the cursor: the system sends the
    // field with the focus a context menu event of its own.
    QTextCursor inWord = memo->textCursor();
    inWord.setPosition(4);
    memo->setTextCursor(inWord);
    // The event carries no useful position, so the word has to be found from the text cursor,
    // placed inside "Pracownk" just above.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(), memo->mapToGlobal(QPoint()));
    QApplication::sendEvent(memo, &fromKeyboard);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(QApplication::activePopupWidget()->objectName(), u"spellingMenu"_s);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestSpellingGui::addedAndIgnoredWordsLoseTheirUnderline()
{
    start();
    m_gui->setActiveTab(Tab::Card);
    LineEditSpelling* spelling = lineEdit(u"object211"_s);
    QLineEdit* edit = spelling->edit();
    edit->setFocus(Qt::MouseFocusReason);
    typeText(edit, u"Firma Budowlanna Kowalsky"_s);
    // Home takes the cursor away from "Kowalsky", which would otherwise still count as being typed
    // and be missing from the list.
    QTest::keyClick(edit, Qt::Key_Home);
    QCOMPARE(underlinedIn(spelling), (QStringList{u"Budowlanna"_s, u"Kowalsky"_s}));
    QPlainTextEdit* memo = this->memo(u"object232"_s);
    memo->setFocus(Qt::MouseFocusReason);
    typeText(memo, u"Kowalsky, Budowlanna."_s);
    QCOMPARE(underlinedIn(memo), (QStringList{u"Kowalsky"_s, u"Budowlanna"_s}));

    // The point falls after "Kowa", in the middle of the word, so a few pixels of difference in
    // the margins still hit "Kowalsky".
    const int x = QFontMetrics(edit->font()).horizontalAdvance(u"Firma Budowlanna Kowa"_s);
    const QPoint at(edit->contentsRect().left() + edit->textMargins().left() + 2 + x, edit->height() / 2);
    QMenu* menu = rightClick(edit, at);
    QVERIFY(menu);
    clickAction(menu, actionNamed(menu, u"spellingAdd"_s));
    QCOMPARE(underlinedIn(spelling), QStringList{u"Budowlanna"_s});
    // One field's menu must also clear the word in another field; the memo is given time to
    // follow, the clicked edit is not.
    QTRY_COMPARE(underlinedIn(memo), QStringList{u"Budowlanna"_s});
    const QString userDictionary = m_gui->environment.path(u"config/slownik.dic"_s);
    QCOMPARE(test::fileContents(userDictionary), QByteArray("Kowalsky\n"));

    // In "Kowalsky, Budowlanna." the second word starts at 10, so position 12 is inside it.
    menu = rightClick(memo->viewport(), characterRect(memo, 12).center());

    QVERIFY(menu);
    clickAction(menu, actionNamed(menu, u"spellingIgnore"_s));
    QTRY_COMPARE(underlinedIn(memo), QStringList{});
    QCOMPARE(underlinedIn(spelling), QStringList{});
    QCOMPARE(test::fileContents(userDictionary), QByteArray("Kowalsky\n")); // for this run only
    QVERIFY(m_gui->prompts.asked().isEmpty());
}

void TestSpellingGui::spellingInTheChecks()
{
    MainWindow& w = start();
    m_gui->setActiveTab(Tab::Protocol);
    QPlainTextEdit* memo = this->memo(u"object440"_s);
    memo->setFocus(Qt::MouseFocusReason);
    // Four misspelt words in the two fields make three rows: "Pracownk" occurs twice and is
    // counted in one row, while "pracownk" differs in case and gets its own.
    typeText(memo, u"Pracownk spadł. Drugi pracownk i trzeci Pracownk."_s);
    m_gui->setActiveTab(Tab::Card);
    QLineEdit* edit = lineEdit(u"object211"_s)->edit();
    edit->setFocus(Qt::MouseFocusReason);
    typeText(edit, u"Firma Budowlanna"_s);

    QTest::mouseClick(w.findChild<QToolButton*>(u"ToolButtonCheck"_s), Qt::LeftButton);
    FindingsDialog& dialog = m_gui->findingsDialog();
    QVERIFY(dialog.isVisible());
    auto* list = dialog.findChild<QListWidget*>(u"spellingList"_s);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    const QString protocolMemo = FindingsDialog::caption(m_gui->document(), m_gui->document().indexOf(u"object440"));
    // The card's row comes first although the protocol was typed first, so the order does not
    // follow the typing.
    QCOMPARE(rows, (QStringList{u"Karta wypadku, I.1. Imię i nazwisko lub nazwa: „Budowlanna”"_s,
                                protocolMemo + u": „Pracownk” (2×)"_s, protocolMemo + u": „pracownk”"_s}));
    QCOMPARE(dialog.findChild<QLabel*>(u"spellingSummary"_s)->text(),
             u"Wyrazy spoza słownika: 3. Kliknij wiersz, aby przejść do wyrazu."_s);

    // A click takes the user to the word, selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(m_gui->activeTab(), Tab::Protocol);
    QTRY_VERIFY(memo->hasFocus());
    QCOMPARE(memo->textCursor().selectedText(), u"pracownk"_s);
    // Typed over, the word leaves the list.
    typeText(memo, u"pracownik"_s);
    // The dialog stays open and its list follows the correction, from three rows to two.
    QTRY_COMPARE(list->count(), 2);
}

// Only the paragraphs in view are checked: a memo of many lines costs no more than its screen.
void TestSpellingGui::onlyTheMemoInViewIsChecked()
{
    start();
    m_gui->setActiveTab(Tab::Protocol);
    QStringList lines;
    // The odd lines are misspelt, so both block 1 and the last block, 19999, would have an
    // underline once checked. join() adds no line break at the end, which keeps that line the last
    // block.
    for (int i = 0; i < 20000; ++i)
        lines << (i % 2 ? u"Pracownk wszedł na drabinę."_s : u"Dobrze napisany wiersz."_s);
    m_gui->document().setText(u"object440", lines.join(u'\n'));
    QPlainTextEdit* memo = this->memo(u"object440"_s);
    // A checked block carries the checker's generation as its user state, so counting the matching
    // blocks tells how far the check has gone.
    const int generation = int(checker().generation());
    const auto checked = [&] {
        int count = 0;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            count += block.userState() == generation ? 1 : 0;
        return count;
    };
    QTRY_VERIFY(checked() > 0);
    QVERIFY2(checked() < 100, qPrintable(QString::number(checked())));
    QVERIFY(MemoSpelling::underlined(memo->document()->findBlockByNumber(1)).size() == 1);
    QVERIFY(MemoSpelling::underlined(memo->document()->lastBlock()).isEmpty());
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    // Compared without waiting: the paragraphs scrolled to must be checked by the time setValue()
    // returns. The limit below leaves room for the first and the last screen, but not for the
    // lines jumped over.
    QCOMPARE(MemoSpelling::underlined(memo->document()->lastBlock()).size(), 1);
    QVERIFY(checked() < 200);
}

// Opening or a program's write underlines too, and an underline is no change to the documentation.
void TestSpellingGui::writtenTextsAreUnderlinedWithoutAChange()
{
    start();
    m_gui->setActiveTab(Tab::Card);
    m_gui->document().setText(u"object232", u"Pracownk spadł."_s);
    // Marked clean before the underline is waited for, so a change caused by the underlining
    // itself would show.
    m_gui->session().markClean();
    QPlainTextEdit* memo = this->memo(u"object232"_s);
    QTRY_COMPARE(underlinedIn(memo), QStringList{u"Pracownk"_s});
    // Lets a change still queued be delivered before the session is asked.
    QCoreApplication::processEvents();
    QVERIFY(!m_gui->session().isModified());
    QCOMPARE(m_gui->document().text(u"object232"), u"Pracownk spadł."_s);
}

void TestSpellingGui::withoutADictionary()
{
    MainWindow& w = start(false);
    QCOMPARE(checker().state(), aids::SpellChecker::State::NoDictionary);
    m_gui->setActiveTab(Tab::Protocol);
    QPlainTextEdit* memo = this->memo(u"object440"_s);
    memo->setFocus(Qt::MouseFocusReason);
    // The full stop finishes the last word too, so the empty list cannot be put down to a word
    // still being typed.
    typeText(memo, u"Pracownk spadł z rusztowanai."_s);
    QCOMPARE(underlinedIn(memo), QStringList{});
    QCOMPARE(redPixels(memo->viewport()->grab().toImage(), memo->viewport()->rect()), 0);
    // The memo's own menu, without suggestions.
    QMenu* menu = rightClick(memo->viewport(), characterRect(memo, 3).center());
    QVERIFY(menu);
    QVERIFY(!actionNamed(menu, u"spellingAdd"_s));
    menu->close();

    QTest::mouseClick(w.findChild<QToolButton*>(u"ToolButtonCheck"_s), Qt::LeftButton);
    FindingsDialog& dialog = m_gui->findingsDialog();
    QCOMPARE(dialog.findChild<QLabel*>(u"spellingSummary"_s)->text(),
             u"Pisowni nie sprawdzono: nie znaleziono słownika języka polskiego (pakiet hunspell-pl)."_s);
    // The summary gives the reason in words, and the list is hidden, so that an empty one is not
    // taken for a text without mistakes.
    QVERIFY(!dialog.findChild<QListWidget*>(u"spellingList"_s)->isVisible());
    QVERIFY(m_gui->prompts.asked().isEmpty());
}

TEREVIN_GUI_TEST_MAIN(TestSpellingGui)
#include "tst_spellinggui.moc"

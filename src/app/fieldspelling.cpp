/*
 * Attaches a spelling object to the checked fields that are plain text or line edits, and adds the
 * word's entries to their context menus. The constructor fills two kinds of hashes: by field
 * number, for selectWord and the accessors, and by watched widget, for eventFilter. The filter
 * picks the memo or the line edit path; both look for an underlined word at the position, wrap its
 * replacement in a function and leave the building of the menu to popUp. Where no underlined word
 * is found, the event goes on to the field, which shows its usual menu.
 */
#include "app/fieldspelling.h"

#include "aids/spellchecker.h"
#include "aids/spellingfields.h"
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"
#include "app/spellingunderlines.h"
#include "commands/prompts.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The suggestions a menu shows, the likeliest first.
constexpr int MostSuggestions = 7;

// The word of the list that holds the position (the cursor just after a word is in it too).
const aids::TextWord* wordAt(const QList<aids::TextWord>& words, qsizetype position)
{
    // The result points into the caller's list and is valid only as long as that list is.
    for (const aids::TextWord& word : words) {
        // For a word from 4 to 9 the positions 4 and 9 both match; where two words share a
        // position, the earlier one in the list wins.
        if (position >= word.start && position <= word.end())
            return &word;
    }
    return nullptr;
}

} // namespace

FieldSpelling::FieldSpelling(const Document& document, const FormPages& pages, aids::SpellChecker& checker,
                             Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_checker(checker)
    , m_prompts(prompts)
{
    for (int field : aids::spellCheckedFields(document)) {
        FieldView* view = pages.view(field);
        // A checked field may have no view; it gets no spelling object, and memo() and lineEdit()
        // then return null for it.
        if (!view)
            continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(view->widget())) {
            auto* spelling = new MemoSpelling(memo, checker, this);
            m_memoOfField.insert(field, spelling);
            m_memos.insert(memo, spelling);
            // A context menu asked for with the mouse arrives at the viewport, one from the
            // keyboard at the memo that has the focus, so both are watched and lead to the same
            // object.
            m_memos.insert(memo->viewport(), spelling);
            memo->installEventFilter(this);
            memo->viewport()->installEventFilter(this);
        } else if (auto* edit = qobject_cast<QLineEdit*>(view->widget())) {
            auto* spelling = new LineEditSpelling(edit, checker, this);
            m_editOfField.insert(field, spelling);
            m_edits.insert(edit, spelling);
            edit->installEventFilter(this);
        }
    }
}

bool FieldSpelling::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false passes the event on, so until the checker is ready the fields keep their own
    // menus.
    if (event->type() != QEvent::ContextMenu || !m_checker.isReady())
        return false;
    auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    if (MemoSpelling* memo = m_memos.value(watched))
        return offerForMemo(memo, menuEvent);
    if (LineEditSpelling* edit = m_edits.value(watched))
        return offerForLineEdit(edit, menuEvent);
    return false;
}

bool FieldSpelling::offerForMemo(MemoSpelling* spelling, QContextMenuEvent* event)
{
    QPlainTextEdit* memo = spelling->memo();
    // The mouse points at the word; from the keyboard the menu is for the word at the cursor.
    const QTextCursor at =
        event->reason() == QContextMenuEvent::Mouse ? memo->cursorForPosition(event->pos()) : memo->textCursor();
    const QTextBlock block = at.block();
    // Kept in a local variable because found points into it until the word has been copied out
    // below.
    const QList<aids::TextWord> underlined = MemoSpelling::underlined(block);
    const aids::TextWord* found = wordAt(underlined, at.positionInBlock());
    if (!found)
        return false;
    // The word is counted from the start of its paragraph, the cursor from the start of the
    // document: in a block at 120, a word at 7 of length 5 spans 127 to 132.
    const int start = block.position() + int(found->start);
    const int end = block.position() + int(found->end());
    const QString word = block.text().sliced(found->start, found->length);
    // The menu stays open after this method returns, and the memo may be deleted meanwhile. The
    // function therefore holds a guarded pointer and copies of the range and the word, never found
    // itself.
    QPointer<QPlainTextEdit> target(memo);
    popUp(
        memo->createStandardContextMenu(), word,
        [target, start, end, word](const QString& replacement) {
            if (!target)
                return;
            QTextCursor cursor(target->document());
            // If the text has become too short, setPosition ignores the position out of range, the
            // selection does not match the word and nothing is replaced.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            if (cursor.selectedText() != word)
                return; // the text has changed under the menu
            // Inserting over a selection replaces it, and the change can be undone.
            cursor.insertText(replacement);
            target->setTextCursor(cursor);
        },
        event);
    return true;
}

bool FieldSpelling::offerForLineEdit(LineEditSpelling* spelling, QContextMenuEvent* event)
{
    QLineEdit* edit = spelling->edit();
    const int position =
        event->reason() == QContextMenuEvent::Mouse ? edit->cursorPositionAt(event->pos()) : edit->cursorPosition();
    const aids::TextWord* found = wordAt(spelling->underlined(), position);
    if (!found)
        return false;
    const int start = int(found->start);
    const int length = int(found->length);
    const QString word = edit->text().sliced(start, length);
    QPointer<QLineEdit> target(edit);
    popUp(
        edit->createStandardContextMenu(), word,
        [target, start, length, word](const QString& replacement) {
            // mid accepts a range past the end, where sliced does not: a text shortened under the
            // menu gives a different string, and the replacement is given up.
            if (!target || target->text().mid(start, length) != word)
                return;
            // insert replaces what is selected, so the word must be selected first. Unlike
            // setText, it keeps the undo history.
            target->setSelection(start, length);
            target->insert(replacement);
        },
        event);
    return true;
}

void FieldSpelling::popUp(QMenu* menu, const QString& word, const std::function<void(const QString&)>& replace,
                          QContextMenuEvent* event)
{
    // Null if the menu is empty, and insertAction then appends. As everything below is inserted
    // before this same action, the entries appear in the order in which they are added.
    QAction* standard = menu->actions().value(0);
    const QStringList suggestions = m_checker.suggestions(word).mid(0, MostSuggestions);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, menu);
        action->setObjectName(u"spellingSuggestion"_s);
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        // Both values are captured by copy, since the references end with this method while the
        // menu is still open.
        connect(action, &QAction::triggered, menu, [replace, suggestion] { replace(suggestion); });
        menu->insertAction(standard, action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(u"(brak propozycji)"_s, menu);
        none->setEnabled(false);
        menu->insertAction(standard, none);
    }
    menu->insertSeparator(standard);
    auto* add = new QAction(u"Dodaj do słownika"_s, menu);
    add->setObjectName(u"spellingAdd"_s);
    connect(add, &QAction::triggered, this, [this, word] { addToDictionary(word); });
    menu->insertAction(standard, add);
    auto* ignore = new QAction(u"Ignoruj"_s, menu);
    ignore->setObjectName(u"spellingIgnore"_s);
    connect(ignore, &QAction::triggered, this, [this, word] { m_checker.ignore(word); });
    menu->insertAction(standard, ignore);
    menu->insertSeparator(standard);
    menu->setObjectName(u"spellingMenu"_s);
    // popup returns at once and the standard menu belongs to whoever created it, so the menu has
    // to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void FieldSpelling::addToDictionary(const QString& word)
{
    const IoResult added = m_checker.addToDictionary(word);
    // The arg with several values fills all the markers in one pass, so a "%2" within the word or
    // the path is not taken for a marker.
    if (!added.ok())
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s,
                       u"Wyraz „%1” będzie uznawany za poprawny do końca pracy programu, ale nie można go zapisać w "
                       u"słowniku użytkownika %2:\n%3"_s.arg(word, QDir::toNativeSeparators(m_checker.userDictionary()),
                                                             added.reason));
}

void FieldSpelling::selectWord(int field, qsizetype start, qsizetype length)
{
    // Here start counts from the beginning of the whole text, not of a paragraph: 12 with length 5
    // selects 12 to 17. A field without a spelling object is left as it is.
    if (MemoSpelling* spelling = memo(field)) {
        QPlainTextEdit* memo = spelling->memo();
        QTextCursor cursor(memo->document());
        cursor.setPosition(int(start));
        cursor.setPosition(int(start + length), QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        memo->ensureCursorVisible();
    } else if (LineEditSpelling* spelling = lineEdit(field)) {
        spelling->edit()->setSelection(int(start), int(length));
    }
}

} // namespace terevin

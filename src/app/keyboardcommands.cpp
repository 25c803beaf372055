/*
 * Gives the window four shortcuts, two that go between a memo and its worksheet and two that
 * resize the memo with the focus. A worksheet key first picks a memo, then makes the same
 * FieldClicks calls as a click on it, so that the session's target and the worksheet shown agree.
 * That target is also what leads back from the worksheet on the next press. The pages must be
 * built before the constructor runs, as it writes the keys into their memos' descriptions.
 */
#include "app/keyboardcommands.h"

#include "app/fieldnavigator.h"
#include "app/fields/fieldwidgets.h"
#include "app/formtabs.h"
#include "app/hintpanel.h"
#include "app/pages/formpages.h"
#include "app/windowshortcuts.h"
#include "commands/fieldclicks.h"
#include "document/document.h"
#include "session/session.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The memo fields that the worksheet writes into: the card's and the protocol's.
std::array<int, 2> memosOf(const Document& document, Tab worksheet)
{
    const auto& numbers = FieldClicks::memosOf(worksheet);
    return {document.catalog().objectIndex(numbers[0]), document.catalog().objectIndex(numbers[1])};
}

bool receives(const Document& document, int field, Tab worksheet)
{
    // A negative index stands for no field and must not reach info().
    return field >= 0 && std::ranges::find(FieldClicks::memosOf(worksheet), document.info(field).number) !=
                             FieldClicks::memosOf(worksheet).end();
}

QString keyText(const QKeySequence& key)
{
    return key.toString(QKeySequence::NativeText);
}

} // namespace

KeyboardCommands::KeyboardCommands(Session& session, FieldClicks& clicks, FormTabs& tabs, FormPages& pages,
                                   HintPanel& panel, FieldNavigator& navigator, WindowShortcuts& shortcuts,
                                   QWidget* window)
    : QObject(window)
    , m_session(session)
    , m_clicks(clicks)
    , m_tabs(tabs)
    , m_pages(pages)
    , m_panel(panel)
    , m_navigator(navigator)
{
    for (Tab worksheet : {Tab::Circumstances, Tab::Causes}) {
        const QString caption = FormPages::caption(worksheet);
        const QKeySequence key = worksheetKey(worksheet);
        connect(addKey(caption, key, window, shortcuts), &QAction::triggered, this,
                [this, worksheet] { goToWorksheet(worksheet); });
        const QString said = u"%1 (%2)"_s.arg(caption, keyText(key));
        m_tabs.setToolTip(worksheet, said);
        for (int field : memosOf(m_session.document(), worksheet)) {
            FieldView* memo = m_pages.view(field);
            if (!memo)
                continue;
            memo->widget()->setToolTip(said);
            // The key is added to a description the memo already has: "A" becomes "A. " and the
            // caption with its key.
            const QString described = memo->spokenDescription();
            memo->setSpokenName(memo->spokenName(), described.isEmpty() ? said : described + u". "_s + said);
        }
    }
    connect(addKey(u"Rozwiń"_s, HintPanel::expandKey(), window, shortcuts), &QAction::triggered, this,
            [this] { expandFocusedMemo(true); });
    connect(addKey(u"Schowaj"_s, HintPanel::collapseKey(), window, shortcuts), &QAction::triggered, this,
            [this] { expandFocusedMemo(false); });
}

QKeySequence KeyboardCommands::worksheetKey(Tab worksheet)
{
    // Any tab but Causes gets the O key, so a further worksheet would need a branch of its own.
    return QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | (worksheet == Tab::Causes ? Qt::Key_R : Qt::Key_O));
}

QAction* KeyboardCommands::addKey(const QString& text, const QKeySequence& key, QWidget* window,
                                  WindowShortcuts& shortcuts)
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    window->addAction(action);
    shortcuts.add(action);
    return action;
}

int KeyboardCommands::memoFor(Tab worksheet) const
{
    const Document& document = m_session.document();
    // Both casts pass null on, so no focus, or a focus outside the memos, falls through to the
    // next choice.
    if (auto* focused = dynamic_cast<FieldView*>(qobject_cast<MemoField*>(QApplication::focusWidget()));
        focused && receives(document, focused->fieldIndex(), worksheet))
        return focused->fieldIndex();
    // A target of the other worksheet does not count here.
    if (receives(document, m_session.worksheetTarget(), worksheet))
        return m_session.worksheetTarget();
    for (int field : memosOf(document, worksheet)) {
        if (document.info(field).tab == m_tabs.active())
            return field;
    }
    return -1;
}

void KeyboardCommands::goToWorksheet(Tab worksheet)
{
    if (m_tabs.active() == worksheet) {
        // A target that belongs to the other worksheet leaves the view as it is.
        if (receives(m_session.document(), m_session.worksheetTarget(), worksheet))
            m_navigator.reveal(m_session.worksheetTarget());
        return;
    }
    const int memo = memoFor(worksheet);
    if (memo < 0)
        return; // the statistical card has no memo that a worksheet writes into
    // As a click on the memo decides: the worksheets' target, its worksheet shown, the other gone.
    const int hint = m_session.document().info(memo).number;
    m_clicks.chooseWorksheetTarget(hint, memo);
    // Comes before setActive, while the memo's tab is still the active one; false says that no
    // mouse click asked for it.
    m_clicks.revealWorksheets(hint, m_tabs.active(), false);
    m_tabs.setActive(worksheet);
    QWidget* sheet = m_pages.tabSheet(worksheet);
    for (int field : m_session.document().catalog().fieldsOf(worksheet)) {
        FieldView* view = m_pages.view(field);
        // isVisibleTo asks about the sheet's own contents, so fields on a group page that is not
        // shown are passed over.
        if (view && view->widget()->isVisibleTo(sheet) && view->widget()->isEnabled()) {
            m_navigator.reveal(field);
            return;
        }
    }
}

void KeyboardCommands::expandFocusedMemo(bool expand)
{
    // Without a focused memo the key does nothing. The panel also ignores a memo already in the
    // wanted state: one 48 high is under its threshold of 100, so collapsing it changes nothing.
    if (auto* memo = qobject_cast<MemoField*>(QApplication::focusWidget()))
        m_panel.setMemoExpanded(memo, expand);
}

} // namespace terevin

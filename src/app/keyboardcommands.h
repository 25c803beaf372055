#pragma once

#include "document/fieldkind.h"

#include <QObject>

class QAction;
class QWidget;

namespace terevin {

class FieldClicks;
class FieldNavigator;
class FormPages;
class FormTabs;
class HintPanel;
class Session;
class WindowShortcuts;

// The keys of what the mouse does without a command of its own: a worksheet shown from the memo
// it writes into (Ctrl+Shift+O, Ctrl+Shift+R; the same key goes back to the memo), and the memo
// with the focus expanded or collapsed as "Rozwiń" and "Schowaj" do. The worksheet tabs and the
// four memos say their key.
class KeyboardCommands : public QObject {
    Q_OBJECT
public:
    KeyboardCommands(Session& session, FieldClicks& clicks, FormTabs& tabs, FormPages& pages, HintPanel& panel,
                     FieldNavigator& navigator, WindowShortcuts& shortcuts, QWidget* window);

    static QKeySequence worksheetKey(Tab worksheet);

    // Shows the worksheet with the memo it writes into: the memo with the focus, else the one it
    // wrote into last, else the memo of the form in front; from the worksheet, back to that memo.
    void goToWorksheet(Tab worksheet);

private:
    QAction* addKey(const QString& text, const QKeySequence& key, QWidget* window, WindowShortcuts& shortcuts);
    int memoFor(Tab worksheet) const;
    void expandFocusedMemo(bool expand);

    Session& m_session;
    FieldClicks& m_clicks;
    FormTabs& m_tabs;
    FormPages& m_pages;
    HintPanel& m_panel;
    FieldNavigator& m_navigator;
};

} // namespace terevin

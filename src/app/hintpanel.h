#pragma once

#include "platform/datapaths.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace terevin {

class CodeSearchBox;
class FieldClicks;
class FileOpener;
class FormTabs;
class NoticeBar;
class Session;

// The right-hand panel, a view of the session's hints: the hint of the field clicked last in
// Memo1, "Zawijaj wiersze" (CheckBox2) and the legal-texts button (Button1); it also owns the
// memo expand button (Button8), which it places under the memo clicked last.
class HintPanel : public QWidget {
    Q_OBJECT
public:
    // What a click decides besides the hint is the clicks' to say.
    HintPanel(Session& session, FieldClicks& clicks, const FormTabs& tabs, FileOpener* opener, const DataPaths& paths,
              QWidget* parent = nullptr);

    CodeSearchBox* codeSearch() const { return m_search; }
    // Where the click's informational messages stand, above the hint.
    NoticeBar* notices() const { return m_notices; }

    void clear();
    // A command's one-line report, in place of the panel's content.
    void showStatus(const QString& line);
    void setWrapping(bool wrap);
    void hideExpandButton();

    // A field or a caption was clicked: its hint, and what the hint number brings with it (klik).
    void showHintFor(QWidget* control);
    // A field was reached with the keyboard: the same, without the informational messages, which
    // are for the mouse. The hint it shows already is not shown again.
    void followFocus(QWidget* control);
    // Ctrl+F in a code combo: its own list, also when it was reached with Tab and the panel still
    // shows the hint of the field before, and the focus into the search line.
    void searchCodesOf(QWidget* combo);
    // Button8: the memo clicked last grows to show more lines, or shrinks back (Button8Click).
    void toggleMemoHeight();
    // The same for a memo reached with the keyboard, which its keys expand or collapse.
    void setMemoExpanded(QWidget* memo, bool expanded);
    static QKeySequence expandKey();
    static QKeySequence collapseKey();
    // Button1: the legal text of the field clicked last, with the system's application: the
    // regulation for 5 and 622, the act for 225, found beside the other data files or else
    // relative to the current directory (Button1Click).
    void openLegalText();

signals:
    // A memo changed its height: the pages are to be fitted to their content again.
    void memoResized();

private:
    void showHint(QWidget* control, bool byClick);
    // The memo at its expanded or its usual height, the page laid out again around it.
    void resizeMemo(QWidget* memo, bool expanded);
    // What Memo1 shows: a hint or a report, or the preview of a memo that receives composed texts.
    void showText(const QString& text);
    void showPreview(const QString& text);
    void placeExpandButton(QWidget* memo);

    Session& m_session;
    FieldClicks& m_clicks;
    const FormTabs& m_tabs;
    FileOpener* m_opener;
    DataPaths m_paths;
    QPlainTextEdit* m_hintText;     // Memo1
    QCheckBox* m_wrapCheck;         // CheckBox2
    QPushButton* m_legalTextButton; // Button1
    QPushButton* m_expandButton;    // Button8
    CodeSearchBox* m_search;
    NoticeBar* m_notices;
    QPointer<QWidget> m_hintOf;       // the field or caption whose hint the panel shows
    QString m_preview;                // the preview Memo1 shows, if it shows one
    QPointer<QWidget> m_expandedMemo; // the memo the expand button acts on (PNL2)
    bool m_expands = true;            // pressing the button expands it, else collapses it (ROZWIN)
};

} // namespace terevin

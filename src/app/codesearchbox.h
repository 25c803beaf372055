#pragma once

#include "hints/codesearch.h"

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QStackedWidget;
class QWidget;

namespace terevin {

class CodeMatches;
class LineDelegate;

// The search of the hint panel in the code list of a code combo. While the panel holds such a
// list, the search line (hintSearch) stands above it and the list (hintMatches) takes the place
// of the memo: the whole hint without words, else the code lines that contain every word typed,
// each group's heading above its first match, the first match selected. Up and Down move
// through the codes; Enter or a double click chooses one for the combo the list belongs to;
// Escape clears the search and goes back to the combo.
class CodeSearchBox : public QObject {
    Q_OBJECT
public:
    // The panel lays out the search line and, in the place of its memo (hintView), the area where
    // the memo and the list take turns.
    CodeSearchBox(QPlainTextEdit* hintView, QWidget* panel);

    QLineEdit* searchLine() const { return m_line; }
    QWidget* hintArea() const;
    QListView* matchesView() const { return m_view; }

    // The panel shows the hint of a code combo (the field of that index): its lines are searched.
    // False, and nothing shown, for a hint without a code line.
    bool showList(QWidget* combo, int field, const QStringList& hintLines);
    // The panel shows anything else, in its memo.
    void hideList();
    // The panel holds the list of this combo, clicked last of the rows that share one list.
    bool showsListOf(const QWidget* combo) const { return m_field >= 0 && m_combo == combo; }
    // Ctrl+F: the focus into the search line, what it holds selected.
    void focusSearch();
    // Ctrl+F in the combo asks for its own list (listRequested).
    void watchCombo(QWidget* combo);
    void setWrapping(bool wrap);

signals:
    void listRequested(QWidget* combo);
    // The code exactly as the combo holds it (" 1", "-", "06.06").
    void codeChosen(int field, const QString& code);
    // Escape, or a code chosen: the focus goes back to the combo.
    void backToField(int field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMatches(const QString& query);
    bool handleKey(QKeyEvent* key);
    void moveSelection(int step);
    void chooseRow(int row);
    void returnToField();
    void clearQuietly();

    QPlainTextEdit* m_hintView;
    QLineEdit* m_line;
    QAction* m_clear; // the search line's clear button
    QStackedWidget* m_area;
    QListView* m_view;
    CodeMatches* m_matches;
    LineDelegate* m_lines;
    CodeSearch m_search;
    QPointer<QWidget> m_combo;
    int m_field = -1; // the combo's field while the panel holds its list, else -1
};

} // namespace terevin

#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace terevin {

class DeadlinesView;
class Document;
class FindingMarkers;

// "Sprawdź": the terms of the procedure ("Terminy", DeadlinesView) above every finding of the
// soft checks of the three forms, one row each, reading "<tab>, <item> <label>: <finding>"
// (findingsList); a click on a row takes the user to the field. It stays beside the main window
// without blocking it and follows the findings as the user corrects them.
class FindingsDialog : public QDialog {
    Q_OBJECT
public:
    FindingsDialog(const Document& document, FindingMarkers& markers, QWidget* parent);

    // Checks the forms as they stand, the field being typed in included, and shows the findings.
    void showDialog();
    QListWidget* list() const { return m_list; }
    // A section of its own below the findings, such as the spelling's.
    void addSection(QWidget* section);

    // A field as the list names it: its tab, the number of its item and its label
    // ("Karta wypadku, I.2. NIP").
    static QString caption(const Document& document, int field);

signals:
    void fieldRequested(int field);

private:
    void showFindings();

    const Document& m_document;
    FindingMarkers& m_markers;
    DeadlinesView* m_deadlines;
    QLabel* m_summary;
    QListWidget* m_list;
};

} // namespace terevin

#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QTimer;

namespace terevin {

class Document;
namespace aids {
class SpellChecker;
}

// "Pisownia" in "Sprawdź": each misspelt word of the memos and long edits, once per field, with
// its field and how often it stands there (spellingList); a click on a row takes the user to the
// word. Where no dictionary is installed, one line says so. The list follows the texts while the
// dialog is open.
class SpellingSection : public QWidget {
    Q_OBJECT
public:
    SpellingSection(const Document& document, aids::SpellChecker& checker, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    void showMisspellings();

signals:
    void wordRequested(int field, qsizetype start, qsizetype length);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Document& m_document;
    aids::SpellChecker& m_checker;
    QLabel* m_summary;
    QListWidget* m_list;
    QTimer* m_pending; // a new list after the user has stopped typing for a moment
};

} // namespace terevin

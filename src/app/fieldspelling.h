#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QContextMenuEvent;
class QMenu;

namespace terevin {

class Document;
class FormPages;
class LineEditSpelling;
class MemoSpelling;
class Prompts;
namespace aids {
class SpellChecker;
}

// The spelling check in the fields: the underlines in every memo and long single-line edit, and
// in their context menus, over a misspelt word, the dictionary's suggestions, "Dodaj do słownika"
// and "Ignoruj" above the field's own entries. It is attached to the field widgets from outside,
// and must be deleted before them (it watches their events).
class FieldSpelling : public QObject {
    Q_OBJECT
public:
    FieldSpelling(const Document& document, const FormPages& pages, aids::SpellChecker& checker, Prompts& prompts,
                  QObject* parent = nullptr);

    MemoSpelling* memo(int field) const { return m_memoOfField.value(field); }
    LineEditSpelling* lineEdit(int field) const { return m_editOfField.value(field); }
    // Selects a word of the field's text, which the field navigator has brought into view.
    void selectWord(int field, qsizetype start, qsizetype length);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool offerForMemo(MemoSpelling* spelling, QContextMenuEvent* event);
    bool offerForLineEdit(LineEditSpelling* spelling, QContextMenuEvent* event);
    // Puts the word's entries above the standard ones and shows the menu.
    void popUp(QMenu* menu, const QString& word, const std::function<void(const QString&)>& replace,
               QContextMenuEvent* event);
    void addToDictionary(const QString& word);

    aids::SpellChecker& m_checker;
    Prompts& m_prompts;
    QHash<int, MemoSpelling*> m_memoOfField;
    QHash<int, LineEditSpelling*> m_editOfField;
    QHash<QObject*, MemoSpelling*> m_memos; // by the memo and by its viewport
    QHash<QObject*, LineEditSpelling*> m_edits;
};

} // namespace terevin

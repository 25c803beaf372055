#pragma once

#include "aids/spellingwords.h"

#include <QObject>
#include <QTextBlock>

#include <utility>

class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace terevin {

namespace aids {
class SpellChecker;
}

// The look of a misspelt word: a wavy red underline, which shows by its shape as well as by
// its colour, so that it does not depend on telling red apart. It is painted over the field's
// own painting, so the text and its layout stay as they are.
QColor misspeltColour();

// Underlines the misspelt words of a memo. Only what the user sees is checked: the paragraph
// an edit changed at once, the others when they scroll into view, each once for the checker's
// present words (its generation, kept as the paragraph's user state). The word being typed is
// left alone until the cursor leaves it.
class MemoSpelling : public QObject {
    Q_OBJECT
public:
    MemoSpelling(QPlainTextEdit* memo, aids::SpellChecker& checker, QObject* parent);

    QPlainTextEdit* memo() const { return m_memo; }
    // The paragraphs in view that were not checked with the checker's present words.
    void checkVisible();
    // The misspelt words of the paragraph as underlined now.
    static QList<aids::TextWord> underlined(const QTextBlock& block);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeChange(int position, int removed, int added);
    void checkBlock(const QTextBlock& block, int typedWordEnd = -1);
    void leaveTypedWord();
    std::pair<QTextBlock, QTextBlock> visibleParagraphs() const;
    void paintUnderlines();

    QPlainTextEdit* m_memo;
    QWidget* m_viewport;
    aids::SpellChecker& m_checker;
    QTimer* m_pending;       // a check of the view once a change of many paragraphs is laid out
    int m_typedWordEnd = -1; // where the word left unchecked while it is typed ends
    bool m_painting = false; // while the memo paints its text, before the underlines
};

// The same for a single-line edit, whose whole line is checked as it changes; the underlines
// are painted over the edit's own painting.
//
// Both watch their field's events: they must go before the field does, or they would be told of
// what a field in its destructor does (it loses the focus) and reach a memo that is one no more.
class LineEditSpelling : public QObject {
    Q_OBJECT
public:
    LineEditSpelling(QLineEdit* edit, aids::SpellChecker& checker, QObject* parent);

    QLineEdit* edit() const { return m_edit; }
    void check();
    const QList<aids::TextWord>& underlined() const { return m_misspelt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeTextChange();
    void underline();
    void paintUnderlines();

    QLineEdit* m_edit;
    aids::SpellChecker& m_checker;
    QList<aids::TextWord> m_misspelt;
    int m_typedWordEnd = -1;
    bool m_painting = false;
};

} // namespace terevin

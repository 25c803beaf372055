#pragma once

#include "hints/hintstore.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace terevin {

class MainWindow;

// The right-hand panel: the hint of the field clicked last in Memo1, "Zawijaj wiersze"
// (CheckBox2) and the legal-texts button (Button1); it also owns the memo expand button
// (Button8), which it places under the memo clicked last.
class HintPanel : public QWidget {
    Q_OBJECT
public:
    explicit HintPanel(MainWindow& window);

    QPlainTextEdit* memo1() const { return m_memo1; }
    QCheckBox* checkBox2() const { return m_checkBox2; }
    QPushButton* button1() const { return m_button1; }
    QPushButton* button8() const { return m_button8; }
    const HintStore& hints() const { return m_hints; }

    // Reads the hints file once at start-up and reports what could not be read.
    void loadHints(const QString& path);
    void clear();
    // A command's one-line report, in place of the panel's content.
    void report(const QString& line);
    void setWrapChecked(bool checked);
    void hideExpandButton();

    void klik(QWidget* sender);
    void Button8Click();
    void CheckBox2Change(bool checked);
    void Button1Click();

private:
    // An information box with "OK" and "Nie pokazuj tego komunikatu" (the default, also the
    // answer of Escape), which silences it by setting the given flag.
    void inform(int flag, const QString& text);
    void placeExpandButton(QWidget* memo);
    void revealWorksheet(int number);

    MainWindow& m_window;
    HintStore m_hints;
    QPlainTextEdit* m_memo1;
    QCheckBox* m_checkBox2;
    QPushButton* m_button1;
    QPushButton* m_button8;
    QPointer<QWidget> PNL2; // the memo the expand button acts on
    bool ROZWIN = true;     // pressing the button expands PNL2 (else it collapses it)
};

} // namespace terevin

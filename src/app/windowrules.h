#pragma once

#include <QObject>

namespace terevin {

class FormPages;
class Prompts;
class Session;
namespace aids {
class FieldRules;
}

// The window's side of the authoring aids: the change events that mark the documentation
// modified, the field rules on editing done, the import buttons and the two "Zatwierdź"
// buttons of the worksheets.
class WindowRules : public QObject {
    Q_OBJECT
public:
    WindowRules(Session& session, aids::FieldRules& rules, Prompts& prompts, const FormPages& pages,
                QObject* parent = nullptr);

    // A field's value changed: every field with a change event marks the documentation
    // modified; the followers of aids::FieldRules keep their enabled states themselves.
    void fieldChanged(int index);
    void editingDone(int index);
    // A code chosen in the hint panel's search: as if the user had typed it into the combo and
    // left it, so the code lookup and the other rules of leaving it run once.
    void chooseCode(int combo, const QString& code);

    void importCardFromProtocol();        // Button5
    void importProtocolFromCard();        // Button4
    void importStatisticalFromCard();     // Button2
    void importStatisticalFromProtocol(); // Button3
    // "Zatwierdź" of the circumstances (Button6) and of the causes (Button7): the composed text
    // into the memo clicked last.
    void composeCircumstances();
    void composeCauses();

signals:
    void status(const QString& line);

private:
    void connectButtons();
    void reportImport(const QString& line);
    // The confirmation line for the memo a composer wrote into.
    void reportTransfer();

    Session& m_session;
    aids::FieldRules& m_rules;
    Prompts& m_prompts;
    const FormPages& m_pages;
};

} // namespace terevin

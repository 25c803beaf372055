#pragma once

#include "aids/circumstancescomposer.h"

#include <QObject>

namespace terevin {

class Prompts;
class Session;
namespace aids {
class FieldRules;
}

// The authoring aids as commands: the rules of leaving a field, a code chosen from the hint
// panel, the four import buttons and the two "Zatwierdź" buttons of the worksheets.
class AidCommands : public QObject {
    Q_OBJECT
public:
    AidCommands(Session& session, aids::FieldRules& rules, Prompts& prompts, QObject* parent = nullptr);

    // The field's rules when the user leaves it.
    void editingDone(int index);
    // A code chosen in the hint panel's search: as if the user had typed it into the combo and
    // left it, so the code lookup and the other rules of leaving it run once.
    void chooseCode(int combo, const QString& code);

    void importCardFromProtocol();        // Button5
    void importProtocolFromCard();        // Button4
    void importStatisticalFromCard();     // Button2
    void importStatisticalFromProtocol(); // Button3
    // "Zatwierdź" of the circumstances (Button6), with the page each group shows, and of the
    // causes (Button7): the composed text into the memo clicked last.
    void composeCircumstances(const aids::GroupPages& completion);
    void composeCauses();

signals:
    void status(const QString& line);

private:
    void reportImport(const QString& line);
    // The confirmation line for the memo a composer wrote into.
    void reportTransfer();

    Session& m_session;
    aids::FieldRules& m_rules;
    Prompts& m_prompts;
};

} // namespace terevin

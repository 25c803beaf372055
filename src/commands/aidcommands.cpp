/*
 * Runs each authoring aid on the session's document and sees that the field rules follow, because
 * the values are set from code and not by the user leaving a field. Imports write first, then run
 * afterImport(), then report in the status line. The two composers write into the session's
 * worksheet target, a field index set by an earlier click on a memo, and do nothing while it is
 * negative.
 */
#include "commands/aidcommands.h"

#include "aids/causescomposer.h"
#include "aids/fieldrules.h"
#include "aids/importproposals.h"
#include "aids/imports.h"
#include "commands/prompts.h"
#include "session/session.h"

using namespace Qt::StringLiterals;

namespace terevin {

AidCommands::AidCommands(Session& session, aids::FieldRules& rules, Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_rules(rules)
    , m_prompts(prompts)
{}

void AidCommands::editingDone(int index)
{
    m_rules.editingDone(index);
}

void AidCommands::chooseCode(int combo, const QString& code)
{
    Document& document = m_session.document();
    if (!document.isEnabled(combo))
        return; // the list was shown before its combo was disabled: the user cannot type there now
    document.setText(combo, code);
    // The rules get only the field's index, so the code has to be in the document before they run.
    m_rules.editingDone(combo);
}

void AidCommands::reportImport(const QString& line)
{
    m_rules.afterImport();
    emit status(line);
}

void AidCommands::importCardFromProtocol()
{
    reportImport(aids::importCardFromProtocol(m_session.document()));
}

void AidCommands::importProtocolFromCard()
{
    reportImport(aids::importProtocolFromCard(m_session.document()));
}

void AidCommands::importStatisticalFromCard()
{
    reportImport(aids::importStatisticalFromCard(m_session.document()));
}

// The fixed fields first, as always; then what the protocol and the causes worksheet also say,
// written only as far as the user confirms it.
void AidCommands::importStatisticalFromProtocol()
{
    Document& document = m_session.document();
    const QString report = aids::importStatisticalFromProtocol(document);
    // The rules run before the proposals are gathered, so that these are worked out from the
    // document as the fixed import and its rules left it.
    m_rules.afterImport();
    const QList<aids::Proposal> proposals =
        aids::proposalsFromProtocol(document, m_session.hints(), QDate::currentDate());
    if (!proposals.isEmpty()) {
        Prompts::Proposals shown{u"Import z protokołu wypadku"_s, {}};
        // The first flag is true only for a writable proposal that replaces nothing, the second
        // for any writable one. A writable proposal that replaces something thus gives false,
        // true.
        for (const aids::Proposal& proposal : proposals)
            shown.rows.append({proposal.text, proposal.writable && !proposal.replaces(), proposal.writable});
        // Rows were appended in the order of the proposals, so a confirmed row number is also an
        // index into that list. With three proposals, 0 to 2 are taken and -1 or 3 is dropped.
        QList<aids::Proposal> confirmed;
        for (int row : m_prompts.confirmProposals(shown)) {
            if (row >= 0 && row < proposals.size())
                confirmed << proposals.at(row);
        }
        aids::writeProposals(document, m_rules, confirmed);
    }
    emit status(report);
}

void AidCommands::reportTransfer()
{
    // The target is a field index, not a hint number, so each memo's name is resolved to its index
    // before comparing. A target other than these four memos gets no status line.
    const int target = m_session.worksheetTarget();
    if (target == FieldName(u"object440").index() || target == FieldName(u"object450").index())
        emit status(u"Dane przekazano do Protokołu wypadku."_s);
    else if (target == FieldName(u"object232").index() || target == FieldName(u"object335").index())
        emit status(u"Dane przekazano do Karty wypadku."_s);
}

void AidCommands::composeCircumstances(const aids::GroupPages& completion)
{
    if (m_session.worksheetTarget() < 0)
        return; // the tab is shown only by clicking one of its memos, which sets the target
    m_session.document().setText(m_session.worksheetTarget(),
                                 aids::composeCircumstances(m_session.document(), completion));
    reportTransfer();
}

void AidCommands::composeCauses()
{
    if (m_session.worksheetTarget() < 0)
        return;
    const aids::ComposedCauses causes = aids::composeCauses(m_session.document());
    m_session.document().setText(m_session.worksheetTarget(), causes.text);
    // The text is already in the memo when the warnings come: they inform, and can't stop the
    // transfer.
    for (const QString& warning : causes.warnings)
        m_prompts.tell(Prompts::Icon::None, u"Terevin"_s, warning);
    reportTransfer();
}

} // namespace terevin

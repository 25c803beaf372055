/*
 * Carries the window's button clicks, field edits and chosen hint codes over to the aids, which
 * work on the session's document. The import handlers let an aid fill the document first, then
 * have the field rules catch up, and end with a status line. The two composing handlers write into
 * the memo that the session holds as the worksheet target, and do nothing while there is none.
 */
#include "app/windowrules.h"

#include "aids/causescomposer.h"
#include "aids/circumstancescomposer.h"
#include "aids/fieldrules.h"
#include "aids/importproposals.h"
#include "aids/imports.h"
#include "app/pages/formpages.h"
#include "app/prompts.h"
#include "session/session.h"

#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace terevin {

WindowRules::WindowRules(Session& session, aids::FieldRules& rules, Prompts& prompts, const FormPages& pages,
                         QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_rules(rules)
    , m_prompts(prompts)
    , m_pages(pages)
{
    connectButtons();
}

void WindowRules::connectButtons()
{
    // A name that finds no control, or one that is not a push button, is skipped without a
    // message, and its handler is then not connected to anything.
    const auto wire = [&](const QString& name, void (WindowRules::*handler)()) {
        if (auto* button = qobject_cast<QPushButton*>(m_pages.control(name)))
            connect(button, &QPushButton::clicked, this, handler);
    };
    wire(u"Button5"_s, &WindowRules::importCardFromProtocol);
    wire(u"Button4"_s, &WindowRules::importProtocolFromCard);
    wire(u"Button2"_s, &WindowRules::importStatisticalFromCard);
    wire(u"Button3"_s, &WindowRules::importStatisticalFromProtocol);
    wire(u"Button6"_s, &WindowRules::composeCircumstances);
    wire(u"Button7"_s, &WindowRules::composeCauses);
}

void WindowRules::fieldChanged(int index)
{
    if (m_session.document().info(index).row->change != catalog::OnChange::None)
        m_session.setModified();
}

void WindowRules::editingDone(int index)
{
    m_rules.editingDone(index);
}

void WindowRules::chooseCode(int combo, const QString& code)
{
    Document& document = m_session.document();
    if (!document.isEnabled(combo))
        return; // the list was shown before its combo was disabled: the user cannot type there now
    // The text must be in the document before the rules run, because editingDone is given the
    // field's index and not the code.
    document.setText(combo, code);
    m_rules.editingDone(combo);
}

void WindowRules::reportImport(const QString& line)
{
    // The import has already run here: its report is the argument, evaluated before the call. So
    // the rules see the imported values, and the status line comes last.
    m_rules.afterImport();
    emit status(line);
}

void WindowRules::importCardFromProtocol()
{
    reportImport(aids::importCardFromProtocol(m_session.document()));
}

void WindowRules::importProtocolFromCard()
{
    reportImport(aids::importProtocolFromCard(m_session.document()));
}

void WindowRules::importStatisticalFromCard()
{
    reportImport(aids::importStatisticalFromCard(m_session.document()));
}

// The fixed fields first, as always; then what the protocol and the causes worksheet also say,
// written only as far as the user confirms it.
void WindowRules::importStatisticalFromProtocol()
{
    Document& document = m_session.document();
    const QString report = aids::importStatisticalFromProtocol(document);
    // Has to come before the proposals are gathered, so that they are worked out from the document
    // as the fixed fields and the rules left it.
    m_rules.afterImport();
    const QList<aids::Proposal> proposals =
        aids::proposalsFromProtocol(document, m_session.hints(), QDate::currentDate());
    if (!proposals.isEmpty()) {
        Prompts::Proposals shown{u"Import z protokołu wypadku"_s, {}};
        // The first flag is true only for a proposal that can be written and replaces nothing. A
        // writable one that replaces something gets false and true, one that cannot be written
        // gets false twice.
        for (const aids::Proposal& proposal : proposals)
            shown.rows.append({proposal.text, proposal.writable && !proposal.replaces(), proposal.writable});
        QList<aids::Proposal> confirmed;
        // The rows were appended in the order of the proposals, so a returned row is an index into
        // that list; a row outside it is dropped.
        for (int row : m_prompts.confirmProposals(shown)) {
            if (row >= 0 && row < proposals.size())
                confirmed << proposals.at(row);
        }
        aids::writeProposals(document, m_rules, confirmed);
    }
    // The report was made before the proposals and speaks of the fixed fields only; it is emitted
    // also when there was nothing to confirm.
    emit status(report);
}

void WindowRules::reportTransfer()
{
    const int target = m_session.worksheetTarget();
    if (target == FieldName(u"object440").index() || target == FieldName(u"object450").index())
        emit status(u"Dane przekazano do Protokołu wypadku."_s);
    else if (target == FieldName(u"object232").index() || target == FieldName(u"object335").index())
        emit status(u"Dane przekazano do Karty wypadku."_s);
}

void WindowRules::composeCircumstances()
{
    if (m_session.worksheetTarget() < 0)
        return; // the tab is shown only by clicking one of its memos, which sets the target
    aids::GroupPages completion{};
    const QList<QTabWidget*>& groups = m_pages.groups();
    // An entry is true when the second tab of its group is in front: current index 1 gives true, 0
    // gives false. The loop stops at the shorter of the two lists, and entries without a group
    // keep the false they were initialised with.
    for (qsizetype g = 0; g < groups.size() && g < qsizetype(completion.size()); ++g)
        completion[size_t(g)] = groups.at(g)->currentIndex() == 1;
    m_session.document().setText(m_session.worksheetTarget(),
                                 aids::composeCircumstances(m_session.document(), completion));
    reportTransfer();
}

void WindowRules::composeCauses()
{
    if (m_session.worksheetTarget() < 0)
        return;
    const aids::ComposedCauses causes = aids::composeCauses(m_session.document());
    m_session.document().setText(m_session.worksheetTarget(), causes.text);
    // The text is in the memo before the first warning is told, so warnings do not hold back the
    // transfer.
    for (const QString& warning : causes.warnings)
        m_prompts.tell(Prompts::Icon::None, u"Terevin"_s, warning);
    reportTransfer();
}

} // namespace terevin

/*
 * Turns the proposals of an import into a list the user can tick, and answers with the ticks as
 * row numbers. One item is added per proposal in the given order, so a number from tickedRows() is
 * also an index into proposals.rows. The buttons only accept or reject the dialog and leave the
 * ticks alone, so a caller has to look at the dialog's result too.
 */
#include "app/importproposalsdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

ImportProposalsDialog::ImportProposalsDialog(const Prompts::Proposals& proposals, QWidget* parent)
    : QDialog(parent)
    , m_rows(new QListWidget(this))
{
    setObjectName(u"ImportProposalsDialog"_s);
    setWindowTitle(proposals.title);
    auto* caption = new QLabel(u"Można też uzupełnić:"_s, this);
    caption->setBuddy(m_rows);
    m_rows->setObjectName(u"importProposals"_s);
    m_rows->setAccessibleName(caption->text());
    m_rows->setWordWrap(true);
    for (const Prompts::Proposals::Row& row : proposals.rows) {
        auto* item = new QListWidgetItem(row.text, m_rows);
        if (row.tickable) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(Qt::ItemIsSelectable); // shown, greyed, without a box
        }
    }
    // With the focus given to the list at the end, the keyboard starts from the first row.
    m_rows->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* write = buttons->addButton(u"Uzupełnij"_s, QDialogButtonBox::AcceptRole);
    write->setObjectName(u"proposalsWrite"_s);
    write->setDefault(true);
    QPushButton* skip = buttons->addButton(u"Pomiń"_s, QDialogButtonBox::RejectRole);
    skip->setObjectName(u"proposalsSkip"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_rows, 1);
    layout->addWidget(buttons);
    resize(620, 300);
    m_rows->setFocus();
}

QList<int> ImportProposalsDialog::tickedRows() const
{
    QList<int> ticked;
    for (int row = 0; row < m_rows->count(); ++row) {
        const QListWidgetItem* item = m_rows->item(row);
        // Rows without a box are left out but still counted: with rows 0 and 2 ticked and row 1
        // not tickable, the answer is 0 and 2.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
            ticked << row;
    }
    return ticked;
}

} // namespace terevin

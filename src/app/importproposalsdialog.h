#pragma once

#include "commands/prompts.h"

#include <QDialog>

class QListWidget;

namespace terevin {

// "Można też uzupełnić:": what an import can also write, one row each with a box to tick
// (importProposals); "Uzupełnij" writes the ticked rows, "Pomiń" none.
class ImportProposalsDialog : public QDialog {
    Q_OBJECT
public:
    ImportProposalsDialog(const Prompts::Proposals& proposals, QWidget* parent = nullptr);

    QList<int> tickedRows() const;

private:
    QListWidget* m_rows;
};

} // namespace terevin

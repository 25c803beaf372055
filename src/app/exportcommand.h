#pragma once

#include "platform/datapaths.h"

#include <QObject>

namespace terevin {

class FormTabs;
class Prompts;
class Session;

// The export's warning on a tab that holds no form (a worksheet); the print and the PDF give it too.
void warnNotAFormTab(Prompts& prompts);
// The export's one failure message, whatever failed.
void tellExportFailed(Prompts& prompts);

// "Utwórz HTML": the form of the active tab, or all three, each through its save dialog,
// its template and the one fixed failure message.
class ExportCommand : public QObject {
    Q_OBJECT
public:
    ExportCommand(Session& session, Prompts& prompts, FormTabs& tabs, const DataPaths& paths,
                  QObject* parent = nullptr);

    // The export's save dialog asks before replacing a file (set at start-up).
    void setConfirmOverwrite(bool confirm) { m_confirmOverwrite = confirm; }

    // "Utwórz HTML" (ToolButton8Click), as the export mode of the options says.
    void exportHtml();
    // Exports the form of the active tab, which is one of the three forms (Eksport).
    void exportActiveForm();

signals:
    void status(const QString& line);
    // "Tak" to the print-help question: the help is shown instead of the export.
    void printHelpRequested();

private:
    // The print-help question; true when the export goes on.
    bool askPrintHelp();

    Session& m_session;
    Prompts& m_prompts;
    FormTabs& m_tabs;
    DataPaths m_paths;
    bool m_confirmOverwrite = false;
};

} // namespace terevin

#pragma once

#include "document/fieldkind.h"
#include "platform/datapaths.h"

#include <QObject>

namespace terevin {

class Prompts;
class Session;
struct ExportedForm;
struct IoResult;

// The export's warning on a tab that holds no form (a worksheet); the print and the PDF give it too.
void warnNotAFormTab(Prompts& prompts);
// What the user is told when a form could not be written: the export's one failure message, the
// engine's own, or why the output is refused.
void tellOutputFailed(Prompts& prompts, const IoResult& result);

// "Utwórz HTML": the form of the active tab, or all three, each through its save dialog,
// its template and the one fixed failure message.
class ExportCommand : public QObject {
    Q_OBJECT
public:
    ExportCommand(Session& session, Prompts& prompts, const DataPaths& paths, QObject* parent = nullptr);

    // "Utwórz HTML" (ToolButton8Click) with the tab in front, as the export mode of the options says.
    void exportHtml(Tab active);
    // Exports the form of the tab, when it is one of the three forms (Eksport).
    void exportForm(Tab tab);

signals:
    void status(const QString& line);
    // "Tak" to the print-help question: the help is shown instead of the export.
    void printHelpRequested();
    // Exporting all three forms brings each to the front before its save dialog.
    void formShown(Tab tab);

private:
    // The print-help question; true when the export goes on.
    bool askPrintHelp();

    Session& m_session;
    Prompts& m_prompts;
    DataPaths m_paths;
};

} // namespace terevin

#pragma once

#include "document/fieldkind.h"
#include "platform/datapaths.h"

#include <QObject>

namespace terevin {

class Prompts;
class Session;
struct ExportedForm;
struct IoResult;

// "Drukuj" and "Utwórz PDF": the form of the active tab, whatever the export mode, printed or
// made into a PDF by the print engine from its exported page, one engine process a command.
// The engine's work runs while the window waits, busy, for it.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    PrintCommand(Session& session, Prompts& prompts, const DataPaths& paths, QObject* parent = nullptr);

    // "Drukuj": the preview of the pages, then the system's print dialog, then the printer. The
    // preview's pictures are made for a screen of pixelRatio device pixels a logical one.
    void print(Tab active, qreal pixelRatio = 1.0);
    // "Utwórz PDF": the save dialog, then the PDF written there.
    void makePdf(Tab active);

signals:
    void status(const QString& line);

private:
    // A print to a file that could not be written says so, with the system's reason.
    void tellPrintFailed(const IoResult& result, const QString& outputFile);
    // The form of the tab; on a worksheet the export's warning and none.
    const ExportedForm* formOf(Tab tab);

    Session& m_session;
    Prompts& m_prompts;
    DataPaths m_paths;
};

} // namespace terevin

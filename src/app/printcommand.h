#pragma once

#include "export/pdfexport.h"
#include "platform/datapaths.h"

#include <QObject>

class QWidget;

namespace terevin {

class FormTabs;
class Prompts;
class Session;
struct ExportedForm;

// "Drukuj" and "Utwórz PDF": the form of the active tab, whatever the export mode, printed or
// made into a PDF by the print engine from its exported page. The engine's jobs run while the
// window waits, busy, for them.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    // The window shows that it is busy and gives the preview its pixel ratio.
    PrintCommand(Session& session, Prompts& prompts, FormTabs& tabs, const DataPaths& paths, QWidget* window);

    // "Drukuj": the preview of the pages, then the system's print dialog, then the printer.
    void print();
    // "Utwórz PDF": the save dialog, then the PDF written there.
    void makePdf();

signals:
    void status(const QString& line);

private:
    // The form of the active tab; on a worksheet the export's warning and none.
    const ExportedForm* activeForm();
    QString templatePath(const ExportedForm& form) const;
    PrintEngine engine() const;
    void reportFailure(const PdfExport::Result& result);
    void reportEngineFailure(const QString& reason);

    Session& m_session;
    Prompts& m_prompts;
    FormTabs& m_tabs;
    DataPaths m_paths;
    QWidget* m_window;
};

} // namespace terevin

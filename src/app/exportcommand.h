#pragma once

#include <QObject>

namespace terevin {

class MainWindow;

// "Utwórz HTML": the form of the active tab, or all three, each through its save dialog,
// its template and the one fixed failure message.
class ExportCommand : public QObject {
    Q_OBJECT
public:
    explicit ExportCommand(MainWindow& window);

    bool confirmOverwrite = false; // the export's save dialog asks before replacing a file

    void ToolButton8Click();
    // Exports the form of the active tab, which is one of the three forms.
    void Eksport();

private:
    // The print-help question; true when the export goes on.
    bool askPrintHelp();

    MainWindow& m_window;
};

} // namespace terevin

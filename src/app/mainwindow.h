#pragma once

#include "app/formtabs.h"
#include "app/services.h"
#include "document/fieldkind.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QTabWidget;
class QToolButton;
class QSplitter;

namespace terevin {

class Document;
class ExportCommand;
class FieldEvents;
class FieldNavigator;
class FileCommands;
class FindingMarkers;
class FindingsDialog;
class FormPages;
class HintPanel;
class OptionsDialog;
class PrintCommand;
class PrintHelpDialog;
class Session;
class WindowRules;
class WindowShortcuts;
namespace aids {
class FieldRules;
}

// The one window of the program: the toolbar, the page control with the five tabs of the
// documentation and, on the right, the hint panel. It builds the session and its views and
// commands, gives each what it uses, and carries out the steps of starting and closing.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Ends the program's work with the window once its event loop has returned: the session's
    // files are let go, as deleting the window would, and the window is kept with its widgets
    // until the process ends, which frees them all at once. Deleting them one by one takes a tenth
    // of the time of a start.
    static void keepUntilExit(std::unique_ptr<MainWindow> window);

    Session& session() const { return *m_session; }
    Document& document() const;
    FormPages& pages() const { return *m_pages; }
    HintPanel& hintPanel() const { return *m_hintPanel; }
    FileCommands& fileCommands() const { return *m_files; }
    ExportCommand& exportCommand() const { return *m_export; }
    OptionsDialog& optionsDialog() const { return *m_options; }
    PrintHelpDialog& printHelpDialog() const { return *m_printHelp; }
    FindingsDialog& findingsDialog() const { return *m_findings; }
    QTabWidget* pageControl() const { return m_pageControl; }
    QToolButton* toolButton(int number) const;

    Tab activeTab() const { return m_tabs.active(); }
    void setActiveTab(Tab tab) { m_tabs.setActive(tab); }
    void setWorksheetVisible(Tab tab, bool visible) { m_tabs.setWorksheetVisible(tab, visible); }
    bool isWorksheetVisible(Tab tab) const { return m_tabs.isWorksheetVisible(tab); }

    // The margin below the last field of a circumstance group, in logical pixels.
    static constexpr int GroupMargin = 50;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildCentre();
    void connectParts();
    void start();     // FormCreate: the hints, the dialogs' confirmation, the file type, the options
    void firstShow(); // FormShow
    void loadHints();
    void registerFileType();
    // Reads the options file (WczytajOpcje) and puts the options into effect.
    void readOptions();
    void applyOptions();
    // Writes the options; a failure is reported once a run.
    void writeOptions();
    void restorePlacement();
    void keepPlacement();
    void showPagesFromTop();  // PageControl1Change
    void fitPagesToContent(); // PageControl1Resize
    void showTitle();
    void reportRecoveryFailure(const QString& reason);
    void showFieldChange(int index);

    Services m_services;
    std::unique_ptr<Session> m_session;
    FieldEvents* m_events = nullptr;
    std::unique_ptr<FormPages> m_pages;
    QTabWidget* m_pageControl = nullptr;
    FormTabs m_tabs;
    aids::FieldRules* m_rules = nullptr;
    HintPanel* m_hintPanel = nullptr;
    FileCommands* m_files = nullptr;
    ExportCommand* m_export = nullptr;
    PrintCommand* m_print = nullptr;
    WindowShortcuts* m_shortcuts = nullptr;
    WindowRules* m_windowRules = nullptr;
    OptionsDialog* m_options = nullptr;
    PrintHelpDialog* m_printHelp = nullptr;
    FindingMarkers* m_markers = nullptr;
    FindingsDialog* m_findings = nullptr;
    FieldNavigator* m_navigator = nullptr;
    QSplitter* m_splitter = nullptr;
    std::array<QToolButton*, 9> m_toolButtons{};
    bool m_shown = false;
    bool m_optionsFailureReported = false;
    bool m_recoveryFailureReported = false;
};

} // namespace terevin

#pragma once

#include "app/services.h"
#include "document/document.h"
#include "platform/optionsfile.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QTabWidget;
class QToolButton;
class QSplitter;

namespace terevin {

class ExportCommand;
class FieldEvents;
class FileCommands;
class FormPages;
class HintPanel;
class OptionsDialog;
class PrintHelpDialog;
class Prompts;
class WindowRules;

// The one window of the program: the toolbar, the page control with the five tabs of the
// documentation and, on the right, the hint panel. It owns the Document and the window's
// state, and delegates the commands: files, hints, export, options, rules and aids.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's state, under the program's own names.
    bool ZMIANA = false;        // the documentation has changes that are not saved
    bool PROGRAMDZIALA = false; // set once the window is shown; clear while a document is read
    int OKNO = -1;              // the composers' destination memo (a field index), -1: none yet
    int J = 0;                  // the hint number of the field clicked last
    Options OPCJA;
    std::array<bool, 10> KOMUNIKAT{}; // message-suppression flags 1…10, never saved

    bool komunikat(int flag) const { return KOMUNIKAT[static_cast<size_t>(flag - 1)]; }
    void setKomunikat(int flag) { KOMUNIKAT[static_cast<size_t>(flag - 1)] = true; }

    Document& document() { return *m_document; }
    const Services& services() const { return m_services; }
    Prompts& prompts() const { return *m_services.prompts; }
    FormPages& pages() const { return *m_pages; }
    HintPanel& hintPanel() const { return *m_hintPanel; }
    FileCommands& fileCommands() const { return *m_files; }
    ExportCommand& exportCommand() const { return *m_export; }
    WindowRules& rules() const { return *m_rules; }
    OptionsDialog& optionsDialog();
    PrintHelpDialog& printHelpDialog();
    QTabWidget* PageControl1() const { return m_pageControl; }
    QToolButton* toolButton(int number) const;

    Tab activeTab() const;
    void setActiveTab(Tab tab);
    void setWorksheetVisible(Tab tab, bool visible);
    bool isWorksheetVisible(Tab tab) const;

    // Clears the hint panel and puts a command's one-line report into it.
    void setStatus(const QString& line);
    void PageControl1Resize();
    // Reads the options file and applies the options: the message flags, the panel's wrapping.
    void WczytajOpcje();
    // Puts the options into effect: the message flags, the panel's wrapping.
    void applyOptions();
    // The message for a data file that is refused (too large, or a pipe or device).
    static QString refusedDataFileMessage(const QString& path);
    // Writes the options; reports a failure, once per run.
    bool writeOptions();

    // The margin below the last field of a circumstance group, in logical pixels.
    static constexpr int GroupMargin = 50;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void PageControl1Change();
    void buildToolbar();
    void buildCentre();
    void registerFileType();
    void fieldChanged(int index);

    Services m_services;
    std::unique_ptr<Document> m_document;
    FieldEvents* m_events = nullptr;
    FormPages* m_pages = nullptr;
    HintPanel* m_hintPanel = nullptr;
    FileCommands* m_files = nullptr;
    ExportCommand* m_export = nullptr;
    WindowRules* m_rules = nullptr;
    OptionsDialog* m_options = nullptr;
    PrintHelpDialog* m_printHelp = nullptr;
    QTabWidget* m_pageControl = nullptr;
    QSplitter* m_splitter = nullptr;
    std::array<QToolButton*, 9> m_toolButtons{};
    bool m_shown = false;
    bool m_optionsFailureReported = false;
};

} // namespace terevin

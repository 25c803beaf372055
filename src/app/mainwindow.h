#pragma once

#include "app/formtabs.h"
#include "app/services.h"
#include "document/fieldkind.h"

#include <QMainWindow>

#include <memory>

class QTabWidget;
class QSplitter;

namespace terevin {

class Commands;
class FieldEvents;
class FieldNavigator;
class FieldSpelling;
class FindingMarkers;
class FindingsDialog;
class FormPages;
class HintPanel;
class OptionsDialog;
class PrintHelpDialog;
class RegisterDialog;
class Session;
class WindowShortcuts;
namespace aids {
class SpellChecker;
}

// The one window of the program: the toolbar, the page control with the five tabs of the
// documentation and, on the right, the hint panel. It is handed the session, whose views it
// builds, and the commands, which its buttons, keys, clicks and drops call; it carries out the
// window's steps of the first showing and the close.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& session, Commands& commands, const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // "Rejestr wypadków", made when first asked for.
    RegisterDialog& registerDialog();

    // The margin below the last field of a circumstance group, in logical pixels.
    static constexpr int GroupMargin = 50;

    // Lets a dictionary of the spelling check still loading finish, so that the program can end
    // without a thread at work.
    void waitForSpellingDictionary();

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
    void connectPageButtons();
    void firstShow(); // FormShow
    // The options in effect in the window (the hint panel's wrapping).
    void applyOptions();
    // The size, place and splitter of the last run; the first run keeps the window's first size.
    void restorePlacement();
    void keepPlacement();
    void showPagesFromTop();  // PageControl1Change
    void fitPagesToContent(); // PageControl1Resize
    void showTitle();
    void reportRecoveryFailure(const QString& reason);
    void showFieldChange(int index);
    void loadSpelling();

    Services m_services;
    Session& m_session;
    Commands& m_commands;
    FieldEvents* m_events = nullptr;
    std::unique_ptr<FormPages> m_pages;
    PageControl* m_pageControl = nullptr;
    FormTabs m_tabs;
    HintPanel* m_hintPanel = nullptr;
    WindowShortcuts* m_shortcuts = nullptr;
    OptionsDialog* m_options = nullptr;
    PrintHelpDialog* m_printHelp = nullptr;
    FindingMarkers* m_markers = nullptr;
    FindingsDialog* m_findings = nullptr;
    RegisterDialog* m_register = nullptr;
    FieldNavigator* m_navigator = nullptr;
    aids::SpellChecker* m_spelling = nullptr;
    FieldSpelling* m_fieldSpelling = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_shown = false;
    bool m_commandRunning = false; // a toolbar command, while it runs
    bool m_recoveryFailureReported = false;
};

} // namespace terevin

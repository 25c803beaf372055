#pragma once

#include "app/editor.h"
#include "app/findingsdialog.h"
#include "app/hintpanel.h"
#include "app/mainwindow.h"
#include "app/optionsdialog.h"
#include "app/pages/formpages.h"
#include "app/printhelpdialog.h"
#include "app/services.h"
#include "commands/commands.h"
#include "commands/filecommands.h"
#include "session/session.h"
#include "support/scriptedprompts.h"
#include "support/testenvironment.h"

#include <QStringList>

#include <memory>

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QWidget;

namespace terevin::test {

// Records what the program asked to open with the system's application.
class RecordingOpener : public FileOpener {
public:
    void open(const QString& path) override { opened << path; }
    QStringList opened;
};

// The real main window with scripted prompts, the built data files (hints, templates) and a
// program directory of its own in a temporary directory (the options file goes there), built as
// the program builds it: the session and its commands first. The window's parts are found by
// their names.
class GuiFixture {
public:
    explicit GuiFixture(const QStringList& documents = {});
    ~GuiFixture();

    // Creates and shows the window; messages of the start-up must be queued before.
    MainWindow& start();
    MainWindow& window() const { return m_editor->window(); }
    Session& session() const { return m_editor->session(); }
    Document& document() const { return session().document(); }
    Commands& commands() const { return m_editor->commands(); }
    FileCommands& fileCommands() const { return commands().files(); }

    QTabWidget* pageControl() const; // PageControl1
    Tab activeTab() const;
    void setActiveTab(Tab tab) const;
    bool isWorksheetVisible(Tab tab) const;
    void setWorksheetVisible(Tab tab, bool visible) const;
    QToolButton* toolButton(int number) const; // ToolButton1…
    FormPages& pages() const;                  // FormPages
    HintPanel& hintPanel() const;              // HintPanel
    QPlainTextEdit* memo1() const;             // the hint panel's text
    OptionsDialog& optionsDialog() const;      // TForm3
    PrintHelpDialog& printHelpDialog() const;  // TForm2
    FindingsDialog& findingsDialog() const;    // FindingsDialog
    template <typename T> T* inHintPanel(const QString& name) const { return hintPanel().findChild<T*>(name); }

    ScriptedPrompts prompts;
    RecordingOpener opener;
    Services services;
    TestEnvironment environment;

    // A control of the window (or of its dialogs) by its system name.
    template <typename T = QWidget> T* find(const QString& name) const;
    // The widget of a field, by its identifier.
    QWidget* field(const QString& name) const;
    // Silence the information boxes of the hint panel for the rest of the run.
    void silenceMessages();
    // The window opens a copy of a fixture of tests/data when it starts: the program takes a lock
    // beside the file it opens, which the fixture in the source tree is not to have.
    void openCopyAtStart(const QString& fixture);

private:
    std::unique_ptr<Editor> m_editor;
};

template <typename T> T* GuiFixture::find(const QString& name) const
{
    return window().findChild<T*>(name);
}

// A data directory with the built data files of the program: hints, templates, pdf, icons.
QString builtDataDir();

// The widget that takes the keyboard focus and the clicks for a field: a date edit's line, a
// group's first item, a check box's box, else the field's widget itself.
QWidget* focusTarget(QWidget* field);

} // namespace terevin::test

// Like TEREVIN_TEST_MAIN, for tests that need widgets.
#define TEREVIN_GUI_TEST_MAIN(TestObject)                                                                              \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        terevin::test::TestEnvironment environment;                                                                    \
        QApplication app(argc, argv);                                                                                  \
        app.setApplicationName(QStringLiteral("Terevin"));                                                             \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

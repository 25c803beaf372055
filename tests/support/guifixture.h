#pragma once

#include "app/mainwindow.h"
#include "app/services.h"
#include "session/session.h"
#include "support/scriptedprompts.h"
#include "support/testenvironment.h"

#include <QStringList>

#include <memory>

class QWidget;

namespace terevin::test {

// Records what the program asked to open with the system's application.
class RecordingOpener : public FileOpener {
public:
    void open(const QString& path) override { opened << path; }
    QStringList opened;
};

// The real main window with scripted prompts, the built data files (hints, templates) and a
// program directory of its own in a temporary directory (the options file goes there).
class GuiFixture {
public:
    explicit GuiFixture(const QStringList& documents = {});
    ~GuiFixture();

    // Creates and shows the window; messages of the start-up must be queued before.
    MainWindow& start();
    MainWindow& window() { return *m_window; }
    Document& document() { return m_window->document(); }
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

private:
    std::unique_ptr<MainWindow> m_window;
};

template <typename T> T* GuiFixture::find(const QString& name) const
{
    return m_window->findChild<T*>(name);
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

#pragma once

#include "support/silentprompts.h"

#include "app/editor.h"
#include "app/mainwindow.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>
#include <optional>

#ifndef Q_OS_WIN
#include "platform/xdgregistration.h"
#endif

namespace bench {

// The editor's window as the program run from a build tree builds it: Qt's Polish translation,
// the window icon, the registration of .qbt files for the user and the recovery copies in the
// user's data. Its options directory is the benchmark's (OptionsDirVariable), so that a child
// does not time making and removing one of its own.
class EditorRun {
public:
    // Copies kept aside go to a folder of the child's own, gone with it: the next child, in the
    // same home, then has no copy of this one to offer.
    enum class Copies { InUserData, Aside };
    explicit EditorRun(const QString& dataDir, const QString& document = {}, Copies copies = Copies::InUserData);
    terevin::MainWindow& window() { return m_editor->window(); }
    terevin::Session& session() { return m_editor->session(); }
    // Until the spelling check is ready, as it is a moment after the start.
    bool waitForSpelling();
    // As the program ends once its event loop has returned.
    void end() { terevin::Editor::keepUntilExit(std::move(m_editor)); }
    template <typename T> T* find(const QString& name) const { return m_editor->window().findChild<T*>(name); }
    QString recoveryDir() const { return m_services.recoveryDir; }

private:
    std::optional<QTemporaryDir> m_dir;
    std::optional<QTemporaryDir> m_copies;
    QTranslator m_translation;
    terevin::test::SilentPrompts m_prompts;
#ifndef Q_OS_WIN
    std::optional<terevin::XdgRegistration> m_registration;
#endif
    terevin::Services m_services;
    std::unique_ptr<terevin::Editor> m_editor;
};

// Shows the window and waits until it is on screen, active, and every pending event has run.
void showAndSettle(QWidget& window);
// Runs what a change posted: layout requests first, then the painting they cause.
void settle();

// The process's resident set now and its largest so far, in MiB.
struct Memory {
    double resident = 0;
    double peak = 0;
};
Memory memoryNow();

// What the user does with a document holding a long memo, each step timed until painted, with
// the memory it takes; the results go to out as lines "label|milliseconds" and
// "memory|resident before|resident after|peak before|peak after".
int clickIntoMemo(const QString& dataDir, const QString& document, const QString& memo, int count, const QString& out);
int tabOutAfterChange(const QString& dataDir, const QString& document, int count, const QString& out);
int saveWithCtrlS(const QString& dataDir, const QString& document, int count, const QString& out);

bool writeLines(const QString& path, const QStringList& lines);

} // namespace bench

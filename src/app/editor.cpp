#include "app/editor.h"

#include "app/mainwindow.h"
#include "commands/commands.h"
#include "commands/startup.h"
#include "session/session.h"

namespace terevin {

namespace {

// The run once its event loop has returned: reachable to the end, so that a leak checker does
// not take it for a lost one.
Editor* editorKeptToTheEnd = nullptr;

} // namespace

Editor::Editor(const Services& services)
    : m_session(std::make_unique<Session>())
    , m_commands(std::make_unique<Commands>(*m_session, *services.prompts, services.paths))
{
    startSession(*m_session, *services.prompts, {services.paths, services.registration, services.recoveryDir});
    m_window = std::make_unique<MainWindow>(*m_session, *m_commands, services);
}

// The window, the views of the document, goes before the session it shows.
Editor::~Editor()
{
    m_window.reset();
}

void Editor::keepUntilExit(std::unique_ptr<Editor> editor)
{
    if (!editor)
        return;
    editor->m_session->releaseFiles();
    editor->m_window->waitForSpellingDictionary();
    editorKeptToTheEnd = editor.release();
}

} // namespace terevin

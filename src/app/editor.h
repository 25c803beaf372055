#pragma once

#include "app/services.h"

#include <memory>

namespace terevin {

class Commands;
class MainWindow;
class Session;

// One run of the editor, built in the order of a start: the session, its commands, the steps
// that give the session its hints, options and recovery copies, and then the window, which is
// handed the session and the commands. The program and the tests build it alike.
class Editor {
public:
    explicit Editor(const Services& services);
    ~Editor();

    Session& session() const { return *m_session; }
    Commands& commands() const { return *m_commands; }
    MainWindow& window() const { return *m_window; }

    // Ends the run once the event loop has returned: the session's files are let go, as deleting
    // it would, and the window is kept with its widgets until the process ends, which frees them
    // all at once. Deleting them one by one takes a tenth of the time of a start.
    static void keepUntilExit(std::unique_ptr<Editor> editor);

private:
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace terevin

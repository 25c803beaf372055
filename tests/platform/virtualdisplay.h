#pragma once

#include <QList>
#include <QProcess>
#include <QString>

struct _XDisplay;

namespace terevin::test {

// An X server of its own (Xvfb) for a test that runs the real program with its windows, and what
// a window manager does with them: find a program's windows and ask one to close, as its close
// button would. Any user of the machine may connect, so that a program run as another user can.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool isRunning() const { return m_display != nullptr; }
    QString name() const { return m_name; } // ":N", for DISPLAY
    QString failure() const { return m_failure; }

    struct Window {
        unsigned long id = 0;
        QString title;
    };
    // The windows of the process that are shown.
    QList<Window> windowsOf(qint64 pid) const;
    // Waits up to timeoutMs for a shown window of the process with this title.
    Window waitForWindow(qint64 pid, const QString& title, int timeoutMs) const;
    // The window manager's close: WM_DELETE_WINDOW.
    void askToClose(const Window& window) const;

private:
    QProcess m_server;
    QString m_name;
    QString m_failure;
    _XDisplay* m_display = nullptr;
};

} // namespace terevin::test

#pragma once

#include <QProcess>
#include <QString>

namespace bench {

// What the children run in. A home of their own, so that nothing of this machine's user counts
// and the program's registration is made there as a user's first start makes it; for the xcb
// platform an X server (Xvfb) and a D-Bus session bus of their own, as a desktop runs programs.
// The children inherit it all through the environment.
class Desktop {
public:
    explicit Desktop(const QString& dir);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts the server and the bus and points DISPLAY and DBUS_SESSION_BUS_ADDRESS at them;
    // the reason when either cannot start.
    QString startX();
    void stopX();
    // HOME and the XDG directories point at new, empty folders: the next child is a first start.
    void useFreshHome();
    // Qt's SVG icon engine (and its SVG image plugin) hidden from the children, or shown again.
    void hideSvgPlugins(bool hidden);

private:
    QString m_dir;
    int m_homes = 0;
    QProcess m_server;
    QProcess m_bus;
    QString m_mirror;
};

} // namespace bench

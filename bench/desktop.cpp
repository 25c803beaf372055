/*
 * Prepares the environment the benchmark's children run in by changing this process's own
 * environment variables, which a process started later inherits. Each setting therefore has to be
 * made before the child it is meant for starts. The constructor already makes a first home; startX
 * adds a display and a session bus, each learnt from the first line its server prints, and stopX
 * takes both away again.
 */
#include "desktop.h"

#include "pluginmirror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

using namespace Qt::StringLiterals;

namespace bench {

namespace {

// The first line a process writes, within a few seconds; empty when none comes.
QString firstLine(QProcess& process)
{
    QByteArray line;
    // The 10 seconds hold for each wait, not for the whole line. A process that cannot start or
    // exits without output ends the loop early, and the caller gets an empty string.
    while (!line.contains('\n') && process.waitForReadyRead(10'000))
        line += process.readAllStandardOutput();
    return QString::fromLocal8Bit(line).section(u'\n', 0, 0).trimmed();
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

// A folder of links to Qt's plugin folders, without the SVG plugins of libqt6svg6.
QString pluginMirror(const QString& at)
{
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    QDir().mkpath(at);
    for (const QString& folder : plugins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir from(plugins.filePath(folder));
        QDir().mkpath(at + u'/' + folder);
        for (const QString& plugin : from.entryList(QDir::Files)) {
            if (!plugin.contains(u"svg"_s))
                QFile::link(from.filePath(plugin), at + u'/' + folder + u'/' + plugin);
        }
    }
    return at;
}

} // namespace

Desktop::Desktop(const QString& dir)
    : m_dir(dir)
{
    useFreshHome();
}

Desktop::~Desktop()
{
    stopX();
}

QString Desktop::startX()
{
    // The server picks a free display and names it once it takes connections.
    m_server.start(u"Xvfb"_s,
                   {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1920x1080x24"_s, u"-nolisten"_s, u"tcp"_s});
    const QString display = firstLine(m_server);
    if (display.isEmpty())
        return u"Xvfb did not start: "_s + m_server.errorString();
    // Set before the bus starts, so that the daemon inherits the display too.
    qputenv("DISPLAY", ":" + display.toLatin1());
    m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    const QString address = firstLine(m_bus);
    if (address.isEmpty())
        return u"dbus-daemon did not start: "_s + m_bus.errorString();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    return {};
}

void Desktop::stopX()
{
    // The reverse of the starting order. A process that is not running is skipped, so this also
    // cleans up after a startX that failed halfway.
    stop(m_bus);
    stop(m_server);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
}

void Desktop::useFreshHome()
{
    const QString home = m_dir + u"/home-"_s + QString::number(++m_homes);
    const auto make = [&](const char* variable, const QString& path) {
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    };
    make("HOME", home);
    make("XDG_DATA_HOME", home + u"/.local/share"_s);
    make("XDG_CONFIG_HOME", home + u"/.config"_s);
    make("XDG_CACHE_HOME", home + u"/.cache"_s);
    make("XDG_STATE_HOME", home + u"/.local/state"_s);
    make("XDG_RUNTIME_DIR", home + u"/run"_s);
    // The XDG base directory specification wants the runtime directory open to its owner alone,
    // mode 0700.
    QFile::setPermissions(home + u"/run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Desktop::hideSvgPlugins(bool hidden)
{
    if (!hidden) {
        qunsetenv(PluginMirrorVariable);
        return;
    }
    // Built on the first hiding and reused after that; showing the plugins again only drops the
    // variable and leaves the folder in place.
    if (m_mirror.isEmpty())
        m_mirror = pluginMirror(m_dir + u"/plugins-without-svg"_s);
    qputenv(PluginMirrorVariable, QFile::encodeName(m_mirror));
}

} // namespace bench

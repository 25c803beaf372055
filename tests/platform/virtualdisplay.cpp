/*
 * Starts a private Xvfb process, connects to it through Xlib, and finds and closes the windows of
 * other programs on that display. The constructor leaves either an open connection or a failure
 * text, so a test checks isRunning() before it uses the rest. windowsOf reads the window list
 * once, waitForWindow repeats that until a title matches, and the window it returns is what
 * askToClose takes. The destructor closes the connection before it stops the server.
 */
#include "virtualdisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Qt::StringLiterals;

namespace terevin::test {

namespace {

// The cardinal or the UTF-8 text of a window's property; nothing when the window has none.
QByteArray property(Display* display, ::Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    // The length counts 32-bit units, so at most 4096 bytes are read.
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format, &items, &after, &data) !=
            Success ||
        !data)
        return {};
    // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, so the first item is
    // copied at that size.
    QByteArray bytes = format == 32 ? QByteArray(reinterpret_cast<const char*>(data), int(sizeof(long)))
                                    : QByteArray(reinterpret_cast<const char*>(data), int(items));
    XFree(data);
    return bytes;
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    const QString server = QStandardPaths::findExecutable(u"Xvfb"_s);
    if (server.isEmpty()) {
        m_failure = u"Xvfb is not installed"_s;
        return;
    }
    // -displayfd: the server chooses a free display and writes its number once it takes clients.
    m_server.start(
        server, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-ac"_s, u"-screen"_s, u"0"_s, u"1280x1024x24"_s});
    QElapsedTimer timer;
    timer.start();
    QByteArray number;
    // The number can arrive in pieces, so the line end is what shows that it is complete: "99\n"
    // becomes ":99" below. The loop also ends after about 30 seconds or when the server exits
    // early.
    while (!number.contains('\n') && timer.elapsed() < 30000 && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_failure = u"Xvfb did not start: "_s + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    m_name = u':' + QString::fromLatin1(number.trimmed());
    m_display = XOpenDisplay(m_name.toLatin1().constData());
    if (!m_display)
        m_failure = u"cannot connect to "_s + m_name;
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished();
}

QList<VirtualDisplay::Window> VirtualDisplay::windowsOf(qint64 pid) const
{
    QList<Window> found;
    if (!m_display)
        return found;
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const QByteArray owner = property(m_display, children[i], "_NET_WM_PID", XA_CARDINAL);
        // An empty result fails the size test and is not read as a long.
        if (owner.size() != int(sizeof(long)) || *reinterpret_cast<const long*>(owner.constData()) != pid)
            continue;
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        found.append({children[i], QString::fromUtf8(property(m_display, children[i], "_NET_WM_NAME", utf8))});
    }
    if (children)
        XFree(children);
    return found;
}

VirtualDisplay::Window VirtualDisplay::waitForWindow(qint64 pid, const QString& title, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    // The windows are read at least once, even with a timeout of 0. With 250 they are read at
    // about 0, 100 and 200 ms, and then an empty Window, with id 0, reports the timeout.
    do {
        for (const Window& window : windowsOf(pid)) {
            if (window.title == title)
                return window;
        }
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

void VirtualDisplay::askToClose(const Window& window) const
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.id;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(m_display, window.id, False, NoEventMask, &event);
    // No reply is awaited here, so without the flush the request could stay in Xlib's buffer.
    XFlush(m_display);
}

} // namespace terevin::test

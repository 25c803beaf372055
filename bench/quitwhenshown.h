#pragma once

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace bench {

// Shows the window and quits its event loop once the window has been exposed and painted for
// the first time: a start-up as the user sees it, then exit.
class QuitWhenShown : public QObject {
public:
    explicit QuitWhenShown(QWidget& window)
    {
        window.show();
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

inline int showAndQuit(QWidget& window)
{
    QuitWhenShown quit(window);
    return QApplication::exec();
}

} // namespace bench

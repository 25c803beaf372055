#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace terevin {

// The toolbar's keys work wherever the focus is in the window: a field that binds one of them
// for itself gives way to the command. (On Linux desktops a line edit takes Ctrl+E as "end of
// line"; the End key still does that.)
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    explicit WindowShortcuts(QWidget* window);

    void add(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Only the focused widget is watched: it is the first to be asked for a key.
    void followFocus(QWidget* previous, QWidget* current);

    QWidget* m_window;
    QList<QAction*> m_actions;
};

} // namespace terevin

#include "app/windowshortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace terevin {

WindowShortcuts::WindowShortcuts(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, &WindowShortcuts::followFocus);
}

void WindowShortcuts::add(QAction* action)
{
    m_actions << action;
}

// Installed last, the filter sees the key before the field does, whatever it installed itself.
void WindowShortcuts::followFocus(QWidget* previous, QWidget* current)
{
    if (previous)
        previous->removeEventFilter(this);
    if (current && current->window() == m_window)
        current->installEventFilter(this);
}

// A shortcut override that nobody accepts lets the window's shortcut run.
bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (const QAction* action : std::as_const(m_actions)) {
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

} // namespace terevin

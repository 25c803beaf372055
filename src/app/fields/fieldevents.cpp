/*
 * Filters the events of field widgets and captions and reports them as signals about the control
 * they belong to. Each watched widget, inner children included, maps to one target holding the
 * control, its field index and whether its clicks count, so an event in an inner line edit is
 * reported for the whole field. Only file drags are consumed; other events go on to the widget
 * after being looked at.
 */
#include "app/fields/fieldevents.h"

#include "app/fields/fieldwidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace terevin {

void FieldEvents::watchTree(QWidget* root, const Watched& target)
{
    m_watched.insert(root, target);
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue; // the popups of the field
        m_watched.insert(child, target);
        child->installEventFilter(this);
    }
    connect(root, &QObject::destroyed, this, [this, root] { m_watched.remove(root); });
}

void FieldEvents::watchField(FieldView* view)
{
    QWidget* widget = view->widget();
    const bool hintOnClick = view->info().row->hintOnClick;
    watchTree(widget, {widget, view->fieldIndex(), hintOnClick});
    if (auto* date = qobject_cast<DateField*>(widget); date && hintOnClick)
        connect(date, &DateField::calendarClicked, this, [this, date] { emit clicked(date); });
}

void FieldEvents::watchCaption(QWidget* caption)
{
    // Index -1 keeps editingDone and focusedByKeyboard silent for a caption, while its clicks are
    // still reported.
    watchTree(caption, {caption, -1, true});
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = m_watched.constFind(watched);
    if (it == m_watched.constEnd() || !it->control)
        return false;
    QWidget* control = it->control;
    const int field = it->fieldIndex;
    const bool hintOnClick = it->hintOnClick;

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            break;
        // Accepting the move and returning true keeps the widget from handling the drag itself,
        // such as a line edit inserting the URLs as text. A drag without URLs is left to the
        // widget.
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            emit filesDropped(drop->mimeData()->urls());
        return true;
    }
    case QEvent::MouseButtonPress:
        // A combo opens its list on the press, and the release goes to the list.
        if (hintOnClick && qobject_cast<QComboBox*>(control) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit clicked(control);
        break;
    case QEvent::MouseButtonRelease:
        if (!hintOnClick || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
            qobject_cast<QComboBox*>(control))
            break;
        // The calendar button's click already arrives through calendarClicked, connected in
        // watchField, so reporting its release too would emit clicked twice.
        if (auto* date = qobject_cast<DateField*>(control); date && watched == date->calendarButton())
            break; // reported by the button's own click
        emit clicked(control);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (field >= 0 && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason))
            emit focusedByKeyboard(control);
        break;
    }
    case QEvent::FocusOut: {
        if (field < 0)
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (QApplication::activePopupWidget())
            break; // the field's own list or calendar has the focus
        // The walk goes up from the widget that now has the focus. Moving from one item of a group
        // to another meets the group on the way and ends no editing.
        bool inside = false;
        for (QWidget* next = QApplication::focusWidget(); next && !inside; next = next->parentWidget())
            inside = next == control;
        if (inside)
            break; // focus moves inside the field, its popups included
        emit editingDone(field);
        break;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A key event that a child ignores travels on to its parent, which is watched too;
        // comparing with the focus widget lets one Enter report editingDone once.
        if (field >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter) && watched == QApplication::focusWidget())
            emit editingDone(field);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace terevin

/*
 * Draws a ring around the control that has the keyboard in one window. Each focus change picks the
 * part to frame, moves the ring into the view, toolbar or window that should clip it, and watches
 * the widgets between the two. Their events then place the ring again, so it keeps to the control
 * when the layout shifts.
 */
#include "app/fields/focusframe.h"

#include "app/fields/choicegrid.h"
#include "app/fields/contrast.h"
#include "app/fields/fieldwidgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QToolBar>

namespace terevin {

namespace {

// What the frame goes round for a control: a whole date edit, a group's item with its caption.
QWidget* framedPartOf(QWidget* control, const QWidget* window)
{
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        // This test comes before the FieldView one because a DateField is a FieldView too and
        // would otherwise end the walk unframed.
        if (qobject_cast<ChoiceItem*>(w) || qobject_cast<DateField*>(w))
            return w;
        // Any other field ends the walk, so an edit placed inside a group gets its own ring.
        if (dynamic_cast<FieldView*>(w))
            break;
    }
    return control;
}

// The frame lies over the view of the scroll area that holds the control, else over the window
// or the toolbar: there it is cut only where the control is.
QWidget* frameParentFor(QWidget* framed)
{
    QWidget* previous = framed;
    for (QWidget* p = framed->parentWidget(); p; previous = p, p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<QToolBar*>(p))
            return p;
        // Only a widget inside the viewport counts; from an area's scroll bar the walk goes on
        // outwards.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p); area && previous == area->viewport())
            return previous;
    }
    return framed->window();
}

} // namespace

FocusFrame::FocusFrame(QWidget* window)
    : QFocusFrame(window)
    , m_window(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    connect(qApp, &QApplication::focusChanged, this, &FocusFrame::follow);
}

QColor FocusFrame::colour() const
{
    const QPalette& palette = parentWidget()->palette();
    return colourStandingOut(palette.color(QPalette::Highlight), {palette.color(QPalette::Window)});
}

void FocusFrame::follow(QWidget*, QWidget* current)
{
    if (current && current->window() == m_window)
        frame(framedPartOf(current, m_window));
    else
        hide(); // the keyboard is in another window; the frame comes back with it
}

void FocusFrame::frame(QWidget* control)
{
    // Must come first, or widgets around the former control would go on triggering place().
    stopWatching();
    m_framed = control;
    QWidget* parent = frameParentFor(control);
    if (parentWidget() != parent)
        setParent(parent);
    // The parent itself needs no watching: the ring is its child and moves with it.
    for (QWidget* w = control; w && w != parent; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
    place();
}

void FocusFrame::stopWatching()
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
}

void FocusFrame::place()
{
    if (!m_framed || !m_framed->isVisibleTo(parentWidget())) {
        hide();
        return;
    }
    // With 1 + 2 = 3 pixels out, a 100 by 20 control at (10, 10) gets a 106 by 26 ring at (7, 7).
    const int out = Gap + RingWidth;
    const QRect framed(m_framed->mapTo(parentWidget(), QPoint(0, 0)), m_framed->size());
    setGeometry(framed.adjusted(-out, -out, out, out));
    raise();
    // Also needed after setParent(), which hides a widget.
    show();
}

bool FocusFrame::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    case QEvent::ParentChange:
        // A new parent changes the chain, so the ring's parent and the watched widgets are worked
        // out again.
        if (m_framed)
            frame(m_framed);
        break;
    default:
        break;
    }
    // The watched widget still has to handle the event itself.
    return false;
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ring = colour();
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, RingWidth, ring);
    painter.fillRect(0, h - RingWidth, w, RingWidth, ring);
    // The sides leave out the corners, already painted: at height 26 they run 22 pixels.
    painter.fillRect(0, RingWidth, RingWidth, h - 2 * RingWidth, ring);
    painter.fillRect(w - RingWidth, RingWidth, RingWidth, h - 2 * RingWidth, ring);
}

} // namespace terevin

/*
 * Checks the fields and lays a marker over those with findings. A change in the document reaches
 * valueChanged, which ignores it while the user is typing in that field and otherwise starts a
 * timer that calls refresh. refresh computes all the findings anew and gives the joined texts to
 * show, which updates a field when its text differs from the one in its property. Listeners are
 * told when the list as a whole has changed.
 */
#include "app/findingmarker.h"

#include "app/fields/contrast.h"
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QColor MarkColour(0xc6, 0x28, 0x28);
constexpr qreal OutlineWidth = 2;
constexpr qreal CornerSize = 12;

// The focus is in the field: the user is typing there.
bool hasFocusIn(QWidget* field)
{
    // The focus may be in a child of the field's widget, so the parents are climbed; with no focus
    // at all the answer is false.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == field)
            return true;
    }
    return false;
}

} // namespace

FindingMarker::FindingMarker(QWidget* field)
    : QWidget(field)
{
    setObjectName(u"findingMarker"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(field->rect());
    // No layout resizes the marker, so it watches the field and takes over its size.
    field->installEventFilter(this);
}

bool FindingMarker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

// Red as long as it stands out from the field and the window around it; in a dark palette a
// lighter red.
QColor FindingMarker::colour() const
{
    const QPalette& palette = parentWidget()->palette();
    return colourStandingOut(MarkColour, {palette.color(QPalette::Base), palette.color(QPalette::Window)});
}

void FindingMarker::paintEvent(QPaintEvent*)
{
    const QColor mark = colour();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(mark, OutlineWidth, Qt::DashLine));
    // A pen is centred on its line. Moved in by half its width, a 200 by 30 outline runs from 1,1
    // to 199,29 and is not clipped at the edge.
    const qreal half = OutlineWidth / 2;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    QPainterPath corner;
    corner.moveTo(width(), 0);
    corner.lineTo(width() - CornerSize, 0);
    corner.lineTo(width(), CornerSize);
    corner.closeSubpath();
    painter.fillPath(corner, mark);
}

FindingMarkers::FindingMarkers(const Document& document, const FormPages& pages, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_pages(pages)
    , m_checked(aids::checkedFields(document))
    , m_pending(new QTimer(this))
{
    // The empty text gives these fields the property before the first check, and show then has
    // nothing to do for a field without findings.
    for (int field : m_checked) {
        if (FieldView* view = m_pages.view(field))
            view->widget()->setProperty(Property, QString());
    }
    m_pending->setSingleShot(true);
    // A zero interval fires when control is back in the event loop, so a run of values written
    // together causes one refresh.
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &FindingMarkers::refresh);
    connect(&document, &Document::fieldChanged, this, &FindingMarkers::valueChanged);
}

void FindingMarkers::valueChanged(int field)
{
    FieldView* view = m_pages.view(field);
    if (view && hasFocusIn(view->widget()))
        return; // typed: checked when the user leaves the field
    m_pending->start();
}

void FindingMarkers::refresh()
{
    // A refresh called directly covers the one still waiting.
    m_pending->stop();
    // Taken once, so that a pass around midnight judges all the fields by the same day.
    const QDate today = QDate::currentDate();
    QList<aids::Finding> all;
    for (int field : m_checked) {
        const QStringList texts = aids::findingsOf(m_document, field, today);
        for (const QString& text : texts)
            all << aids::Finding{field, text};
        show(field, texts.join(u"; "_s));
    }
    if (all == m_findings)
        return;
    // Stored before the signal, because listeners read findings() when it arrives.
    m_findings = all;
    emit findingsChanged();
}

void FindingMarkers::show(int field, const QString& text)
{
    FieldView* view = m_pages.view(field);
    if (!view)
        return;
    QWidget* widget = view->widget();
    if (widget->property(Property).toString() == text)
        return;
    widget->setProperty(Property, text);
    widget->setToolTip(text);
    view->showFindingToScreenReaders(text);
    // The pointer is null for a field not yet marked. A marker is made at the first finding, then
    // hidden and shown again rather than deleted.
    QPointer<FindingMarker>& marker = m_markers[field];
    if (!marker && !text.isEmpty())
        marker = new FindingMarker(widget);
    if (marker) {
        marker->setVisible(!text.isEmpty());
        marker->raise();
    }
}

} // namespace terevin

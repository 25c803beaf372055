#include "app/fieldnavigator.h"

#include "app/fields/fieldwidgets.h"
#include "app/formtabs.h"
#include "app/pages/formpages.h"

#include <QCoreApplication>
#include <QScrollArea>

namespace terevin {

namespace {

// Room above and below the field, so that its label shows too.
constexpr int Margin = 60;

} // namespace

FieldNavigator::FieldNavigator(const Document& document, FormTabs& tabs, const FormPages& pages, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_tabs(tabs)
    , m_pages(pages)
{}

void FieldNavigator::reveal(int field)
{
    FieldView* view = m_document.isField(field) ? m_pages.view(field) : nullptr;
    if (!view)
        return;
    const Tab tab = m_document.info(field).tab;
    m_tabs.setActive(tab);
    // A page shown for the first time lays itself out before it can be scrolled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* widget = view->widget();
    m_pages.scrollBox(tab)->ensureWidgetVisible(widget, Margin, Margin);
    widget->activateWindow();
    view->focusTarget()->setFocus(Qt::OtherFocusReason);
}

} // namespace terevin

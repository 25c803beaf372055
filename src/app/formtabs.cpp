#include "app/formtabs.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace terevin {

void PageControl::setTabShown(int index, bool shown)
{
    if (index == currentIndex() || !isTabVisible(currentIndex())) {
        setTabVisible(index, shown); // the page in front changes
        return;
    }
    tabBar()->setTabVisible(index, shown); // the tab's page stays hidden
    if (keepsItsPlaces()) {
        updateGeometry();
    } else {
        QEvent layoutRequest(QEvent::LayoutRequest);
        QTabWidget::event(&layoutRequest); // the bar grows or shrinks: the tab widget places it
    }
}

// Where the tab widget's layout would put the bar and the pages now is where they are.
bool PageControl::keepsItsPlaces() const
{
    const auto* pages = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!pages || cornerWidget(Qt::TopLeftCorner) || cornerWidget(Qt::TopRightCorner))
        return false;
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this) == tabBar()->geometry() &&
           style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this) == pages->geometry();
}

Tab FormTabs::active() const
{
    return Tab(m_pageControl->currentIndex());
}

void FormTabs::setActive(Tab tab)
{
    m_pageControl->setCurrentIndex(int(tab));
}

bool FormTabs::isWorksheetVisible(Tab tab) const
{
    return m_pageControl->isTabVisible(int(tab));
}

void FormTabs::setWorksheetVisible(Tab tab, bool visible)
{
    // Every field the user reaches asks for this; the tab bar is laid out again only for a change.
    if (m_pageControl->isTabVisible(int(tab)) != visible)
        m_pageControl->setTabShown(int(tab), visible);
}

void FormTabs::setToolTip(Tab tab, const QString& text)
{
    m_pageControl->setTabToolTip(int(tab), text);
}

void FormTabs::hideWorksheets()
{
    // Done before the hiding, since a tab widget whose current page is hidden picks another page
    // by itself.
    if (active() == Tab::Circumstances || active() == Tab::Causes)
        setActive(Tab::Card);
    setWorksheetVisible(Tab::Circumstances, false);
    setWorksheetVisible(Tab::Causes, false);
}

} // namespace terevin

#include "app/formtabs.h"

#include <QTabWidget>

namespace terevin {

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
    // Qt lays out and repaints the whole tab widget at every call, whether the tab changed or not;
    // every click of a field asks for both worksheets.
    if (m_pageControl->isTabVisible(int(tab)) != visible)
        m_pageControl->setTabVisible(int(tab), visible);
}

void FormTabs::hideWorksheets()
{
    if (active() == Tab::Circumstances || active() == Tab::Causes)
        setActive(Tab::Card);
    setWorksheetVisible(Tab::Circumstances, false);
    setWorksheetVisible(Tab::Causes, false);
}

} // namespace terevin

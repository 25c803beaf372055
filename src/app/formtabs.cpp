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
    // Every field the user reaches asks for this; the tab bar is laid out again only for a change.
    if (m_pageControl->isTabVisible(int(tab)) != visible)
        m_pageControl->setTabVisible(int(tab), visible);
}

void FormTabs::setToolTip(Tab tab, const QString& text)
{
    m_pageControl->setTabToolTip(int(tab), text);
}

void FormTabs::hideWorksheets()
{
    if (active() == Tab::Circumstances || active() == Tab::Causes)
        setActive(Tab::Card);
    setWorksheetVisible(Tab::Circumstances, false);
    setWorksheetVisible(Tab::Causes, false);
}

} // namespace terevin

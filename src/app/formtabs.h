#pragma once

#include "document/fieldkind.h"

#include <QTabWidget>

class QString;

namespace terevin {

// PageControl1 itself: a tab widget that shows or hides a tab behind the one in front without
// repainting the page in front. QTabWidget lays itself out and repaints itself whole, the page
// and all its fields, at every tab shown or hidden, though the bar and the page keep their places.
// It adds no signal or property: to everything that looks at the window it is the QTabWidget it was.
class PageControl : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

    void setTabShown(int index, bool shown);

private:
    bool keepsItsPlaces() const;
};

// The main page control (PageControl1) as the commands use it: which of the five tabs is in
// front, and whether the two worksheet tabs are shown. The worksheets are hidden until one of
// the memos they write into is clicked.
class FormTabs {
public:
    explicit FormTabs(PageControl* pageControl)
        : m_pageControl(pageControl)
    {}

    Tab active() const;
    void setActive(Tab tab);
    bool isWorksheetVisible(Tab tab) const;
    void setWorksheetVisible(Tab tab, bool visible);
    void setToolTip(Tab tab, const QString& text);
    // After a document is opened: the worksheets go, and a worksheet in front gives way to the card.
    void hideWorksheets();

private:
    PageControl* m_pageControl;
};

} // namespace terevin

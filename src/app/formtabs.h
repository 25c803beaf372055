#pragma once

#include "document/fieldkind.h"

class QString;
class QTabWidget;

namespace terevin {

// The main page control (PageControl1) as the commands use it: which of the five tabs is in
// front, and whether the two worksheet tabs are shown. The worksheets are hidden until one of
// the memos they write into is clicked.
class FormTabs {
public:
    explicit FormTabs(QTabWidget* pageControl)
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
    QTabWidget* m_pageControl;
};

} // namespace terevin

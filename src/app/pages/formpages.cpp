#include "app/pages/formpages.h"

#include "app/fields/fieldwidgets.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr int ScrollStep = 50;
// The forms are printed pages: their lines never grow wider than this.
constexpr int FormMaxWidth = 720;

// clang-format off
struct Sheet {
    Tab tab;
    const char16_t* sheet;
    const char16_t* scrollBox;
};
constexpr Sheet Sheets[] = {
    {Tab::Card,          u"TabSheet2", u"ScrollBox2"},
    {Tab::Protocol,      u"TabSheet3", u"ScrollBox3"},
    {Tab::Statistical,   u"TabSheet1", u"ScrollBox1"},
    {Tab::Circumstances, u"TabSheet4", u"ScrollBox4"},
    {Tab::Causes,        u"TabSheet6", u"ScrollBox5"},
};
// clang-format on

const QString Zatwierdz = u"Zatwierdź"_s;

// A page's scroll box. Qt bounds the size a scroll area asks for to 36 × 24 lines of text,
// and a page is larger than that, so the box asks for the bound without measuring its page:
// the window asks every tab for its size when it is built, which would otherwise lay out
// every hidden page at start-up.
class PageScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int line = fontMetrics().height();
        return {36 * line, 24 * line};
    }
};

// A tab's page, which has its layout built the first time it is shown: building the layout of the
// four pages hidden at start-up would take much of the time of the start.
class TabSheet : public QWidget {
public:
    explicit TabSheet(std::function<void()> beforeFirstShow)
        : m_beforeFirstShow(std::move(beforeFirstShow))
    {}
    void setVisible(bool visible) override
    {
        if (visible && m_beforeFirstShow)
            std::exchange(m_beforeFirstShow, {})();
        QWidget::setVisible(visible);
    }

private:
    std::function<void()> m_beforeFirstShow;
};

} // namespace

QString FormPages::caption(Tab tab)
{
    return tabCaption(tab);
}

FormPages::FormPages(Document& document, FieldEvents& events, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_builder(std::make_unique<PageBuilder>(document, events))
    , m_views(static_cast<size_t>(document.fieldCount()), nullptr)
{
    setObjectName(u"FormPages"_s);
    for (const Sheet& s : Sheets) {
        const int t = static_cast<int>(s.tab);
        m_sheets[t] = new TabSheet([this, tab = s.tab] { layOut(tab); });
        m_sheets[t]->setObjectName(QString::fromUtf16(s.sheet));
        m_sheets[t]->setAccessibleName(tabCaption(s.tab));
        auto* scroll = new PageScroll(m_sheets[t]);
        scroll->setObjectName(QString::fromUtf16(s.scrollBox));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll->verticalScrollBar()->setSingleStep(ScrollStep);
        scroll->verticalScrollBar()->setTracking(true);
        m_scrollBoxes[t] = scroll;
        if (s.tab == Tab::Circumstances || s.tab == Tab::Causes)
            makeWorksheet(s.tab);
        else
            makeForm(s.tab);
    }
}

FormPages::~FormPages() = default;

QWidget* FormPages::tabSheet(Tab tab) const
{
    layOut(tab);
    return m_sheets[static_cast<size_t>(tab)];
}

QScrollArea* FormPages::scrollBox(Tab tab) const
{
    layOut(tab);
    return m_scrollBoxes[static_cast<size_t>(tab)];
}

void FormPages::addTo(QTabWidget* pageControl) const
{
    for (int t = 0; t < TabCount; ++t)
        pageControl->addTab(m_sheets[static_cast<size_t>(t)], caption(Tab(t)));
}

void FormPages::layOut(Tab tab) const
{
    std::unique_ptr<PageParts>& parts = m_unbuilt[static_cast<size_t>(tab)];
    if (!parts)
        return;
    const std::unique_ptr<PageParts> taken = std::move(parts);
    m_builder->layOut(m_document.catalog().rows(tab), *taken);
}

void FormPages::take(PageParts& parts)
{
    for (FieldView* view : std::as_const(parts.fields))
        m_views[static_cast<size_t>(view->fieldIndex())] = view;
    for (auto it = parts.controls.cbegin(); it != parts.controls.cend(); ++it)
        m_controls.insert(it.key(), it.value());
    m_groups << parts.pageControls;
}

QWidget* FormPages::emptyPage(Tab tab)
{
    auto* content = new QWidget;
    m_scrollBoxes[static_cast<size_t>(tab)]->setWidget(content);
    return content;
}

void FormPages::makeForm(Tab tab)
{
    QWidget* content = emptyPage(tab);
    content->setMaximumWidth(FormMaxWidth);
    auto parts = std::make_unique<PageParts>(m_builder->makeParts(m_document.catalog().rows(tab), content));
    take(*parts);
    if (tab == Tab::Statistical) {
        // Holds no data: the right-hand edges of the card's controls were once aligned to it.
        auto* memo2 = new QPlainTextEdit(u"tylko do wyrownania"_s, content);
        memo2->setObjectName(u"Memo2"_s);
        memo2->hide();
        m_controls.insert(memo2->objectName(), memo2);
    }
    m_unbuilt[static_cast<size_t>(tab)] = std::move(parts);
    auto* layout = new QVBoxLayout(m_sheets[static_cast<size_t>(tab)]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollBoxes[static_cast<size_t>(tab)]);
}

void FormPages::makeWorksheet(Tab tab)
{
    auto parts = std::make_unique<PageParts>(m_builder->makeParts(m_document.catalog().rows(tab), emptyPage(tab)));
    take(*parts);
    m_unbuilt[static_cast<size_t>(tab)] = std::move(parts);

    QWidget* sheet = m_sheets[static_cast<size_t>(tab)];
    auto* confirm = new QPushButton(Zatwierdz, sheet);
    confirm->setObjectName(tab == Tab::Circumstances ? u"Button6"_s : u"Button7"_s);
    (tab == Tab::Circumstances ? m_button6 : m_button7) = confirm;
    m_controls.insert(confirm->objectName(), confirm);

    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 6, 6);
    layout->addWidget(m_scrollBoxes[static_cast<size_t>(tab)], 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
}

FieldView* FormPages::view(QStringView name) const
{
    const int index = m_document.indexOf(name);
    return index >= 0 ? view(index) : nullptr;
}

void FormPages::scrollToTop(Tab tab)
{
    m_scrollBoxes[static_cast<size_t>(tab)]->verticalScrollBar()->setValue(0);
}

void FormPages::fitToContent(int margin)
{
    // The circumstance groups, last first, as each ends below the last field it shows.
    for (qsizetype g = m_groups.size() - 1; g >= 0; --g) {
        QTabWidget* group = m_groups.at(g);
        QWidget* shown = group->currentWidget();
        if (!shown || !shown->layout())
            continue;
        const int width = shown->width() > 0 ? shown->width() : group->width();
        const int contentHeight = shown->layout()->totalHeightForWidth(width);
        const int pageTop = shown->mapTo(group, QPoint(0, 0)).y();
        group->setFixedHeight(pageTop + contentHeight + margin);
    }
}

} // namespace terevin

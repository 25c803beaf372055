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

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr int ScrollStep = 50;
// The forms are printed pages: their lines never grow wider than this.
constexpr int FormMaxWidth = 720;

// clang-format off
struct Sheet {
    Tab tab;
    const char16_t* caption;
    const char16_t* sheet;
    const char16_t* scrollBox;
};
constexpr Sheet Sheets[] = {
    {Tab::Card,          u"Karta wypadku",              u"TabSheet2", u"ScrollBox2"},
    {Tab::Protocol,      u"Protokół wypadku",           u"TabSheet3", u"ScrollBox3"},
    {Tab::Statistical,   u"Statystyczna karta wypadku", u"TabSheet1", u"ScrollBox1"},
    {Tab::Circumstances, u"Okoliczności wypadku",       u"TabSheet4", u"ScrollBox4"},
    {Tab::Causes,        u"Przyczyny wypadku",          u"TabSheet6", u"ScrollBox5"},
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

} // namespace

QString FormPages::caption(Tab tab)
{
    return QString::fromUtf16(Sheets[static_cast<int>(tab)].caption);
}

FormPages::FormPages(Document& document, FieldEvents& events)
    : m_document(document)
    , m_views(static_cast<size_t>(document.fieldCount()), nullptr)
{
    PageBuilder builder(document, events);
    for (const Sheet& s : Sheets) {
        const int t = static_cast<int>(s.tab);
        m_sheets[t] = new QWidget;
        m_sheets[t]->setObjectName(QString::fromUtf16(s.sheet));
        auto* scroll = new PageScroll(m_sheets[t]);
        scroll->setObjectName(QString::fromUtf16(s.scrollBox));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll->verticalScrollBar()->setSingleStep(ScrollStep);
        scroll->verticalScrollBar()->setTracking(true);
        m_scrollBoxes[t] = scroll;
        if (s.tab == Tab::Circumstances || s.tab == Tab::Causes)
            buildWorksheet(s.tab, builder);
        else
            buildForm(s.tab, builder);
    }
}

void FormPages::take(BuiltPage& page)
{
    for (FieldView* view : std::as_const(page.fields))
        m_views[static_cast<size_t>(view->fieldIndex())] = view;
    for (auto it = page.controls.cbegin(); it != page.controls.cend(); ++it)
        m_controls.insert(it.key(), it.value());
    m_groups << page.pageControls;
}

QWidget* FormPages::emptyPage(Tab tab)
{
    auto* content = new QWidget;
    scrollBox(tab)->setWidget(content);
    return content;
}

void FormPages::buildForm(Tab tab, PageBuilder& builder)
{
    QWidget* content = emptyPage(tab);
    content->setMaximumWidth(FormMaxWidth);
    BuiltPage page = builder.build(m_document.catalog().rows(tab), content);
    take(page);
    if (tab == Tab::Statistical) {
        // Holds no data: the right-hand edges of the card's controls were once aligned to it.
        auto* memo2 = new QPlainTextEdit(u"tylko do wyrownania"_s, page.content);
        memo2->setObjectName(u"Memo2"_s);
        memo2->hide();
        m_controls.insert(memo2->objectName(), memo2);
    }
    auto* layout = new QVBoxLayout(tabSheet(tab));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollBox(tab));
}

void FormPages::buildWorksheet(Tab tab, PageBuilder& builder)
{
    BuiltPage page = builder.build(m_document.catalog().rows(tab), emptyPage(tab));
    take(page);

    auto* confirm = new QPushButton(Zatwierdz, tabSheet(tab));
    confirm->setObjectName(tab == Tab::Circumstances ? u"Button6"_s : u"Button7"_s);
    (tab == Tab::Circumstances ? m_button6 : m_button7) = confirm;
    m_controls.insert(confirm->objectName(), confirm);

    auto* layout = new QVBoxLayout(tabSheet(tab));
    layout->setContentsMargins(0, 0, 6, 6);
    layout->addWidget(scrollBox(tab), 1);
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
    scrollBox(tab)->verticalScrollBar()->setValue(0);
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

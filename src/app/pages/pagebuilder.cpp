#include "app/pages/pagebuilder.h"

#include "app/fields/caption.h"
#include "app/fields/fieldevents.h"
#include "app/fields/fieldwidgets.h"
#include "app/pages/flowlayout.h"
#include "app/pages/wordrun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace terevin {

using catalog::LabelAt;
using catalog::Row;
using catalog::RowType;
using catalog::Width;

namespace {

constexpr int MarginWidth = 30; // the column of the item numbers
constexpr int BlockGap = 5;
constexpr int HeadingGap = 12;
constexpr int MaxCaptionWidth = 360;

QString toText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

Caption* makeLabel(const QString& text, bool bold, bool wrap)
{
    auto* label = new Caption(text);
    label->setWordWrap(wrap);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// A field with its caption above (or under) it, as one piece of a line.
class FieldCell : public QWidget {
public:
    FieldCell(QWidget* field, Caption* caption, bool below, bool fill)
        : m_field(field)
        , m_caption(caption)
        , m_below(below)
        , m_fill(fill)
    {
        m_field->setParent(this);
        m_caption->setParent(this);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    QSize sizeHint() const override
    {
        const int width = qMax(fieldWidth(100000), qMin(captionWidth(), MaxCaptionWidth));
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override
    {
        const int width = m_fill ? 140 : fieldWidth(100000);
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return m_caption->heightForWidth(width) + 2 + fieldHeight(fieldWidth(width));
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int w = width();
        const int captionHeight = m_caption->heightForWidth(w);
        const int fw = fieldWidth(w);
        const int fh = fieldHeight(fw);
        if (m_below) {
            m_field->setGeometry(0, 0, fw, fh);
            m_caption->setGeometry(0, fh + 2, w, captionHeight);
        } else {
            m_caption->setGeometry(0, 0, w, captionHeight);
            m_field->setGeometry(0, captionHeight + 2, fw, fh);
        }
    }

private:
    int captionWidth() const { return m_caption->textWidth() + 4; }
    int fieldWidth(int available) const
    {
        if (m_fill)
            return available;
        const int fixed =
            m_field->maximumWidth() < QWIDGETSIZE_MAX ? m_field->maximumWidth() : m_field->sizeHint().width();
        return qMin(fixed, available);
    }
    int fieldHeight(int width) const
    {
        if (m_field->hasHeightForWidth())
            return m_field->heightForWidth(width);
        return qBound(m_field->minimumHeight(), m_field->sizeHint().height(), m_field->maximumHeight());
    }

    QWidget* m_field;
    Caption* m_caption;
    bool m_below;
    bool m_fill;
};

// Whether a field of this row fills the rest of its line.
bool fills(const Row& row)
{
    if (row.size == Width::Full)
        return true;
    if (row.size != Width::Auto)
        return false;
    return row.kind == FieldKind::Edit || row.kind == FieldKind::Memo;
}

} // namespace

PageBuilder::PageBuilder(Document& document, FieldEvents& events)
    : m_document(document)
    , m_events(events)
{}

int PageBuilder::fieldWidth(Width width, const QFontMetrics& metrics)
{
    // Measured only for the sizes that need it: most fields take the width of their line.
    switch (width) {
    case Width::Tiny:
        return 5 * metrics.horizontalAdvance(u'0') + 14;
    case Width::Short:
        return 12 * metrics.horizontalAdvance(u'0') + 14;
    case Width::Medium:
        return 22 * metrics.averageCharWidth() + 14;
    case Width::Long:
        return 40 * metrics.averageCharWidth() + 14;
    case Width::Auto:
    case Width::Full:
        break;
    }
    return -1;
}

BuiltPage PageBuilder::build(std::span<const Row> rows, QWidget* content)
{
    m_page = {};
    m_page.content = content;
    auto* top = new QVBoxLayout(m_page.content);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(BlockGap);
    m_blocks = top;
    m_blockParent = m_page.content;

    for (const Row& row : rows) {
        switch (row.type) {
        case RowType::Field:
            addField(row);
            break;
        case RowType::Text:
            addText(row);
            break;
        case RowType::Button:
            addButton(row);
            break;
        case RowType::Title: {
            endLine();
            QLabel* title = makeLabel(toText(row.label), true, true);
            QFont font = title->font();
            font.setPointSizeF(font.pointSizeF() * 1.35);
            title->setFont(font);
            title->setAlignment(Qt::AlignHCenter);
            addBlock(title, row, nullptr);
            break;
        }
        case RowType::Heading: {
            endLine();
            m_blocks->addSpacing(HeadingGap - BlockGap);
            addBlock(makeLabel(toText(row.label), true, true), row, nullptr);
            break;
        }
        case RowType::Paragraph: {
            endLine();
            QWidget* p = paragraph(toText(row.label), row.bold);
            addBlock(p, row, row.number);
            break;
        }
        case RowType::Group:
            addGroup(row);
            break;
        case RowType::Page:
            addPage(row);
            break;
        }
    }
    endLine();
    for (QTabWidget* group : std::as_const(m_page.pageControls)) {
        for (int i = 0; i < group->count(); ++i)
            static_cast<QVBoxLayout*>(group->widget(i)->layout())->addStretch(1);
    }
    top->addStretch(1);
    setTabOrder();
    return m_page;
}

QWidget* PageBuilder::paragraph(const QString& text, bool bold)
{
    return makeLabel(text, bold, true);
}

// A block of the page: the item number in the margin, then the block itself. Titles and
// headings span the whole width.
void PageBuilder::addBlock(QWidget* block, const Row& row, const char16_t* number)
{
    if (row.type == RowType::Paragraph && row.name) {
        block->setObjectName(toText(row.name));
        m_page.controls.insert(block->objectName(), block);
        if (row.hintOnClick)
            m_events.watchCaption(block);
    }
    if (row.type == RowType::Title || row.type == RowType::Heading) {
        m_blocks->addWidget(block);
        return;
    }
    // A label in the margin only where there is a number to show; elsewhere a spacer of the
    // size an empty label asks for.
    auto* container = new QWidget(m_blockParent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool level = row.type == RowType::Field || row.type == RowType::Text || row.type == RowType::Button;
    if (number && *number) {
        Caption* margin = numberLabel(level);
        margin->setText(toText(number));
        layout->addWidget(margin, 0, Qt::AlignTop);
    } else {
        const QSize empty = emptyMargin(level);
        layout->addItem(new QSpacerItem(empty.width(), empty.height(), QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
    if (row.right)
        layout->addStretch(1);
    layout->addWidget(block, 1);
    m_blocks->addWidget(container);
}

Caption* PageBuilder::numberLabel(bool level)
{
    auto* margin = new Caption(QString());
    margin->setFixedWidth(MarginWidth);
    margin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (level)
        margin->setContentsMargins(0, 4, 0, 0); // level with the text in an edit
    return margin;
}

QSize PageBuilder::emptyMargin(bool level)
{
    QSize& size = m_emptyMargin[level ? 1 : 0];
    if (!size.isValid()) {
        const std::unique_ptr<Caption> probe(numberLabel(level));
        size = QSize(MarginWidth, probe->sizeHint().height());
    }
    return size;
}

void PageBuilder::startLine(const Row& row, const char16_t* number)
{
    m_lineWidget = new QWidget;
    m_line = new FlowLayout(m_lineWidget);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    m_lineWidget->setSizePolicy(policy);
    addBlock(m_lineWidget, row, number);
}

void PageBuilder::endLine()
{
    m_line = nullptr;
    m_lineWidget = nullptr;
}

void PageBuilder::addInline(QWidget* widget, bool fill, bool bottom)
{
    m_line->addWidget(widget, {fill, bottom});
}

// Words of a sentence, each a piece of the line, so that the sentence wraps like text.
// The blanks that separate them are the line's gaps; non-breaking spaces stay in the word.
void PageBuilder::addWords(const QString& text, bool bold, QList<QWidget*>* made)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    auto* run = new WordRun(words);
    if (bold) {
        QFont font = run->font();
        font.setBold(true);
        run->setFont(font);
    }
    m_line->addWords(run);
    if (made)
        *made << run;
}

void PageBuilder::addField(const Row& row)
{
    const int index = m_document.indexOf(QStringView(row.name));
    FieldView* view = FieldView::create(m_document, index, m_blockParent);
    QWidget* widget = view->widget();
    m_page.fields << view;

    const int width = fieldWidth(row.size, widget->fontMetrics());
    if (width > 0)
        widget->setFixedWidth(width);
    if (auto* memo = dynamic_cast<MemoField*>(view))
        memo->setFixedHeight(memo->heightForLines(row.lines ? row.lines : 3));

    if (row.besideItem >= 0) {
        if (auto* group = dynamic_cast<ChoiceGroupField*>(m_lastField))
            group->placeBeside(row.besideItem, widget);
        m_events.watchField(view);
        return; // inside the group's frame; the group stays the last field
    }
    m_lastField = view;

    const QString label = toText(row.label);
    const bool fill = fills(row);
    if (row.labelAt == LabelAt::Paragraph) {
        endLine();
        QWidget* caption = paragraph(label, row.bold);
        addBlock(caption, row, row.number);
        view->addCompanion(caption);
        startLine(row, nullptr);
    } else if (!row.joined || !m_line) {
        endLine();
        startLine(row, row.number);
    }

    QList<QWidget*> labels;
    if (row.labelAt == LabelAt::Before && !label.isEmpty())
        addWords(label, row.bold, &labels);

    const bool captionAbove = row.labelAt == LabelAt::Above && !label.isEmpty();
    const bool captionBelow = row.labelAt == LabelAt::Below && !label.isEmpty();
    const bool cellCaption = row.labelAt == LabelAt::Paragraph && row.cellLabel;
    if (captionAbove || captionBelow || cellCaption) {
        Caption* caption = makeLabel(cellCaption ? toText(row.cellLabel) : label, row.bold, true);
        labels << caption;
        addInline(new FieldCell(widget, caption, captionBelow, fill), fill, row.bottom);
    } else {
        addInline(widget, fill, row.bottom);
    }
    if (row.after)
        addWords(toText(row.after), false, &labels);
    for (QWidget* l : std::as_const(labels))
        view->addCompanion(l);
    m_events.watchField(view);
}

void PageBuilder::addText(const Row& row)
{
    if (!row.joined || !m_line) {
        endLine();
        startLine(row, row.number);
    }
    const QString text = toText(row.label);
    if (row.size != Width::Auto) {
        QLabel* label = makeLabel(text, row.bold, false);
        label->setFixedWidth(fieldWidth(row.size, label->fontMetrics()));
        addInline(label, false);
    } else if (row.name) {
        // A named caption is one control, which wraps on its own.
        QLabel* label = makeLabel(text, row.bold, true);
        label->setObjectName(toText(row.name));
        m_page.controls.insert(label->objectName(), label);
        if (row.hintOnClick)
            m_events.watchCaption(label);
        addInline(label, true);
    } else {
        addWords(text, row.bold);
    }
}

void PageBuilder::addButton(const Row& row)
{
    if (!row.joined || !m_line) {
        endLine();
        startLine(row, row.number);
    }
    auto* button = new QPushButton(toText(row.label));
    button->setObjectName(toText(row.name));
    m_page.controls.insert(button->objectName(), button);
    addInline(button, false);
}

void PageBuilder::addGroup(const Row& row)
{
    endLine();
    // A group stands on the page itself, whatever group came before it.
    m_blocks = static_cast<QVBoxLayout*>(m_page.content->layout());
    m_blockParent = m_page.content;
    m_blocks->addSpacing(HeadingGap - BlockGap);
    m_blocks->addWidget(makeLabel(toText(row.label), true, true));
    m_group = new QTabWidget(m_page.content);
    m_group->setObjectName(toText(row.name));
    m_group->setDocumentMode(false);
    m_page.controls.insert(m_group->objectName(), m_group);
    m_page.pageControls << m_group;
    m_blocks->addWidget(m_group);
}

void PageBuilder::addPage(const Row& row)
{
    endLine();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 0);
    layout->setSpacing(BlockGap);
    m_group->addTab(page, toText(row.label));
    m_blocks = layout;
    m_blockParent = page;
}

// Tab moves through the fields in the order the page shows them.
void PageBuilder::setTabOrder()
{
    QList<QWidget*> chain;
    for (FieldView* view : std::as_const(m_page.fields)) {
        QWidget* w = view->widget();
        if (auto* date = qobject_cast<DateField*>(w)) {
            chain << date->lineEdit();
        } else if (auto* group = qobject_cast<ChoiceGroupField*>(w)) {
            for (int item = 0; group->itemButton(item); ++item)
                chain << group->itemButton(item);
        } else if (auto* box = qobject_cast<CheckBoxField*>(w)) {
            chain << box->checkBox();
        } else {
            chain << w;
        }
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace terevin

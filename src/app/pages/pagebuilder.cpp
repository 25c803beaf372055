#include "app/pages/pagebuilder.h"

#include "app/fields/caption.h"
#include "app/fields/fieldevents.h"
#include "app/fields/fieldwidgets.h"
#include "app/pages/fieldnames.h"
#include "app/pages/flowlayout.h"
#include "app/pages/pageaccessibility.h"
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
// The whole gap above a heading. The layout already puts BlockGap between blocks, so only the
// difference, 12 - 5 = 7, is added as extra spacing.
constexpr int HeadingGap = 12;
constexpr int MaxCaptionWidth = 360;

// A null pointer gives an empty string, so callers can test an absent label with isEmpty().
QString toText(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Makes a caption the label of its field for assistive technology. Qt reports a label only when
// it has the field's parent, so a caption that stands elsewhere (on lines of its own, or over a
// date edit's line) gets a label of its words beside the field, never shown.
void linkCaption(QLabel* caption, FieldView* view)
{
    QWidget* labelled = view->spokenWidget();
    caption->setBuddy(labelled);
    if (caption->parentWidget() == labelled->parentWidget())
        return;
    auto* beside = new QLabel(caption->text(), labelled->parentWidget());
    beside->setBuddy(labelled);
    beside->hide();
}

// The label has no parent yet; it gets one from the layout, cell or page it is put into.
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
    // Made in the line it stands in, so that the field moves within the window and keeps its place in
    // the order of Tab.
    FieldCell(QWidget* field, Caption* caption, bool below, bool fill, QWidget* line)
        : QWidget(line)
        , m_field(field)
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
        // The huge width stands for unlimited room: a sized field answers with its own width, a
        // filling one asks for all of it. A caption widens the cell only up to its cap: with a
        // field of 100, a caption of 250 gives 250 and one of 500 gives 360, where it wraps.
        const int width = qMax(fieldWidth(100000), qMin(captionWidth(), MaxCaptionWidth));
        return {width, heightForWidth(width)};
    }
    QSize minimumSizeHint() const override
    {
        // The caption doesn't count here, because it can wrap to the width of the field.
        const int width = m_fill ? 140 : fieldWidth(100000);
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The same sum that resizeEvent lays out: caption, a gap of 2, field. Change both
        // together, or the field is cut off or leaves a blank.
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
        // A maximum below QWIDGETSIZE_MAX means that a width was fixed, as makeField does for
        // sized rows; otherwise the field's own hint decides.
        const int fixed =
            m_field->maximumWidth() < QWIDGETSIZE_MAX ? m_field->maximumWidth() : m_field->sizeHint().width();
        return qMin(fixed, available);
    }
    int fieldHeight(int width) const
    {
        if (m_field->hasHeightForWidth())
            return m_field->heightForWidth(width);
        // A field with a fixed height has equal bounds, so it gets exactly that height whatever
        // its hint says.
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
    // An explicit Full wins for every kind of field and the other named sizes never fill; with
    // Auto only edits and memos stretch.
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
{
    installPageAccessibility();
}

// Returns -1 for Auto and Full, which makeField takes as "leave the width alone". With digits 7
// pixels wide, Tiny is 5 * 7 + 14 = 49 and Short is 12 * 7 + 14 = 98.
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

PageParts PageBuilder::makeParts(std::span<const Row> rows, QWidget* content)
{
    PageParts parts;
    parts.content = content;
    m_lastField = nullptr;
    parts.made.reserve(qsizetype(rows.size()));
    QWidget* parent = content; // the page, or the page of the current group
    QTabWidget* group = nullptr;
    const QList<SpokenName> names = spokenNames(rows);
    for (const Row& row : rows) {
        QWidget* made = nullptr;
        switch (row.type) {
        case RowType::Field: {
            makeField(row, parent, parts);
            const SpokenName& spoken = names.at(parts.made.size());
            parts.fields.constLast()->setSpokenName(spoken.name, spoken.description);
            made = parts.fields.constLast()->widget();
            break;
        }
        case RowType::Text:
            if (row.size == Width::Auto && row.name)
                made = makeNamedCaption(row, parent, parts);
            break;
        case RowType::Paragraph:
            if (row.name)
                made = makeNamedCaption(row, parent, parts);
            break;
        case RowType::Button: {
            auto* button = new QPushButton(toText(row.label), parent);
            button->setObjectName(toText(row.name));
            parts.controls.insert(button->objectName(), button);
            made = button;
            break;
        }
        case RowType::Group:
            // A group stands on the page itself, whatever group came before it.
            group = new QTabWidget(content);
            group->setObjectName(toText(row.name));
            group->setAccessibleName(spokenText(row.label));
            group->setDocumentMode(false);
            parts.controls.insert(group->objectName(), group);
            parts.pageControls << group;
            parent = content;
            made = group;
            break;
        case RowType::Page:
            parent = new QWidget;
            group->addTab(parent, toText(row.label));
            made = parent;
            break;
        case RowType::Title:
        case RowType::Heading:
            break;
        }
        parts.made << made;
    }
    setTabOrder(parts.fields);
    return parts;
}

void PageBuilder::makeField(const Row& row, QWidget* parent, PageParts& parts)
{
    const int index = m_document.indexOf(QStringView(row.name));
    FieldView* view = FieldView::create(m_document, index, parent);
    QWidget* widget = view->widget();
    const int width = fieldWidth(row.size, widget->fontMetrics());
    if (width > 0)
        widget->setFixedWidth(width);
    // A row that gives no line count gets a memo of three lines.
    if (auto* memo = dynamic_cast<MemoField*>(view))
        memo->setFixedHeight(memo->heightForLines(row.lines ? row.lines : 3));
    // A negative besideItem means that the field stands in the page on its own. Because
    // m_lastField is left alone here, several rows can follow one group, for example beside items
    // 0 and 2, and each still finds it.
    if (row.besideItem >= 0) {
        // Inside the frame of the group before it, where it stays; the group stays the last field.
        if (auto* group = dynamic_cast<ChoiceGroupField*>(m_lastField))
            group->placeBeside(row.besideItem, widget);
    } else {
        m_lastField = view;
    }
    // Fields beside an item are listed too, which keeps the list in step with the Field rows that
    // layOut counts.
    parts.fields << view;
    m_events.watchField(view);
}

// A named caption is one control, which wraps on its own.
QWidget* PageBuilder::makeNamedCaption(const Row& row, QWidget* parent, PageParts& parts)
{
    // Made without a parent and then given its page, as the labels of a page's lines are: a widget
    // takes its first size from how it was made, and a caption never shown keeps that size.
    QLabel* label = makeLabel(toText(row.label), row.bold, true);
    label->setParent(parent);
    label->setObjectName(toText(row.name));
    parts.controls.insert(label->objectName(), label);
    if (row.hintOnClick)
        m_events.watchCaption(label);
    return label;
}

// Needs the very rows that makeParts was given, and runs once per page, as it installs the layouts
// of the content widget and of the group pages.
void PageBuilder::layOut(std::span<const Row> rows, const PageParts& parts)
{
    m_content = parts.content;
    auto* top = new QVBoxLayout(m_content);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(BlockGap);
    m_blocks = top;
    m_blockParent = m_content;

    // Counts Field rows only, and moves on even for a field beside an item, for which addField
    // then does nothing.
    qsizetype field = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        QWidget* made = parts.made.at(qsizetype(r));
        switch (row.type) {
        case RowType::Field:
            addField(row, parts.fields.at(field++));
            break;
        case RowType::Text:
            addText(row, made);
            break;
        case RowType::Button:
            // A joined row with no line open, for example right after a heading, still has to
            // start one.
            if (!row.joined || !m_line) {
                endLine();
                startLine(row, row.number);
            }
            addInline(made, false);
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
        case RowType::Paragraph:
            endLine();
            // A named paragraph was made in the first pass and is reused, so that the control
            // found by name is the one on the page.
            addBlock(made ? made : makeLabel(toText(row.label), row.bold, true), row, row.number);
            break;
        case RowType::Group:
            addGroup(row, static_cast<QTabWidget*>(made));
            break;
        case RowType::Page:
            addPage(made);
            break;
        }
    }
    endLine();
    // The stretch keeps the blocks at the top of a taller page. It has to wait until all rows are
    // placed, since blocks are appended and would otherwise land below it. The cast holds because
    // addPage gives each group page a QVBoxLayout.
    for (QTabWidget* group : std::as_const(parts.pageControls)) {
        for (int i = 0; i < group->count(); ++i)
            static_cast<QVBoxLayout*>(group->widget(i)->layout())->addStretch(1);
    }
    top->addStretch(1);
}

// A block of the page: the item number in the margin, then the block itself. Titles and
// headings span the whole width.
void PageBuilder::addBlock(QWidget* block, const Row& row, const char16_t* number)
{
    // These go straight into the column without a margin cell, so they start at its left edge.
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
    // Null and empty numbers both take the spacer, so blocks with and without a number start at
    // the same x.
    if (number && *number) {
        Caption* margin = numberLabel(level, container);
        margin->setText(toText(number));
        layout->addWidget(margin, 0, Qt::AlignTop);
    } else {
        const QSize empty = emptyMargin(level);
        layout->addItem(new QSpacerItem(empty.width(), empty.height(), QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
    // The blank and the block both have stretch 1, so they share the width beside the margin
    // equally where the block's size limits allow: of 430 pixels, 30 go to the margin, 200 stay
    // blank and 200 go to the block.
    if (row.right)
        layout->addStretch(1);
    layout->addWidget(block, 1);
    m_blocks->addWidget(container);
}

Caption* PageBuilder::numberLabel(bool level, QWidget* parent)
{
    auto* margin = new Caption(QString(), parent);
    margin->setFixedWidth(MarginWidth);
    margin->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (level)
        margin->setContentsMargins(0, 4, 0, 0); // level with the text in an edit
    return margin;
}

QSize PageBuilder::emptyMargin(bool level)
{
    QSize& size = m_emptyMargin[level ? 1 : 0];
    // A default QSize is invalid, which marks a size not measured yet. The probe is built by
    // numberLabel itself, so the spacer matches a real margin label, and is deleted at once.
    if (!size.isValid()) {
        const std::unique_ptr<Caption> probe(numberLabel(level, nullptr));
        size = QSize(MarginWidth, probe->sizeHint().height());
    }
    return size;
}

// Leaves m_line and m_lineWidget set for the add functions that follow. The row is passed on only
// for its type and its right flag; the number may be null.
void PageBuilder::startLine(const Row& row, const char16_t* number)
{
    m_lineWidget = new QWidget;
    m_line = new FlowLayout(m_lineWidget);
    // The height of a line depends on how often it wraps, so the layout above has to ask for it by
    // width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    m_lineWidget->setSizePolicy(policy);
    addBlock(m_lineWidget, row, number);
}

// Only forgets the line; its widgets stay on the page. The null m_line is what makes a later
// joined row open a new line.
void PageBuilder::endLine()
{
    m_line = nullptr;
    m_lineWidget = nullptr;
}

// Needs an open line, so callers run startLine first or have checked m_line.
void PageBuilder::addInline(QWidget* widget, bool fill, bool bottom)
{
    m_line->addWidget(widget, {fill, bottom});
}

// Words of a sentence, each a piece of the line, so that the sentence wraps like text.
// The blanks that separate them are the line's gaps; non-breaking spaces stay in the word.
void PageBuilder::addWords(const QString& text, bool bold, QList<QWidget*>* made)
{
    // Repeated blanks give no empty words, and a text of nothing but blanks adds nothing to the
    // line.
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

void PageBuilder::addField(const Row& row, FieldView* view)
{
    if (row.besideItem >= 0)
        return; // inside the group's frame since it was made
    QWidget* widget = view->widget();
    const QString label = toText(row.label);
    const bool fill = fills(row);
    QLabel* ownCaption = nullptr;
    if (row.labelAt == LabelAt::Paragraph) {
        endLine();
        Caption* caption = makeLabel(label, row.bold, true);
        ownCaption = caption;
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
        addInline(new FieldCell(widget, caption, captionBelow, fill, m_lineWidget), fill, row.bottom);
        if (!cellCaption)
            ownCaption = caption;
    } else {
        addInline(widget, fill, row.bottom);
    }
    if (ownCaption)
        linkCaption(ownCaption, view);
    if (row.after)
        addWords(toText(row.after), false, &labels);
    for (QWidget* l : std::as_const(labels))
        view->addCompanion(l);
}

void PageBuilder::addText(const Row& row, QWidget* named)
{
    if (!row.joined || !m_line) {
        endLine();
        startLine(row, row.number);
    }
    const QString text = toText(row.label);
    // A sized text is one unwrapped label of fixed width, a named one is the control made earlier
    // and fills the line, and the rest flows word by word.
    if (row.size != Width::Auto) {
        QLabel* label = makeLabel(text, row.bold, false);
        label->setFixedWidth(fieldWidth(row.size, label->fontMetrics()));
        addInline(label, false);
    } else if (named) {
        addInline(named, true);
    } else {
        addWords(text, row.bold);
    }
}

void PageBuilder::addGroup(const Row& row, QTabWidget* group)
{
    endLine();
    // After an earlier group m_blocks still points to that group's last page, so it is set back to
    // the page's own column, which layOut created as a QVBoxLayout.
    m_blocks = static_cast<QVBoxLayout*>(m_content->layout());
    m_blockParent = m_content;
    m_blocks->addSpacing(HeadingGap - BlockGap);
    m_blocks->addWidget(makeLabel(toText(row.label), true, true));
    m_blocks->addWidget(group);
}

// Directs the following blocks into this page until the next Page or Group row.
void PageBuilder::addPage(QWidget* page)
{
    endLine();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 0);
    layout->setSpacing(BlockGap);
    m_blocks = layout;
    m_blockParent = page;
}

// Tab moves through the fields in the order the page shows them.
void PageBuilder::setTabOrder(const QList<FieldView*>& fields)
{
    // Composite fields are represented by the inner controls that take the focus: the date's line
    // edit, each button of a group, the check box itself.
    QList<QWidget*> chain;
    for (FieldView* view : fields) {
        QWidget* w = view->widget();
        if (auto* date = qobject_cast<DateField*>(w)) {
            chain << date->lineEdit();
        } else if (auto* group = qobject_cast<ChoiceGroupField*>(w)) {
            // The loop relies on itemButton returning null past the last item.
            for (int item = 0; group->itemButton(item); ++item)
                chain << group->itemButton(item);
        } else if (auto* box = qobject_cast<CheckBoxField*>(w)) {
            chain << box->checkBox();
        } else {
            chain << w;
        }
    }
    // Each call puts the second widget right after the first, so the pairs go from front to back:
    // A, B, C gives (A, B), then (B, C).
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

} // namespace terevin

#include "app/codesearchbox.h"

#include <QAbstractListModel>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStaticText>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

using Kind = CodeSearch::Kind;

const QString NoMatch = u"Żaden kod nie zawiera tych słów."_s;

// The clear button's mark, a cross on a grey disc, drawn here: the style would look it up in the
// icon theme at every start.
QIcon drawnClearIcon()
{
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 128, 128));
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The lines the list shows. Only code lines can be selected; headings are bold.
class CodeMatches : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void show(CodeSearch::Result result)
    {
        beginResetModel();
        m_result = std::move(result);
        endResetModel();
    }
    void setHeadingFont(const QFont& font) { m_headingFont = font; }
    const CodeSearch::Shown& line(int row) const { return m_result.lines.at(row); }
    bool isCode(int row) const { return row >= 0 && row < rowCount() && line(row).kind == Kind::Code; }
    int firstMatch() const { return m_result.firstMatch; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_result.lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const CodeSearch::Shown& shown = line(index.row());
        if (role == Qt::DisplayRole)
            return shown.text;
        if (role == Qt::FontRole && shown.kind == Kind::Heading)
            return m_headingFont;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return isCode(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    }

private:
    CodeSearch::Result m_result;
    QFont m_headingFont;
};

// Lays out and measures each line once and paints it as a prepared text: the style's item
// painting lays every line out afresh, too slow for a list laid out and painted again at every
// keystroke. The lists share many lines (the seven rows of item 27, the three lists of material
// agents), so the prepared lines are kept by text for the run, until the width they were laid
// out for changes.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(QListView* view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    void setWrapping(bool wrap)
    {
        m_wrap = wrap;
        m_lines.clear();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return prepared(option, index).size().toSize() + QSize(2 * Padding, 2);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // In the active colours also while the focus is in the search line.
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Highlight));
        painter->setPen(option.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(fontOf(option, index));
        painter->drawStaticText(option.rect.topLeft() + QPoint(Padding, 1), prepared(option, index));
    }

private:
    static constexpr int Padding = 3;
    static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : option.font;
    }

    const QStaticText& prepared(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const int width = m_wrap ? std::max(m_view->viewport()->width() - 2 * Padding, 1) : -1;
        if (width != m_width) {
            m_lines.clear();
            m_width = width;
        }
        const QFont font = fontOf(option, index);
        const std::pair<QString, bool> key(index.data().toString(), font.bold());
        auto it = m_lines.find(key);
        if (it == m_lines.end()) {
            QStaticText line(key.first);
            line.setTextFormat(Qt::PlainText);
            line.setTextWidth(width);
            line.prepare(QTransform(), font);
            it = m_lines.insert(key, line);
        }
        return *it;
    }

    QListView* m_view;
    bool m_wrap = false;
    mutable int m_width = -1;
    mutable QHash<std::pair<QString, bool>, QStaticText> m_lines; // by text, and whether bold
};

CodeSearchBox::CodeSearchBox(QPlainTextEdit* hintView, QWidget* panel)
    : QObject(panel)
    , m_hintView(hintView)
    , m_line(new QLineEdit(panel))
    , m_area(new QStackedWidget(panel))
    , m_view(new QListView(m_area))
    , m_matches(new CodeMatches(this))
    , m_lines(new LineDelegate(m_view))
{
    m_line->setObjectName(u"hintSearch"_s);
    m_line->setPlaceholderText(u"Szukaj kodu po słowach (Ctrl+F)"_s);
    m_line->setAccessibleName(m_line->placeholderText().section(u" ("_s, 0, 0));
    // Qt's own clear button, but with an icon of ours, shown while there is a text to clear.
    m_clear = m_line->addAction(drawnClearIcon(), QLineEdit::TrailingPosition);
    m_clear->setVisible(false);
    m_line->hide();

    m_view->setObjectName(u"hintMatches"_s);
    m_view->setAccessibleName(u"Kody"_s);
    QFont bold = m_view->font();
    bold.setBold(true);
    m_matches->setHeadingFont(bold);
    m_view->setModel(m_matches);
    m_view->setItemDelegate(m_lines);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setResizeMode(QListView::Adjust);
    // The first lines show at once; the others are measured and placed while the user reads.
    m_view->setLayoutMode(QListView::Batched);
    m_view->setBatchSize(40);
    // The hint and the matches take turns in one place, both always of its size.
    m_area->setObjectName(u"hintArea"_s);
    m_area->addWidget(m_hintView);
    m_area->addWidget(m_view);
    setWrapping(false);

    m_line->installEventFilter(this);
    m_view->installEventFilter(this);
    connect(m_line, &QLineEdit::textChanged, this, &CodeSearchBox::showMatches);
    connect(m_line, &QLineEdit::textChanged, m_clear,
            [this](const QString& text) { m_clear->setVisible(!text.isEmpty()); });
    connect(m_clear, &QAction::triggered, m_line, &QLineEdit::clear);
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
}

QWidget* CodeSearchBox::hintArea() const
{
    return m_area;
}

bool CodeSearchBox::showList(QWidget* combo, int field, const QStringList& hintLines)
{
    CodeSearch search(hintLines);
    if (search.search({}).firstMatch < 0)
        return false; // a hint without a code line is no code list
    m_search = std::move(search);
    m_combo = combo;
    m_field = field;
    clearQuietly();
    m_line->show();
    m_area->setCurrentWidget(m_view);
    showMatches({});
    return true;
}

void CodeSearchBox::hideList()
{
    m_field = -1;
    m_combo = nullptr;
    clearQuietly();
    m_line->hide();
    m_area->setCurrentWidget(m_hintView);
}

// Without a search for the empty text: the caller shows what is to be shown.
void CodeSearchBox::clearQuietly()
{
    {
        const QSignalBlocker quiet(m_line);
        m_line->clear();
    }
    m_clear->setVisible(false);
}

void CodeSearchBox::focusSearch()
{
    m_line->setFocus(Qt::ShortcutFocusReason);
    m_line->selectAll();
}

void CodeSearchBox::watchCombo(QWidget* combo)
{
    combo->installEventFilter(this);
}

void CodeSearchBox::setWrapping(bool wrap)
{
    m_lines->setWrapping(wrap);
    m_view->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_view->doItemsLayout();
}

// Without words the whole hint, nothing selected; with words the matches, the first selected.
void CodeSearchBox::showMatches(const QString& query)
{
    if (m_field < 0)
        return;
    CodeSearch::Result result = m_search.search(query);
    if (result.lines.isEmpty())
        result.lines << CodeSearch::Shown{-1, Kind::Text, NoMatch, {}};
    const bool words = !query.trimmed().isEmpty();
    m_matches->show(std::move(result));
    m_view->scrollToTop();
    if (words && m_matches->firstMatch() >= 0)
        m_view->setCurrentIndex(m_matches->index(m_matches->firstMatch()));
}

void CodeSearchBox::moveSelection(int step)
{
    int row = m_view->currentIndex().row();
    if (!m_matches->isCode(row)) {
        row = m_matches->firstMatch();
    } else {
        for (int next = row + step; next >= 0 && next < m_matches->rowCount(); next += step) {
            if (m_matches->isCode(next)) {
                row = next;
                break;
            }
        }
    }
    if (row < 0)
        return;
    m_view->setCurrentIndex(m_matches->index(row));
    if (row == m_matches->firstMatch())
        m_view->scrollToTop(); // with the explanations and the heading above it
    else
        m_view->scrollTo(m_matches->index(row));
}

void CodeSearchBox::chooseRow(int row)
{
    const int field = m_field;
    if (field < 0 || !m_matches->isCode(row))
        return;
    emit codeChosen(field, m_matches->line(row).code);
    emit backToField(field);
}

void CodeSearchBox::returnToField()
{
    const int field = m_field;
    m_line->clear(); // the whole list again
    emit backToField(field);
}

bool CodeSearchBox::handleKey(QKeyEvent* key)
{
    if (key->matches(QKeySequence::Copy) && m_matches->isCode(m_view->currentIndex().row()) && m_view->hasFocus()) {
        // The list takes the place of the memo, whose lines could be copied.
        QGuiApplication::clipboard()->setText(m_matches->line(m_view->currentIndex().row()).text);
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        return true;
    case Qt::Key_Down:
        moveSelection(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseRow(m_view->currentIndex().row());
        return true;
    case Qt::Key_Escape:
        returnToField();
        return true;
    default:
        return false;
    }
}

bool CodeSearchBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_line || watched == m_view)
        return type == QEvent::KeyPress && m_field >= 0 && handleKey(key);
    // A watched combo: Ctrl+F is its own, whatever the window binds to it.
    if (!key->matches(QKeySequence::Find))
        return false;
    key->accept();
    if (type == QEvent::KeyPress)
        emit listRequested(static_cast<QWidget*>(watched));
    return true;
}

} // namespace terevin

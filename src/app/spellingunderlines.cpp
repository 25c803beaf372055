#include "app/spellingunderlines.h"

#include "aids/spellchecker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

namespace terevin {

namespace {

// A change of more paragraphs than this (a paste, a text the program writes) is checked as far
// as it shows, once it is laid out.
constexpr int SmallChange = 3;
// However tall a memo is, no more paragraphs than this are in view.
constexpr int MostVisibleParagraphs = 1000;
// The left edge of a line edit's cursor rectangle stands this far before the cursor (Qt 6).
constexpr int CursorRectangleInset = 5;
// The wave: its half period, its height and its pen, in logical pixels; below the baseline by
// its height, inside the line's descent.
constexpr qreal WaveStep = 2.0;
constexpr qreal WaveHeight = 1.5;
constexpr qreal WavePen = 1.2;

// What the check found in one paragraph of a memo, kept with the paragraph; its user state is
// the checker's generation it was checked with.
class ParagraphSpelling : public QTextBlockUserData {
public:
    explicit ParagraphSpelling(QList<aids::TextWord> words)
        : misspelt(std::move(words))
    {}
    QList<aids::TextWord> misspelt;
};

// An edit the user is typing: one character in or out at the cursor, in the field with the focus.
bool isTyping(const QWidget* field, int removed, int added)
{
    return field->hasFocus() && removed <= 1 && added <= 1;
}

void drawWave(QPainter& painter, qreal from, qreal to, qreal baseline)
{
    const qreal y = baseline + WaveHeight + 1;
    QPainterPath wave(QPointF(from, y));
    bool up = true;
    for (qreal x = from + WaveStep; x < to + WaveStep; x += WaveStep, up = !up)
        wave.lineTo(std::min(x, to), up ? y - WaveHeight : y + WaveHeight);
    painter.drawPath(wave);
}

void preparePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(misspeltColour(), WavePen));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

QColor misspeltColour()
{
    return QColor(0xd0, 0x00, 0x00);
}

// ---- memo

MemoSpelling::MemoSpelling(QPlainTextEdit* memo, aids::SpellChecker& checker, QObject* parent)
    : QObject(parent)
    , m_memo(memo)
    , m_viewport(memo->viewport())
    , m_checker(checker)
    , m_pending(new QTimer(this))
{
    m_pending->setSingleShot(true);
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &MemoSpelling::checkVisible);
    connect(memo->document(), &QTextDocument::contentsChange, this, &MemoSpelling::takeChange);
    // After the memo's own handling of the scroll bar, so that the view is already scrolled.
    connect(memo->verticalScrollBar(), &QScrollBar::valueChanged, this, &MemoSpelling::checkVisible);
    connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &MemoSpelling::leaveTypedWord);
    connect(&checker, &aids::SpellChecker::changed, m_pending, qOverload<>(&QTimer::start));
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);
}

bool MemoSpelling::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* viewport = m_viewport;
    switch (event->type()) {
    case QEvent::Show:
        m_pending->start();
        break;
    case QEvent::Resize:
        if (watched == viewport)
            m_pending->start();
        break;
    case QEvent::FocusOut:
        if (watched == m_memo)
            leaveTypedWord();
        break;
    case QEvent::Paint:
        if (watched == viewport && !m_painting) {
            // The memo paints its text first, with whatever else watches its painting, then the
            // underlines go over it.
            m_painting = true;
            QCoreApplication::sendEvent(viewport, event);
            m_painting = false;
            paintUnderlines();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// The first paragraph in view and the last.
std::pair<QTextBlock, QTextBlock> MemoSpelling::visibleParagraphs() const
{
    return {m_memo->cursorForPosition(QPoint(0, 0)).block(),
            m_memo->cursorForPosition(QPoint(0, m_memo->viewport()->height())).block()};
}

void MemoSpelling::checkVisible()
{
    if (!m_memo->isVisible())
        return; // checked when it shows
    const int generation = int(m_checker.generation());
    auto [block, last] = visibleParagraphs();
    for (int count = 0; block.isValid() && count < MostVisibleParagraphs; block = block.next(), ++count) {
        if (block.userState() != generation)
            checkBlock(block);
        if (block == last)
            break;
    }
}

void MemoSpelling::takeChange(int position, int removed, int added)
{
    QTextDocument* document = m_memo->document();
    QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + added);
    if (!first.isValid())
        return;
    if (!last.isValid())
        last = document->lastBlock();
    if (last.blockNumber() - first.blockNumber() >= SmallChange) {
        // The paragraphs in between are new and unchecked; the two at the ends have changed.
        first.setUserState(-1);
        last.setUserState(-1);
        m_typedWordEnd = -1;
        m_pending->start();
        return;
    }
    m_typedWordEnd = isTyping(m_memo, removed, added) ? position + added : -1;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        checkBlock(block, m_typedWordEnd);
        if (block == last)
            break;
    }
}

// The word that was being typed is checked once the cursor has left it.
void MemoSpelling::leaveTypedWord()
{
    if (m_typedWordEnd < 0 || (m_memo->hasFocus() && m_memo->textCursor().position() == m_typedWordEnd))
        return;
    const QTextBlock block = m_memo->document()->findBlock(m_typedWordEnd);
    m_typedWordEnd = -1;
    if (block.isValid())
        checkBlock(block);
}

void MemoSpelling::checkBlock(const QTextBlock& block, int typedWordEnd)
{
    QList<aids::TextWord> misspelt;
    for (const aids::TextWord& word : m_checker.misspellings(block.text())) {
        if (block.position() + word.end() != typedWordEnd)
            misspelt << word;
    }
    QTextBlock checked = block;
    checked.setUserState(int(m_checker.generation()));
    if (underlined(block) == misspelt)
        return;
    checked.setUserData(misspelt.isEmpty() ? nullptr : new ParagraphSpelling(misspelt));
    // Only the paragraph is painted again.
    QTextCursor start(m_memo->document());
    start.setPosition(block.position());
    const QRect top = m_memo->cursorRect(start);
    const int height = int(std::ceil(block.layout()->boundingRect().height()));
    m_memo->viewport()->update(QRect(0, top.top(), m_memo->viewport()->width(), height + 2 * int(WaveHeight) + 2));
}

QList<aids::TextWord> MemoSpelling::underlined(const QTextBlock& block)
{
    const auto* spelling = static_cast<const ParagraphSpelling*>(block.userData());
    return spelling ? spelling->misspelt : QList<aids::TextWord>();
}

void MemoSpelling::paintUnderlines()
{
    QPainter painter(m_memo->viewport());
    preparePainter(painter);
    auto [block, last] = visibleParagraphs();
    for (int count = 0; block.isValid() && count < MostVisibleParagraphs; block = block.next(), ++count) {
        const QList<aids::TextWord> words = underlined(block);
        const QTextLayout* layout = block.layout();
        if (!words.isEmpty() && layout->lineCount() > 0) {
            // Where the memo shows the paragraph: its first line's place in the view.
            QTextCursor start(m_memo->document());
            start.setPosition(block.position());
            const QRect shown = m_memo->cursorRect(start);
            const QTextLine firstLine = layout->lineAt(0);
            const QPointF origin(shown.left() - firstLine.cursorToX(0), shown.top() - firstLine.y());
            for (const aids::TextWord& word : words) {
                // A word longer than the memo is wide runs over more than one line.
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    const int from = std::max(int(word.start), line.textStart());
                    const int to = std::min(int(word.end()), line.textStart() + line.textLength());
                    if (from < to)
                        drawWave(painter, origin.x() + line.cursorToX(from), origin.x() + line.cursorToX(to),
                                 origin.y() + line.y() + line.ascent());
                }
            }
        }
        if (block == last)
            break;
    }
}

// ---- single-line edit

LineEditSpelling::LineEditSpelling(QLineEdit* edit, aids::SpellChecker& checker, QObject* parent)
    : QObject(parent)
    , m_edit(edit)
    , m_checker(checker)
{
    connect(edit, &QLineEdit::textChanged, this, &LineEditSpelling::takeTextChange);
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (m_typedWordEnd >= 0 && position != m_typedWordEnd)
            check();
    });
    connect(&checker, &aids::SpellChecker::changed, this, &LineEditSpelling::check);
    edit->installEventFilter(this);
    check();
}

void LineEditSpelling::check()
{
    m_typedWordEnd = -1;
    underline();
}

// While the user types, the word that ends at the cursor waits until the cursor leaves it.
void LineEditSpelling::takeTextChange()
{
    m_typedWordEnd = m_edit->hasFocus() ? m_edit->cursorPosition() : -1;
    underline();
}

void LineEditSpelling::underline()
{
    const QString text = m_edit->text();
    QList<aids::TextWord> misspelt;
    for (const aids::TextWord& word : m_checker.misspellings(text)) {
        if (word.end() != m_typedWordEnd)
            misspelt << word;
    }
    if (misspelt == m_misspelt)
        return;
    m_misspelt = misspelt;
    m_edit->update();
}

bool LineEditSpelling::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_typedWordEnd >= 0) {
        check();
    } else if (event->type() == QEvent::Paint && !m_misspelt.isEmpty() && !m_painting) {
        // The edit paints itself first, with whatever else watches its painting, then the
        // underlines go over its text.
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        paintUnderlines();
        return true;
    }
    return false;
}

void LineEditSpelling::paintUnderlines()
{
    const QString text = m_edit->displayText();
    QTextLayout layout(text, m_edit->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Where the edit shows its text: the cursor's place there, less the cursor's place in the line.
    const QRect cursor = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const qreal shift = cursor.left() + CursorRectangleInset - line.cursorToX(m_edit->cursorPosition());
    const qreal baseline = cursor.top() + QFontMetricsF(m_edit->font()).ascent();

    QPainter painter(m_edit);
    preparePainter(painter);
    painter.setClipRect(m_edit->contentsRect().marginsRemoved(m_edit->textMargins()));
    for (const aids::TextWord& word : m_misspelt) {
        if (word.end() <= text.size())
            drawWave(painter, shift + line.cursorToX(int(word.start)), shift + line.cursorToX(int(word.end())),
                     baseline);
    }
}

} // namespace terevin

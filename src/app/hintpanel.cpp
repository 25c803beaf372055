#include "app/hintpanel.h"

#include "app/codesearchbox.h"
#include "app/fields/fieldwidgets.h"
#include "app/formtabs.h"
#include "app/noticebar.h"
#include "app/services.h"
#include "commands/fieldclicks.h"
#include "hints/hintnumber.h"
#include "session/session.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QString Expand = u"Rozwiń   ˅"_s;
const QString Collapse = u"Schowaj   ˄"_s;
// A memo lower than this counts as collapsed. The collapsed height, 48, and the expanded one, 400,
// lie on either side of it, so each press of the button makes the next placement offer the
// opposite.
constexpr int ExpandThreshold = 100;
constexpr int ExpandedHeight = 400;
constexpr int CollapsedHeight = 48;

// The preview of a long memo is its beginning, a screenful of the panel (each line of it cut at a
// bound of characters, so that a panel of any size gets only a few thousand); the whole text stays
// in the memo. A cut preview ends in a line of its own that says the text goes on.
constexpr int LeastPreviewLines = 40;
constexpr qsizetype PreviewLineCharacters = 200;
const QString PreviewGoesOn = u"…"_s;

// The memo's text up to the bounds of the preview.
QString previewOf(const Document& document, int field, int lines)
{
    const qsizetype characters = lines * PreviewLineCharacters;
    QString text = document.textStart(field, characters + 1);
    bool cut = text.size() > characters;
    text.truncate(characters);
    qsizetype end = -1;
    for (int line = 0; line < lines && end + 1 < text.size(); ++line) {
        end = text.indexOf(u'\n', end + 1);
        if (end < 0)
            break;
    }
    if (end >= 0 && end + 1 < text.size()) {
        text.truncate(end);
        cut = true;
    }
    return cut ? text + u'\n' + PreviewGoesOn : text;
}

const QString RegulationFile = u"ROZPORZADZENIE MINISTRA PRACY I POLITYKI SPOLECZNEJ z dnia 27 kwietnia 2010.pdf"_s;
const QString ActFile = u"ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy pracy i chorob zawodowych.pdf"_s;

} // namespace

HintPanel::HintPanel(Session& session, FieldClicks& clicks, const FormTabs& tabs, FileOpener* opener,
                     const DataPaths& paths, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_clicks(clicks)
    , m_tabs(tabs)
    , m_opener(opener)
    , m_paths(paths)
    , m_hintText(new QPlainTextEdit(this))
    , m_wrapCheck(new QCheckBox(u"Zawijaj wiersze"_s, this))
    , m_legalTextButton(new QPushButton(u"Otwórz rozporządzenie/ustawę"_s, this))
    , m_expandButton(new QPushButton(Expand, this))
    , m_search(new CodeSearchBox(m_hintText, this))
    , m_notices(new NoticeBar(this))
{
    setObjectName(u"HintPanel"_s);
    setAccessibleName(u"Panel podpowiedzi"_s);
    m_hintText->setObjectName(u"Memo1"_s);
    m_hintText->setReadOnly(true);
    m_hintText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_hintText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_hintText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_hintText->setAccessibleName(u"Podpowiedź"_s);
    m_wrapCheck->setObjectName(u"CheckBox2"_s);
    m_legalTextButton->setObjectName(u"Button1"_s);
    m_legalTextButton->hide();
    m_expandButton->setObjectName(u"Button8"_s);
    // It goes under the memo clicked last, into the page that holds the memo.
    m_expandButton->hide();
    m_expandButton->setFocusPolicy(Qt::NoFocus);
    m_expandButton->setToolTip(
        u"%1: %2, %3: %4"_s.arg(Expand.section(u' ', 0, 0), expandKey().toString(QKeySequence::NativeText),
                                Collapse.section(u' ', 0, 0), collapseKey().toString(QKeySequence::NativeText)));

    auto* top = new QHBoxLayout;
    top->addWidget(m_wrapCheck);
    top->addStretch(1);
    top->addWidget(m_legalTextButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notices);
    layout->addLayout(top);
    layout->addWidget(m_search->searchLine());
    layout->addWidget(m_search->hintArea(), 1);

    // CheckBox2Change: wrapping for the run; the option is changed in "Opcje" only.
    connect(m_wrapCheck, &QCheckBox::toggled, this, [this](bool wrap) {
        m_hintText->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        m_search->setWrapping(wrap);
    });
    connect(m_legalTextButton, &QPushButton::clicked, this, &HintPanel::openLegalText);
    connect(m_expandButton, &QPushButton::clicked, this, &HintPanel::toggleMemoHeight);
    // The click's messages stand in the panel; their answers are the clicks' to take.
    connect(&m_clicks, &FieldClicks::noticeWanted, this,
            [this](Notice notice, const QString& text) { m_notices->post(int(notice), text); });
    connect(m_notices, &NoticeBar::answered, this, [this](int notice, NoticeBar::Answer answer) {
        m_clicks.answerNotice(Notice(notice), answer == NoticeBar::DoNotShowAgain);
    });
}

QKeySequence HintPanel::expandKey()
{
    return QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Down);
}

QKeySequence HintPanel::collapseKey()
{
    return QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Up);
}

void HintPanel::clear()
{
    m_hintOf = nullptr;
    m_search->hideList();
    showText(QString());
}

void HintPanel::showStatus(const QString& line)
{
    m_hintOf = nullptr;
    m_search->hideList();
    showText(line);
}

void HintPanel::showText(const QString& text)
{
    m_hintText->setPlainText(text);
    m_preview.clear();
}

// A preview the panel shows already is not given to it again: only its view goes back to the
// top, where giving it the text would put it.
void HintPanel::showPreview(const QString& text)
{
    if (text != m_preview || m_hintText->document()->characterCount() - 1 != text.size()) {
        m_hintText->setPlainText(text);
        m_preview = text;
    }
    m_hintText->verticalScrollBar()->setValue(0);
    m_hintText->horizontalScrollBar()->setValue(0);
}

void HintPanel::setWrapping(bool wrap)
{
    m_wrapCheck->setChecked(wrap);
    m_hintText->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_search->setWrapping(wrap);
}

void HintPanel::hideExpandButton()
{
    m_expandButton->hide();
}

void HintPanel::showHintFor(QWidget* control)
{
    showHint(control, true);
}

void HintPanel::followFocus(QWidget* control)
{
    if (control != m_hintOf)
        showHint(control, false);
}

void HintPanel::showHint(QWidget* sender, bool byClick)
{
    if (!m_session.isRunning() || !sender)
        return;
    if (byClick)
        m_clicks.noteClick();
    m_hintOf = sender;

    m_legalTextButton->hide();
    const int n = hintNumberOf(sender->objectName());
    m_session.setLastHint(n);
    const QStringList lines = m_session.hints().lines(n);
    const Document& doc = m_session.document();
    const bool worksheetTarget = m_clicks.chooseWorksheetTarget(n, doc.indexOf(sender->objectName()));
    auto* combo = qobject_cast<ComboField*>(sender);
    if (combo && combo->info().isCodeCombo() && m_search->showList(combo, combo->fieldIndex(), lines)) {
        // The list takes Memo1's place. Memo1, out of sight, keeps what it holds: laying a text
        // out there would take as long as showing the list.
    } else if (worksheetTarget) {
        m_search->hideList();
        // The hint lines of these four are never seen: the panel previews the memo instead.
        const QString intro =
            FieldClicks::isCircumstancesMemo(n)
                ? u"W celu lepszego podglądu okoliczności będą wyświetlane również w tym oknie, poniżej:"_s
                : u"W celu lepszego podglądu przyczyny będą wyświetlane również w tym oknie, poniżej:"_s;
        const int screenful = m_hintText->viewport()->height() / qMax(1, m_hintText->fontMetrics().lineSpacing()) + 1;
        showPreview(intro + u"\n\n"_s +
                    previewOf(doc, m_session.worksheetTarget(), qMax(LeastPreviewLines, screenful)));
    } else {
        m_search->hideList();
        showText(lines.join(u'\n'));
    }

    if (n == 5 || n == 225 || n == 622)
        m_legalTextButton->show();

    if (qobject_cast<MemoField*>(sender))
        placeExpandButton(sender);
    else
        m_expandButton->hide();

    m_clicks.revealWorksheets(n, m_tabs.active(), byClick);
}

void HintPanel::searchCodesOf(QWidget* combo)
{
    if (!m_search->showsListOf(combo))
        showHintFor(combo);
    // Asked again because showHintFor may have shown no list, for example before the session runs;
    // the focus then stays where it is.
    if (m_search->showsListOf(combo))
        m_search->focusSearch();
}

// The button stands under the memo's right edge, its top 2 pixels above the memo's bottom.
// It goes into the page that holds the memo (the scroll box's content), over the page's
// layout, so that it shows whatever container the memo lies in.
void HintPanel::placeExpandButton(QWidget* memo)
{
    QWidget* page = memo;
    while (page->parentWidget() && !qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget()))
        page = page->parentWidget();
    if (m_expandButton->parentWidget() != page) {
        m_expandButton->setParent(page);
    }
    const bool expand = memo->height() < ExpandThreshold;
    m_expandButton->setText(expand ? Expand : Collapse);
    m_expandButton->setAccessibleName((expand ? Expand : Collapse).section(u' ', 0, 0));
    m_expands = expand;
    m_expandedMemo = memo;
    m_expandButton->adjustSize();
    const QPoint bottomRight = memo->mapTo(page, QPoint(memo->width(), memo->height()));
    m_expandButton->move(bottomRight.x() - m_expandButton->width(), bottomRight.y() - 2);
    m_expandButton->show();
    m_expandButton->raise();
}

void HintPanel::toggleMemoHeight()
{
    if (!m_expandedMemo)
        return;
    resizeMemo(m_expandedMemo, m_expands);
    showHintFor(m_expandedMemo);
    m_expandButton->show();
}

void HintPanel::resizeMemo(QWidget* memo, bool expanded)
{
    memo->setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
    // Let the page take the memo's new height before the button is placed under it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    emit memoResized();
}

void HintPanel::setMemoExpanded(QWidget* memo, bool expanded)
{
    if (!qobject_cast<MemoField*>(memo) || (memo->height() >= ExpandThreshold) == expanded)
        return;
    resizeMemo(memo, expanded);
    showHint(memo, false);
    m_expandButton->show();
    // The page keeps the lines the user is typing in sight.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(memo))
        edit->ensureCursorVisible();
}

void HintPanel::openLegalText()
{
    const int hint = m_session.lastHint();
    QString name;
    if (hint == 5 || hint == 622)
        name = RegulationFile;
    else if (hint == 225)
        name = ActFile;
    else
        return;
    const QString beside = m_paths.dataFile(u"pdf/"_s + name);
    const QString current = QDir::current().filePath(u"pdf/"_s + name);
    // The file beside the other data wins when it exists, and also when neither exists, so that
    // the opener is given the regular place. The current directory is used only when the file is
    // there and not in the first place.
    const QString path = QFileInfo::exists(beside) || !QFileInfo::exists(current) ? beside : current;
    if (m_opener)
        m_opener->open(QFileInfo(path).absoluteFilePath());
}

} // namespace terevin

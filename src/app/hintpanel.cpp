#include "app/hintpanel.h"

#include "app/codesearchbox.h"
#include "app/fields/fieldwidgets.h"
#include "app/formtabs.h"
#include "app/noticebar.h"
#include "app/pages/formpages.h"
#include "app/services.h"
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
constexpr int ExpandThreshold = 100;
constexpr int ExpandedHeight = 400;
constexpr int CollapsedHeight = 48;

// The hint numbers of the four memos that receive composed texts.
bool isCircumstancesMemo(int n)
{
    return n == 440 || n == 232;
}
bool isCausesMemo(int n)
{
    return n == 450 || n == 335;
}

const QString RegulationFile = u"ROZPORZADZENIE MINISTRA PRACY I POLITYKI SPOLECZNEJ z dnia 27 kwietnia 2010.pdf"_s;
const QString ActFile = u"ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy pracy i chorob zawodowych.pdf"_s;

} // namespace

HintPanel::HintPanel(Session& session, FormTabs& tabs, FileOpener* opener, const DataPaths& paths, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_tabs(tabs)
    , m_opener(opener)
    , m_paths(paths)
    , m_memo1(new QPlainTextEdit(this))
    , m_checkBox2(new QCheckBox(u"Zawijaj wiersze"_s, this))
    , m_button1(new QPushButton(u"Otwórz rozporządzenie/ustawę"_s, this))
    , m_button8(new QPushButton(Expand, this))
    , m_search(new CodeSearchBox(m_memo1, this))
    , m_notices(new NoticeBar(this))
{
    setObjectName(u"HintPanel"_s);
    m_memo1->setObjectName(u"Memo1"_s);
    m_memo1->setReadOnly(true);
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_memo1->setAccessibleName(u"Podpowiedź"_s);
    m_checkBox2->setObjectName(u"CheckBox2"_s);
    m_button1->setObjectName(u"Button1"_s);
    m_button1->hide();
    m_button8->setObjectName(u"Button8"_s);
    // It goes under the memo clicked last, into the page that holds the memo.
    m_button8->hide();
    m_button8->setFocusPolicy(Qt::NoFocus);
    m_button8->setToolTip(
        u"%1: %2, %3: %4"_s.arg(Expand.section(u' ', 0, 0), expandKey().toString(QKeySequence::NativeText),
                                Collapse.section(u' ', 0, 0), collapseKey().toString(QKeySequence::NativeText)));

    auto* top = new QHBoxLayout;
    top->addWidget(m_checkBox2);
    top->addStretch(1);
    top->addWidget(m_button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notices);
    layout->addLayout(top);
    layout->addWidget(m_search->searchLine());
    layout->addWidget(m_search->hintArea(), 1);

    // CheckBox2Change: wrapping for the run; the option is changed in "Opcje" only.
    connect(m_checkBox2, &QCheckBox::toggled, this, [this](bool wrap) {
        m_memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        m_search->setWrapping(wrap);
    });
    connect(m_button1, &QPushButton::clicked, this, &HintPanel::openLegalText);
    connect(m_button8, &QPushButton::clicked, this, &HintPanel::toggleMemoHeight);
    connect(m_notices, &NoticeBar::answered, this, [this](int notice, NoticeBar::Answer answer) {
        if (answer == NoticeBar::DoNotShowAgain)
            m_session.silence(Notice(notice));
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
    m_memo1->clear();
}

void HintPanel::showStatus(const QString& line)
{
    m_hintOf = nullptr;
    m_search->hideList();
    m_memo1->setPlainText(line);
}

void HintPanel::setWrapping(bool wrap)
{
    m_checkBox2->setChecked(wrap);
    m_memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_search->setWrapping(wrap);
}

void HintPanel::hideExpandButton()
{
    m_button8->hide();
}

void HintPanel::inform(Notice notice, const QString& text)
{
    if (!m_session.isSilenced(notice))
        m_notices->post(int(notice), text);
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

void HintPanel::showHint(QWidget* sender, bool informs)
{
    if (!m_session.isRunning() || !sender)
        return;
    if (informs)
        inform(Notice::FieldHints,
               u"Po kliknięciu na niektóre pola do wypełnienia, z prawej strony będzie pojawiał się jego opis."_s);
    m_hintOf = sender;

    m_button1->hide();
    const int n = hintNumberOf(sender->objectName());
    m_session.setLastHint(n);
    const QStringList lines = m_session.hints().lines(n);
    m_memo1->setPlainText(lines.join(u'\n'));
    if (auto* combo = qobject_cast<ComboField*>(sender); combo && combo->info().row->done == catalog::OnDone::Wybrano)
        m_search->showList(combo, combo->fieldIndex(), lines);
    else
        m_search->hideList();

    if (n == 5 || n == 225 || n == 622)
        m_button1->show();

    if (isCircumstancesMemo(n) || isCausesMemo(n)) {
        const Document& doc = m_session.document();
        m_session.setWorksheetTarget(doc.indexOf(sender->objectName()));
        const int scroll = m_memo1->verticalScrollBar()->value();
        const QString intro =
            isCircumstancesMemo(n)
                ? u"W celu lepszego podglądu okoliczności będą wyświetlane również w tym oknie, poniżej:"_s
                : u"W celu lepszego podglądu przyczyny będą wyświetlane również w tym oknie, poniżej:"_s;
        m_memo1->setPlainText(intro + u"\n\n"_s + doc.text(m_session.worksheetTarget()));
        m_memo1->verticalScrollBar()->setValue(scroll);
    }

    if (qobject_cast<MemoField*>(sender))
        placeExpandButton(sender);
    else
        m_button8->hide();

    revealWorksheet(n, informs);
}

void HintPanel::searchCodesOf(QWidget* combo)
{
    if (!m_search->showsListOf(combo))
        showHintFor(combo);
    if (m_search->showsListOf(combo))
        m_search->focusSearch();
}

void HintPanel::revealWorksheet(int n, bool informs)
{
    const QString circumstances = FormPages::caption(Tab::Circumstances);
    const QString causes = FormPages::caption(Tab::Causes);
    if (isCircumstancesMemo(n)) {
        m_tabs.setWorksheetVisible(Tab::Circumstances, true);
        if (informs)
            inform(Notice::CircumstancesWays,
                   u"Okoliczności wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                   "- automatycznie, korzystając z zakładki \"%1\"; w tym celu należy zamknąć to okno i kliknąć w "
                   "zakładkę \"%1\""_s.arg(circumstances));
    } else if (m_tabs.active() != Tab::Circumstances) {
        m_tabs.setWorksheetVisible(Tab::Circumstances, false);
    }
    if (isCausesMemo(n)) {
        m_tabs.setWorksheetVisible(Tab::Causes, true);
        if (informs)
            inform(Notice::CausesWays,
                   u"Przyczyny wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                   "- korzystając z podpowiedzi w zakładce \"%1\""_s.arg(causes));
    } else if (m_tabs.active() != Tab::Causes) {
        m_tabs.setWorksheetVisible(Tab::Causes, false);
    }
}

// The button stands under the memo's right edge, its top 2 pixels above the memo's bottom.
// It goes into the page that holds the memo (the scroll box's content), over the page's
// layout, so that it shows whatever container the memo lies in.
void HintPanel::placeExpandButton(QWidget* memo)
{
    QWidget* page = memo;
    while (page->parentWidget() && !qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget()))
        page = page->parentWidget();
    if (m_button8->parentWidget() != page) {
        m_button8->setParent(page);
    }
    const bool expand = memo->height() < ExpandThreshold;
    m_button8->setText(expand ? Expand : Collapse);
    m_button8->setAccessibleName((expand ? Expand : Collapse).section(u' ', 0, 0));
    m_expands = expand;
    m_expandedMemo = memo;
    m_button8->adjustSize();
    const QPoint bottomRight = memo->mapTo(page, QPoint(memo->width(), memo->height()));
    m_button8->move(bottomRight.x() - m_button8->width(), bottomRight.y() - 2);
    m_button8->show();
    m_button8->raise();
}

void HintPanel::toggleMemoHeight()
{
    if (!m_expandedMemo)
        return;
    m_expandedMemo->setFixedHeight(m_expands ? ExpandedHeight : CollapsedHeight);
    // Let the page take the memo's new height before the button is placed under it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    emit memoResized();
    showHintFor(m_expandedMemo);
    m_button8->show();
}

void HintPanel::setMemoExpanded(QWidget* memo, bool expanded)
{
    if (!qobject_cast<MemoField*>(memo) || (memo->height() >= ExpandThreshold) == expanded)
        return;
    memo->setFixedHeight(expanded ? ExpandedHeight : CollapsedHeight);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    emit memoResized();
    showHint(memo, false);
    m_button8->show();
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
    const QString path = QFileInfo::exists(beside) || !QFileInfo::exists(current) ? beside : current;
    if (m_opener)
        m_opener->open(QFileInfo(path).absoluteFilePath());
}

} // namespace terevin

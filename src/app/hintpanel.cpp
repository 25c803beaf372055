#include "app/hintpanel.h"

#include "app/fields/fieldwidgets.h"
#include "app/mainwindow.h"
#include "app/pages/formpages.h"
#include "app/prompts.h"
#include "app/windowrules.h"
#include "hints/hintnumber.h"
#include "text/boundedfile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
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

} // namespace

HintPanel::HintPanel(MainWindow& window)
    : m_window(window)
    , m_memo1(new QPlainTextEdit(this))
    , m_checkBox2(new QCheckBox(u"Zawijaj wiersze"_s, this))
    , m_button1(new QPushButton(u"Otwórz rozporządzenie/ustawę"_s, this))
    , m_button8(new QPushButton(Expand))
{
    setObjectName(u"HintPanel"_s);
    m_memo1->setObjectName(u"Memo1"_s);
    m_memo1->setReadOnly(true);
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_checkBox2->setObjectName(u"CheckBox2"_s);
    m_button1->setObjectName(u"Button1"_s);
    m_button1->hide();
    m_button8->setObjectName(u"Button8"_s);
    m_button8->setParent(window.pages().scrollBox(Tab::Card)->widget()); // until klik moves it
    m_button8->hide();
    m_button8->setFocusPolicy(Qt::NoFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(m_checkBox2);
    top->addStretch(1);
    top->addWidget(m_button1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_memo1, 1);

    connect(m_checkBox2, &QCheckBox::toggled, this, &HintPanel::CheckBox2Change);
    connect(m_button1, &QPushButton::clicked, this, &HintPanel::Button1Click);
    connect(m_button8, &QPushButton::clicked, this, &HintPanel::Button8Click);
}

void HintPanel::loadHints(const QString& path)
{
    if (fileFit(path, HintStore::MaxFileBytes) == FileFit::Refused) {
        m_window.prompts().tell(Prompts::Icon::Error, u"Błąd!"_s, MainWindow::refusedDataFileMessage(path));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_window.prompts().tell(Prompts::Icon::Error, u"Błąd!"_s,
                                u"Nie można wczytać pliku podpowiedzi %1: %2.\nPodpowiedzi nie będą wyświetlane."_s.arg(
                                    QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    QList<HintStore::Problem> problems;
    m_hints = HintStore::read(file, &problems);
    if (!problems.isEmpty()) {
        m_window.prompts().tell(Prompts::Icon::Warning, u"Uwaga"_s,
                                u"W pliku podpowiedzi %1 pominięto:\n%2"_s.arg(QDir::toNativeSeparators(path),
                                                                               HintStore::describe(problems)));
    }
}

void HintPanel::clear()
{
    m_memo1->clear();
}

void HintPanel::report(const QString& line)
{
    m_memo1->setPlainText(line);
}

void HintPanel::setWrapChecked(bool checked)
{
    m_checkBox2->setChecked(checked);
    CheckBox2Change(checked);
}

void HintPanel::CheckBox2Change(bool checked)
{
    m_memo1->setLineWrapMode(checked ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void HintPanel::hideExpandButton()
{
    m_button8->hide();
}

void HintPanel::inform(int flag, const QString& text)
{
    if (m_window.komunikat(flag))
        return;
    Prompts::Question box;
    box.title = u"Informacja"_s;
    box.text = text;
    box.icon = Prompts::Icon::Information;
    box.buttons = {u"OK"_s, u"Nie pokazuj tego komunikatu"_s};
    box.defaultButton = 1;
    box.escapeButton = 1;
    if (m_window.prompts().ask(box) == 1)
        m_window.setKomunikat(flag);
}

void HintPanel::klik(QWidget* sender)
{
    if (!m_window.PROGRAMDZIALA || !sender)
        return;
    inform(2, u"Po kliknięciu na niektóre pola do wypełnienia, z prawej strony będzie pojawiał się jego opis."_s);

    m_button1->hide();
    const int n = hintNumberOf(sender->objectName());
    m_window.J = n;
    m_memo1->setPlainText(m_hints.lines(n).join(u'\n'));

    if (n == 5 || n == 225 || n == 622)
        m_button1->show();

    if (isCircumstancesMemo(n) || isCausesMemo(n)) {
        Document& doc = m_window.document();
        m_window.OKNO = doc.indexOf(sender->objectName());
        const int scroll = m_memo1->verticalScrollBar()->value();
        const QString intro =
            isCircumstancesMemo(n)
                ? u"W celu lepszego podglądu okoliczności będą wyświetlane również w tym oknie, poniżej:"_s
                : u"W celu lepszego podglądu przyczyny będą wyświetlane również w tym oknie, poniżej:"_s;
        m_memo1->setPlainText(intro + u"\n\n"_s + doc.text(m_window.OKNO));
        m_memo1->verticalScrollBar()->setValue(scroll);
    }

    if (qobject_cast<MemoField*>(sender))
        placeExpandButton(sender);
    else
        m_button8->hide();

    revealWorksheet(n);
}

void HintPanel::revealWorksheet(int n)
{
    const QString circumstances = FormPages::caption(Tab::Circumstances);
    const QString causes = FormPages::caption(Tab::Causes);
    if (isCircumstancesMemo(n)) {
        m_window.setWorksheetVisible(Tab::Circumstances, true);
        inform(3, u"Okoliczności wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                  "- automatycznie, korzystając z zakładki \"%1\"; w tym celu należy zamknąć to okno i kliknąć w "
                  "zakładkę \"%1\""_s.arg(circumstances));
    } else if (m_window.activeTab() != Tab::Circumstances) {
        m_window.setWorksheetVisible(Tab::Circumstances, false);
    }
    if (isCausesMemo(n)) {
        m_window.setWorksheetVisible(Tab::Causes, true);
        inform(4, u"Przyczyny wypadku można wypełnić na 2 sposoby:\r\n- samodzielnie w tym polu,\r\n"
                  "- korzystając z podpowiedzi w zakładce \"%1\""_s.arg(causes));
    } else if (m_window.activeTab() != Tab::Causes) {
        m_window.setWorksheetVisible(Tab::Causes, false);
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
    ROZWIN = expand;
    PNL2 = memo;
    m_button8->adjustSize();
    const QPoint bottomRight = memo->mapTo(page, QPoint(memo->width(), memo->height()));
    m_button8->move(bottomRight.x() - m_button8->width(), bottomRight.y() - 2);
    m_button8->show();
    m_button8->raise();
}

void HintPanel::Button8Click()
{
    if (!PNL2)
        return;
    PNL2->setFixedHeight(ROZWIN ? ExpandedHeight : CollapsedHeight);
    // Let the page take the memo's new height before the button is placed under it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    m_window.PageControl1Resize();
    klik(PNL2);
    m_button8->show();
}

void HintPanel::Button1Click()
{
    m_window.rules().openLegalText(m_window.J);
}

} // namespace terevin

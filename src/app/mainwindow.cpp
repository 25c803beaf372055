#include "app/mainwindow.h"

#include "app/exportcommand.h"
#include "app/fields/fieldevents.h"
#include "app/fields/fieldwidgets.h"
#include "app/filecommands.h"
#include "app/hintpanel.h"
#include "app/optionsdialog.h"
#include "app/pages/formpages.h"
#include "app/printhelpdialog.h"
#include "app/prompts.h"
#include "app/windowrules.h"
#include "platform/filetyperegistration.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The window's client area: 1176×636 at 120 dots per inch, in logical pixels.
constexpr QSize ClientArea(941, 509);
constexpr int HintPanelWidth = 400;
constexpr int SplitterWidth = 5;
constexpr int ToolbarHeight = 50;

} // namespace

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_document(std::make_unique<Document>())
{
    setWindowTitle(u"Terevin"_s);
    setAcceptDrops(true);
    m_events = new FieldEvents(this);
    m_pages = new FormPages(*m_document, *m_events);
    m_hintPanel = new HintPanel(*this);
    m_files = new FileCommands(*this);
    m_export = new ExportCommand(*this);
    m_rules = new WindowRules(*this);
    buildToolbar();
    buildCentre();

    connect(m_document.get(), &Document::fieldChanged, this, &MainWindow::fieldChanged);
    connect(m_document.get(), &Document::enabledChanged, this, [this](int index, bool enabled) {
        if (FieldView* view = m_pages->view(index))
            view->showEnabled(enabled);
    });
    connect(m_events, &FieldEvents::clicked, m_hintPanel, &HintPanel::klik);
    connect(m_events, &FieldEvents::editingDone, m_rules, &WindowRules::editingDone);

    resize(ClientArea);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    m_printHelp = new PrintHelpDialog(*this);
    m_options = new OptionsDialog(*this);
}

MainWindow::~MainWindow() = default;

OptionsDialog& MainWindow::optionsDialog()
{
    return *m_options;
}

PrintHelpDialog& MainWindow::printHelpDialog()
{
    return *m_printHelp;
}

void MainWindow::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    bar->setMinimumHeight(ToolbarHeight);
    addToolBar(Qt::TopToolBarArea, bar);

    struct Button {
        int number;
        QString caption;
        QString icon;
        QList<QKeySequence> keys;
        void (MainWindow::*slot)();
    };
    const auto keys = [](QKeySequence::StandardKey key, const QString& fallback) {
        QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (bindings.isEmpty())
            bindings << QKeySequence(fallback);
        return bindings;
    };
    const auto add = [&](int number, const QString& caption, const QString& icon, const QList<QKeySequence>& k,
                         auto receiver, auto method) {
        QIcon fallback;
        fallback.addFile(u":/icons/%1-24.png"_s.arg(icon), QSize(24, 24));
        fallback.addFile(u":/icons/%1-48.png"_s.arg(icon), QSize(48, 48));
        QAction* action = bar->addAction(QIcon::fromTheme(icon, fallback), caption);
        action->setIconText(caption); // the caption as it stands, "..." included
        action->setShortcuts(k);
        action->setToolTip(k.isEmpty() ? caption
                                       : u"%1 (%2)"_s.arg(caption, k.first().toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, receiver, method);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        button->setObjectName(u"ToolButton%1"_s.arg(number));
        m_toolButtons[static_cast<size_t>(number)] = button;
    };
    add(2, u"Nowy"_s, u"document-new"_s, keys(QKeySequence::New, u"Ctrl+N"_s), m_files,
        &FileCommands::ToolButton2Click);
    add(3, u"Otwórz"_s, u"document-open"_s, keys(QKeySequence::Open, u"Ctrl+O"_s), m_files,
        &FileCommands::ToolButton3Click);
    add(4, u"Zapisz"_s, u"document-save"_s, keys(QKeySequence::Save, u"Ctrl+S"_s), m_files,
        &FileCommands::ToolButton4Click);
    add(5, u"Zapisz jako..."_s, u"document-save-as"_s, keys(QKeySequence::SaveAs, u"Ctrl+Shift+S"_s), m_files,
        &FileCommands::ToolButton5Click);
    bar->addSeparator();
    add(8, u"Utwórz HTML"_s, u"text-html"_s, {}, m_export, &ExportCommand::ToolButton8Click);
    add(1, u"Opcje"_s, u"preferences-system"_s, {}, this, [this] { optionsDialog().showDialog(); });
}

QToolButton* MainWindow::toolButton(int number) const
{
    return number >= 0 && number < static_cast<int>(m_toolButtons.size()) ? m_toolButtons[static_cast<size_t>(number)]
                                                                          : nullptr;
}

void MainWindow::buildCentre()
{
    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(u"PageControl1"_s);
    for (int t = 0; t < TabCount; ++t)
        m_pageControl->addTab(m_pages->tabSheet(Tab(t)), FormPages::caption(Tab(t)));
    m_pageControl->setTabVisible(int(Tab::Circumstances), false);
    m_pageControl->setTabVisible(int(Tab::Causes), false);
    m_pageControl->installEventFilter(this);
    // Files dropped anywhere on the window open, also over a field that takes dropped text.
    qApp->installEventFilter(this);
    connect(m_pageControl, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);
    for (QTabWidget* group : m_pages->groups())
        connect(group, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Resize);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(u"Splitter1"_s);
    m_splitter->setHandleWidth(SplitterWidth);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_pageControl);
    m_splitter->addWidget(m_hintPanel);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({ClientArea.width() - HintPanelWidth - SplitterWidth, HintPanelWidth});
    setCentralWidget(m_splitter);
}

// Creating the window: the hints, the save dialogs' confirmation, the file type, the options.
// A step that fails is reported and the later steps still run.
void MainWindow::FormCreate()
{
    m_hintPanel->clear();
    m_hintPanel->loadHints(m_services.paths.hintsFile());
    m_files->confirmOverwrite = true;
    m_export->confirmOverwrite = true;
    registerFileType();
    WczytajOpcje();
}

void MainWindow::registerFileType()
{
    if (!m_services.registration)
        return;
    const QString failure = m_services.registration->ensureRegistered();
    if (!failure.isEmpty())
        prompts().tell(Prompts::Icon::Error, u"Błąd!"_s,
                       u"Nie udało się zarejestrować plików .qbt w systemie:\n"_s + failure);
}

void MainWindow::WczytajOpcje()
{
    OPCJA = {};
    for (const QString& path : m_services.paths.optionsFilesToRead()) {
        if (QFileInfo::exists(path)) {
            if (!OptionsFile::read(path, &OPCJA).ok())
                prompts().tell(Prompts::Icon::Error, u"Błąd!"_s, refusedDataFileMessage(path));
            break;
        }
    }
    applyOptions();
}

void MainWindow::applyOptions()
{
    KOMUNIKAT.fill(OPCJA.hideMessages());
    m_hintPanel->setWrapChecked(OPCJA.wrapHints());
}

QString MainWindow::refusedDataFileMessage(const QString& path)
{
    return u"Plik %1 jest za duży lub nie jest zwykłym plikiem."_s.arg(QDir::toNativeSeparators(path));
}

bool MainWindow::writeOptions()
{
    const QString path = m_services.paths.optionsFileToWrite();
    const IoResult written = OptionsFile::write(path, OPCJA);
    if (written.ok())
        return true;
    if (!m_optionsFailureReported) {
        m_optionsFailureReported = true;
        prompts().tell(Prompts::Icon::Error, u"Błąd!"_s,
                       u"Nie można zapisać pliku opcji %1:\n%2"_s.arg(path, written.reason));
    }
    return false;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The first showing: the document of the command line, the layout, every page at its top,
// "Karta wypadku" in front, and from now on clicks show hints.
void MainWindow::FormShow()
{
    if (m_services.documents.size() == 1)
        m_files->openFromCommandLine(m_services.documents.first());
    PageControl1Resize();
    for (Tab tab : {Tab::Causes, Tab::Card, Tab::Protocol, Tab::Statistical, Tab::Circumstances})
        m_pages->scrollToTop(tab);
    setActiveTab(Tab::Card);
    PROGRAMDZIALA = true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_files->mayDiscardChanges()) {
        event->ignore();
        return;
    }
    writeOptions();
    m_options->hide();
    m_printHelp->hide();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    m_files->FormDropFiles(urls);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageControl && event->type() == QEvent::Resize)
        PageControl1Resize();
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) && watched != this) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* drop = static_cast<QDropEvent*>(event);
        if (widget && widget->window() == this && drop->mimeData()->hasUrls()) {
            if (type == QEvent::Drop)
                dropEvent(drop);
            else
                drop->acceptProposedAction();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

Tab MainWindow::activeTab() const
{
    return Tab(m_pageControl->currentIndex());
}

void MainWindow::setActiveTab(Tab tab)
{
    m_pageControl->setCurrentIndex(int(tab));
}

void MainWindow::setWorksheetVisible(Tab tab, bool visible)
{
    m_pageControl->setTabVisible(int(tab), visible);
}

bool MainWindow::isWorksheetVisible(Tab tab) const
{
    return m_pageControl->isTabVisible(int(tab));
}

// Switching the main page shows every page from its top again.
void MainWindow::PageControl1Change()
{
    for (int t = 0; t < TabCount; ++t)
        m_pages->scrollToTop(Tab(t));
    PageControl1Resize();
}

// The forms' scroll ranges end at their last control, as their layouts do; the circumstance
// groups are fitted to the page they show.
void MainWindow::PageControl1Resize()
{
    m_pages->fitToContent(GroupMargin);
    m_hintPanel->hideExpandButton();
}

void MainWindow::setStatus(const QString& line)
{
    m_hintPanel->report(line);
}

void MainWindow::fieldChanged(int index)
{
    if (FieldView* view = m_pages->view(index))
        view->showValue();
    m_rules->changed(index);
}

} // namespace terevin

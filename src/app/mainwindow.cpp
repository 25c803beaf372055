#include "app/mainwindow.h"

#include "aids/circumstancescomposer.h"
#include "aids/spellchecker.h"
#include "app/codesearchbox.h"
#include "app/fieldnavigator.h"
#include "app/fields/fieldevents.h"
#include "app/fields/fieldwidgets.h"
#include "app/fields/focusframe.h"
#include "app/fieldspelling.h"
#include "app/findingmarker.h"
#include "app/findingsdialog.h"
#include "app/hintpanel.h"
#include "app/keyboardcommands.h"
#include "app/optionsdialog.h"
#include "app/pages/formpages.h"
#include "app/printhelpdialog.h"
#include "app/registerdialog.h"
#include "app/spellingsection.h"
#include "app/windowshortcuts.h"
#include "commands/aidcommands.h"
#include "commands/commands.h"
#include "commands/exportcommand.h"
#include "commands/fieldclicks.h"
#include "commands/filecommands.h"
#include "commands/printcommand.h"
#include "commands/prompts.h"
#include "commands/startup.h"
#include "session/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <type_traits>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The window's client area: 1176×636 at 120 dots per inch, in logical pixels.
constexpr QSize ClientArea(941, 509);
constexpr int HintPanelWidth = 400;
constexpr int SplitterWidth = 5;
constexpr int ToolbarHeight = 50;
const QString Title = u"Terevin"_s;
// The dictionary loads a moment after the window is up, when the start has nothing else to do.
constexpr std::chrono::milliseconds SpellingDelay{300};

} // namespace

MainWindow::MainWindow(Session& session, Commands& commands, const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_session(session)
    , m_commands(commands)
    , m_events(new FieldEvents(this))
    , m_pages(std::make_unique<FormPages>(session.document(), *m_events, this))
    , m_pageControl(new PageControl)
    , m_tabs(m_pageControl)
{
    Document& document = m_session.document();
    m_hintPanel = new HintPanel(m_session, m_commands.clicks(), m_tabs, m_services.opener, m_services.paths);
    m_markers = new FindingMarkers(document, *m_pages, this);
    m_findings = new FindingsDialog(document, *m_markers, this);
    m_navigator = new FieldNavigator(document, m_tabs, *m_pages, this);
    m_spelling = new aids::SpellChecker(this);
    m_spelling->setObjectName(u"spellChecker"_s);
    m_fieldSpelling = new FieldSpelling(document, *m_pages, *m_spelling, *m_services.prompts, this);
    m_fieldSpelling->setObjectName(u"fieldSpelling"_s);
    m_shortcuts = new WindowShortcuts(this);

    showTitle();
    setAcceptDrops(true);
    buildToolbar();
    buildCentre();
    new KeyboardCommands(m_session, m_commands.clicks(), m_tabs, *m_pages, *m_hintPanel, *m_navigator, *m_shortcuts,
                         this);
    new FocusFrame(this);
    // The dialogs come last, so that a name they share with a page's control ("Button3") finds
    // the page's control first.
    m_printHelp = new PrintHelpDialog(m_session, this);
    m_options = new OptionsDialog(m_session, this);
    connectParts();
    connectPageButtons();

    resize(ClientArea);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    restorePlacement();
    m_hintPanel->clear();
    applyOptions();
}

// The views of the document go before the session they show. What a view reports as it goes (the
// focused field loses the focus) is not acted on: the rules and the markers would reach views
// already gone.
MainWindow::~MainWindow()
{
    m_events->blockSignals(true);
    delete m_fieldSpelling;
    delete m_splitter;
    delete m_register;
    delete m_findings;
    delete m_options;
    delete m_printHelp;
}

void MainWindow::connectParts()
{
    Document& document = m_session.document();
    AidCommands& aids = m_commands.aids();
    connect(&document, &Document::fieldChanged, this, &MainWindow::showFieldChange);
    connect(&document, &Document::enabledChanged, this, [this](int index, bool enabled) {
        if (FieldView* view = m_pages->view(index))
            view->showEnabled(enabled);
    });
    connect(&m_session, &Session::filePathChanged, this, &MainWindow::showTitle);
    connect(&m_session, &Session::readOnlyChanged, this, &MainWindow::showTitle);
    connect(&m_session, &Session::recoveryCopyFailed, this, &MainWindow::reportRecoveryFailure);
    // After a document is read the worksheets go, and a worksheet in front gives way to the card.
    connect(&m_session, &Session::documentReplaced, this, [this] { m_tabs.hideWorksheets(); });
    connect(m_events, &FieldEvents::clicked, m_hintPanel, &HintPanel::showHintFor);
    connect(m_events, &FieldEvents::focusedByKeyboard, m_hintPanel, &HintPanel::followFocus);
    connect(m_events, &FieldEvents::editingDone, &aids, &AidCommands::editingDone);
    // After the field's rules, so that the copy holds what they wrote.
    connect(m_events, &FieldEvents::editingDone, &m_session, &Session::keepRecoveryCopy);
    connect(m_events, &FieldEvents::editingDone, m_markers, &FindingMarkers::refresh); // after the rules
    connect(m_findings, &FindingsDialog::fieldRequested, m_navigator, &FieldNavigator::reveal);
    auto* spelling = new SpellingSection(document, *m_spelling);
    m_findings->addSection(spelling);
    connect(spelling, &SpellingSection::wordRequested, this, [this](int field, qsizetype start, qsizetype length) {
        m_navigator->reveal(field);
        m_fieldSpelling->selectWord(field, start, length);
    });
    connect(&m_commands.clicks(), &FieldClicks::worksheetVisibilityChanged, this,
            [this](Tab worksheet, bool visible) { m_tabs.setWorksheetVisible(worksheet, visible); });
    CodeSearchBox* codes = m_hintPanel->codeSearch();
    connect(codes, &CodeSearchBox::listRequested, m_hintPanel, &HintPanel::searchCodesOf);
    connect(codes, &CodeSearchBox::codeChosen, &aids, &AidCommands::chooseCode);
    connect(codes, &CodeSearchBox::backToField, m_navigator, &FieldNavigator::reveal);
    for (int i = 0; i < document.fieldCount(); ++i) {
        if (FieldView* view = m_pages->view(i); view && document.info(i).isCodeCombo())
            codes->watchCombo(view->widget());
    }
    FileCommands& files = m_commands.files();
    ExportCommand& exports = m_commands.exports();
    connect(m_events, &FieldEvents::filesDropped, &files, &FileCommands::openDropped);
    connect(&files, &FileCommands::status, m_hintPanel, &HintPanel::showStatus);
    connect(&exports, &ExportCommand::status, m_hintPanel, &HintPanel::showStatus);
    connect(&exports, &ExportCommand::formShown, this, [this](Tab tab) { m_tabs.setActive(tab); });
    connect(&m_commands.printing(), &PrintCommand::status, m_hintPanel, &HintPanel::showStatus);
    connect(&aids, &AidCommands::status, m_hintPanel, &HintPanel::showStatus);
    connect(m_hintPanel, &HintPanel::memoResized, this, &MainWindow::fitPagesToContent);
    connect(&exports, &ExportCommand::printHelpRequested, m_printHelp, &PrintHelpDialog::showDialog);
    connect(m_options, &OptionsDialog::printHelpRequested, m_printHelp, &PrintHelpDialog::showDialog);
    connect(m_options, &OptionsDialog::optionsChosen, this, [this] {
        // The choices hold for this run even when the options file cannot be written.
        m_commands.options().write();
        m_session.silenceAll(m_session.options().hidesMessages());
        applyOptions();
    });
}

// The import buttons of the forms and the worksheets' "Zatwierdź".
void MainWindow::connectPageButtons()
{
    AidCommands& aids = m_commands.aids();
    const auto wire = [&](const QString& name, auto command) {
        if (auto* button = qobject_cast<QPushButton*>(m_pages->control(name)))
            connect(button, &QPushButton::clicked, &aids, command);
    };
    wire(u"Button5"_s, &AidCommands::importCardFromProtocol);
    wire(u"Button4"_s, &AidCommands::importProtocolFromCard);
    wire(u"Button2"_s, &AidCommands::importStatisticalFromCard);
    wire(u"Button3"_s, &AidCommands::importStatisticalFromProtocol);
    wire(u"Button7"_s, &AidCommands::composeCauses);
    // The circumstances are composed from the page each group shows.
    connect(m_pages->button6(), &QPushButton::clicked, &aids, [this] {
        aids::GroupPages completion{};
        const QList<QTabWidget*>& groups = m_pages->groups();
        for (qsizetype g = 0; g < groups.size() && g < qsizetype(completion.size()); ++g)
            completion[size_t(g)] = groups.at(g)->currentIndex() == 1;
        m_commands.aids().composeCircumstances(completion);
    });
}

void MainWindow::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(u"ToolBar1"_s);
    bar->setAccessibleName(u"Pasek narzędzi"_s);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    bar->setMinimumHeight(ToolbarHeight);
    addToolBar(Qt::TopToolBarArea, bar);

    const auto keys = [](QKeySequence::StandardKey key, const QString& fallback) {
        QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (bindings.isEmpty())
            bindings << QKeySequence(fallback);
        return bindings;
    };
    const auto addNamed = [&](const QString& name, const QString& caption, const QString& icon,
                              const QList<QKeySequence>& k, auto receiver, auto method) {
        // The program's own icons, the same on every desktop: a look-up in the desktop's icon theme
        // would read the theme's whole index at every start.
        QIcon bundled;
        bundled.addFile(u":/icons/%1-24.png"_s.arg(icon), QSize(24, 24));
        bundled.addFile(u":/icons/%1-48.png"_s.arg(icon), QSize(48, 48));
        QAction* action = bar->addAction(bundled, caption);
        action->setIconText(caption); // the caption as it stands, "..." included
        action->setShortcuts(k);
        action->setToolTip(k.isEmpty() ? caption
                                       : u"%1 (%2)"_s.arg(caption, k.first().toString(QKeySequence::NativeText)));
        // A command that is running (its dialog open) takes no second trigger.
        connect(action, &QAction::triggered, receiver, [this, receiver, method] {
            if (m_commandRunning)
                return;
            const QScopedValueRollback running(m_commandRunning, true);
            if constexpr (std::is_member_function_pointer_v<decltype(method)>) {
                (receiver->*method)();
            } else {
                Q_UNUSED(receiver); // the lambda has what it acts on
                method();
            }
        });
        m_shortcuts->add(action);
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        button->setObjectName(name);
        button->installEventFilter(this); // the second click of a double click
        return button;
    };
    const auto add = [&](int number, const QString& caption, const QString& icon, const QList<QKeySequence>& k,
                         auto receiver,
                         auto method) { addNamed(u"ToolButton%1"_s.arg(number), caption, icon, k, receiver, method); };
    FileCommands* files = &m_commands.files();
    add(2, u"Nowy"_s, u"document-new"_s, keys(QKeySequence::New, u"Ctrl+N"_s), files, &FileCommands::newDocument);
    add(3, u"Otwórz"_s, u"document-open"_s, keys(QKeySequence::Open, u"Ctrl+O"_s), files,
        &FileCommands::openWithDialog);
    add(4, u"Zapisz"_s, u"document-save"_s, keys(QKeySequence::Save, u"Ctrl+S"_s), files, &FileCommands::save);
    add(5, u"Zapisz jako..."_s, u"document-save-as"_s, keys(QKeySequence::SaveAs, u"Ctrl+Shift+S"_s), files,
        &FileCommands::saveAs);
    bar->addSeparator();
    // The form commands act on the tab in front.
    add(8, u"Utwórz HTML"_s, u"text-html"_s, {QKeySequence(u"Ctrl+E"_s)}, this,
        [this] { m_commands.exports().exportHtml(m_tabs.active()); });
    addNamed(u"ToolButtonPrint"_s, u"Drukuj"_s, u"document-print"_s, keys(QKeySequence::Print, u"Ctrl+P"_s), this,
             [this] { m_commands.printing().print(m_tabs.active(), devicePixelRatioF()); });
    addNamed(u"ToolButtonPdf"_s, u"Utwórz PDF"_s, u"application-pdf"_s, {QKeySequence(u"Ctrl+Shift+P"_s)}, this,
             [this] { m_commands.printing().makePdf(m_tabs.active()); });
    add(1, u"Opcje"_s, u"preferences-system"_s, {QKeySequence(u"Ctrl+,"_s)}, this, [this] { m_options->showDialog(); });
    addNamed(u"ToolButtonCheck"_s, u"Sprawdź"_s, u"tools-check-spelling"_s, {QKeySequence(u"Ctrl+Shift+K"_s)},
             m_findings, &FindingsDialog::showDialog);
    addNamed(u"ToolButtonRegister"_s, u"Rejestr wypadków"_s, u"x-office-spreadsheet"_s, {QKeySequence(u"Ctrl+R"_s)},
             this, [this] { registerDialog().chooseFolderAndShow(); });
}

RegisterDialog& MainWindow::registerDialog()
{
    if (!m_register) {
        m_register = new RegisterDialog(m_session, *m_services.prompts, m_services.paths, this);
        connect(m_register, &RegisterDialog::status, m_hintPanel, &HintPanel::showStatus);
        // As "Otwórz" opens a file: the prompt to save first, then the lock.
        connect(m_register, &RegisterDialog::documentRequested, this, [this](const QString& path) {
            FileCommands& files = m_commands.files();
            if (files.mayDiscardChanges() && files.open(path)) {
                raise();
                activateWindow();
            }
        });
    }
    return *m_register;
}

void MainWindow::buildCentre()
{
    m_pageControl->setObjectName(u"PageControl1"_s);
    // However wide the tabs grow (at 2× scaling, with both worksheets shown), the tab bar scrolls
    // rather than widen the window past the screen, whatever the style would prefer.
    m_pageControl->setUsesScrollButtons(true);
    m_pages->addTo(m_pageControl);
    m_tabs.setWorksheetVisible(Tab::Circumstances, false);
    m_tabs.setWorksheetVisible(Tab::Causes, false);
    m_pageControl->installEventFilter(this);
    connect(m_pageControl, &QTabWidget::currentChanged, this, &MainWindow::showPagesFromTop);
    for (QTabWidget* group : m_pages->groups())
        connect(group, &QTabWidget::currentChanged, this, &MainWindow::fitPagesToContent);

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

void MainWindow::applyOptions()
{
    m_hintPanel->setWrapping(m_session.options().wrapsHints());
}

// The toolkit brings a window that would stand off the screens back onto one.
void MainWindow::restorePlacement()
{
    const WindowPlacement& placement = m_session.windowPlacement();
    if (!placement.isEmpty() && restoreGeometry(placement.geometry))
        m_splitter->restoreState(placement.splitter);
}

void MainWindow::keepPlacement()
{
    m_session.setWindowPlacement({saveGeometry(), m_splitter->saveState()});
    m_commands.options().writePlacement();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, and the start-up steps must run
    // once. The flag is set before the call because the questions asked in firstShow run an event
    // loop, in which another show event could arrive.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

// The first showing (FormShow): the document of the command line, the layout, every page at its
// top, "Karta wypadku" in front, and from now on clicks show hints.
void MainWindow::firstShow()
{
    // The copies a run that did not end left come first; a restored copy is not given up for
    // the command line's document without the prompt to save.
    FileCommands& files = m_commands.files();
    const bool restored = files.offerRecoveryCopies(m_services.recoveryDir);
    if (m_services.documents.size() == 1 && (!restored || files.mayDiscardChanges()))
        files.open(m_services.documents.first());
    fitPagesToContent();
    for (Tab tab : {Tab::Causes, Tab::Card, Tab::Protocol, Tab::Statistical, Tab::Circumstances})
        m_pages->scrollToTop(tab);
    m_tabs.setActive(Tab::Card);
    m_session.setRunning(true);
    QTimer::singleShot(SpellingDelay, this, &MainWindow::loadSpelling);
}

// The dictionary loads on a thread of its own: the window does not wait for it.
void MainWindow::loadSpelling()
{
    const QString plugin =
        m_services.spellingPlugin.isEmpty() ? m_services.paths.spellingPlugin() : m_services.spellingPlugin;
    m_spelling->load({plugin, m_services.dictionaryDirs, m_services.paths.userDictionary()});
}

void MainWindow::waitForSpellingDictionary()
{
    m_spelling->waitForLoading();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_commands.files().mayDiscardChanges()) {
        event->ignore();
        return;
    }
    m_commands.options().write();
    keepPlacement();
    // A clean end: the copy of the changes goes (they were saved or given up) and the file is free.
    m_session.close();
    m_options->hide();
    m_printHelp->hide();
    event->accept();
}

// Files dropped on the window, outside the fields (which report their own drops), open.
void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt delivers no drop event, so drags that carry no URLs are turned
    // away here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    m_commands.files().openDropped(urls);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageControl && event->type() == QEvent::Resize)
        fitPagesToContent();
    // A double click on a toolbar button runs its command once: the second press is none.
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QToolButton*>(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// Switching the main page shows every page from its top again.
void MainWindow::showPagesFromTop()
{
    // Covers the hidden worksheets too, so they start from the top when they are shown later.
    for (int t = 0; t < TabCount; ++t)
        m_pages->scrollToTop(Tab(t));
    fitPagesToContent();
}

// The forms' scroll ranges end at their last control, as their layouts do; the circumstance
// groups are fitted to the page they show.
void MainWindow::fitPagesToContent()
{
    // The expand button is positioned by coordinates over the page and does not follow the layout.
    // After a fit its place may be wrong, so it is hidden until a memo is clicked again or
    // toggleMemoHeight places it anew.
    m_pages->fitToContent(GroupMargin);
    m_hintPanel->hideExpandButton();
}

void MainWindow::showTitle()
{
    const QString filePath = m_session.filePath();
    QString title = filePath.isEmpty() ? Title : Title + u" - "_s + QFileInfo(filePath).fileName();
    if (m_session.isReadOnly())
        title += u" (tylko do odczytu)"_s;
    setWindowTitle(title);
}

void MainWindow::reportRecoveryFailure(const QString& reason)
{
    // A copy is attempted whenever the editing of a field is done, so a lasting failure would
    // otherwise interrupt the user after each one.
    if (m_recoveryFailureReported)
        return;
    m_recoveryFailureReported = true;
    m_services.prompts->tell(Prompts::Icon::Error, u"Błąd!"_s,
                             u"Nie można zapisać kopii niezapisanych zmian w %1:\n%2"_s.arg(
                                 QDir::toNativeSeparators(m_services.recoveryDir), reason));
}

void MainWindow::showFieldChange(int index)
{
    if (FieldView* view = m_pages->view(index))
        view->showValue();
}

} // namespace terevin

// "Drukuj" and "Utwórz PDF" from the window: the form of the active tab made into a PDF or
// printed through the preview and the print dialog, the warning on a worksheet, what a cancel
// leaves, the engine missing, and the keys of the toolbar.
#include "app/hintpanel.h"
#include "app/optionsdialog.h"
#include "app/printpreviewdialog.h"
#include "document/documentfile.h"
#include "export/pdfexport.h"
#include "support/fullfilesystem.h"
#include "support/guifixture.h"
#include "support/pictures.h"
#include "support/printing.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

const QString EngineFailure = u"Nie można uruchomić modułu drukowania: "_s;
const QString WorksheetWarning = u"Wybierz prawidłową zakładkę z dokumentem do wyeksportowania. Do wyboru są:\r\n"
                                 "- Karta wypadku,\r\n- Protokół wypadku,\r\n- Statystyczna karta wypadku."_s;

// The fixture's program directory gets the built engine; without it the engine is missing.
void provideEngine(test::GuiFixture& gui)
{
    QVERIFY(QFile::link(test::builtDataDir() + u"/terevin-render"_s, gui.environment.path(u"bin/terevin-render"_s)));
}

QString pdfText(const QString& pdf)
{
    return test::runProcess(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s}).out;
}

// A page of a PDF as a picture at 96 dots per inch.
QImage pdfPage(const QString& pdf, int page, const QString& stem)
{
    const QString number = QString::number(page);
    test::runProcess(u"pdftoppm"_s,
                     {u"-r"_s, u"96"_s, u"-png"_s, u"-f"_s, number, u"-l"_s, number, u"-singlefile"_s, pdf, stem});
    return QImage(stem + u".png"_s);
}

QToolButton* button(test::GuiFixture& gui, const char* name)
{
    return gui.find<QToolButton>(QString::fromLatin1(name));
}

// A table of the two buttons, by object name.
void bothButtons()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Drukuj") << u"ToolButtonPrint"_s;
    QTest::newRow("Utwórz PDF") << u"ToolButtonPdf"_s;
}

// A field that binds every key for itself, as a line edit on a Linux desktop takes Ctrl+E.
class ClaimsEveryKey : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

} // namespace

class TestPrintCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowStartsWithoutPrintSupport();
    void toolbarButtonsAndTheirKeys();
    void pdfOfTheActiveForm_data();
    void pdfOfTheActiveForm();
    void aMemoBeingTypedIsInThePdf();
    void worksheetTabWarns_data();
    void worksheetTabWarns();
    void cancelledSaveDialogWritesNothing();
    void missingEngine_data();
    void missingEngine();
    void printsThroughPreviewAndDialog();
    void printToAFullDiskKeepsTheOldFile();
    void aStoppedEngineIsCancelled_data();
    void aStoppedEngineIsCancelled();
    void progressReachesTheBusyBox();
    void oneEngineStartACommand_data();
    void oneEngineStartACommand();
    void previewShowsEveryPage();
    void cancelledPreviewOrDialogPrintsNothing_data();
    void cancelledPreviewOrDialogPrintsNothing();
    void keysTriggerTheirCommands_data();
    void keysTriggerTheirCommands();
};

void TestPrintCommand::initTestCase()
{
    test::allowPrintEngineAsRoot();
    for (const QString& tool : {u"pdftotext"_s, u"pdfinfo"_s, u"pdftoppm"_s})
        QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
}

// Print Support is the print dialog's, loaded when the user prints: the editor's start-up does
// not load it.
void TestPrintCommand::windowStartsWithoutPrintSupport()
{
#ifdef Q_OS_LINUX
    test::GuiFixture gui;
    gui.start();
    const QByteArray maps = test::fileContents(u"/proc/self/maps"_s);
    QVERIFY(maps.contains("libQt6Widgets"));
    QVERIFY(!maps.contains("libQt6PrintSupport"));
#else
    QSKIP("reads the mapped libraries of a Linux process");
#endif
}

void TestPrintCommand::toolbarButtonsAndTheirKeys()
{
    test::GuiFixture gui;
    gui.start();
    auto* bar = gui.find<QToolBar>(u"ToolBar1"_s);
    QStringList order;
    for (QAction* action : bar->actions()) {
        if (QWidget* widget = bar->widgetForAction(action); widget && !action->isSeparator())
            order << widget->objectName();
    }
    const qsizetype html = order.indexOf(u"ToolButton8"_s);
    QVERIFY(html >= 0);
    QCOMPARE(order.mid(html, 4),
             QStringList({u"ToolButton8"_s, u"ToolButtonPrint"_s, u"ToolButtonPdf"_s, u"ToolButton1"_s}));
    QCOMPARE(button(gui, "ToolButtonPrint")->text(), u"Drukuj"_s);
    QCOMPARE(button(gui, "ToolButtonPrint")->toolTip(), u"Drukuj (Ctrl+P)"_s);
    QCOMPARE(button(gui, "ToolButtonPdf")->text(), u"Utwórz PDF"_s);
    QCOMPARE(button(gui, "ToolButtonPdf")->toolTip(), u"Utwórz PDF (Ctrl+Shift+P)"_s);
    QCOMPARE(button(gui, "ToolButton8")->toolTip(), u"Utwórz HTML (Ctrl+E)"_s);
    QCOMPARE(button(gui, "ToolButton1")->toolTip(), u"Opcje (Ctrl+,)"_s);
    QCOMPARE(button(gui, "ToolButton2")->toolTip(), u"Nowy (Ctrl+N)"_s);

    const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        bar->grab().save(dir + u"/toolbar.png"_s);
}

// A full documentation made into the PDF of one form, whatever the export mode: A4 pages with
// every value of the form.
void TestPrintCommand::pdfOfTheActiveForm_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("exportMode");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("title");
    QTest::newRow("card") << int(Tab::Card) << 0 << u"Karta wypadku.pdf"_s << u"Karta wypadku"_s;
    QTest::newRow("protocol, all forms exported")
        << int(Tab::Protocol) << 1 << u"Protokół wypadku.pdf"_s << u"Protokół wypadku nr 7/2024"_s;
    QTest::newRow("statistical") << int(Tab::Statistical) << 0 << u"Z-KW.pdf"_s << u"Statystyczna karta wypadku"_s;
}

void TestPrintCommand::pdfOfTheActiveForm()
{
    QFETCH(int, tab);
    QFETCH(int, exportMode);
    QFETCH(QString, proposed);
    QFETCH(QString, title);
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    provideEngine(gui);
    gui.start();
    gui.session().setOptions(Options{exportMode, 0, 0});
    gui.setActiveTab(Tab(tab));
    const QString path = gui.environment.path(u"formularz.pdf"_s);
    gui.prompts.chooseFile(path);
    button(gui, "ToolButtonPdf")->click();

    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1); // no print-help question, one form only
    QCOMPARE(asked.first().kind, Kind::Save);
    const Prompts::FileDialog& d = asked.first().dialog;
    QCOMPARE(d.title, u"Zapisz plik PDF"_s);
    QCOMPARE(d.filter, u"Plik PDF (*.pdf)"_s);
    QCOMPARE(d.defaultSuffix, u"pdf"_s);
    QCOMPARE(d.proposedName, proposed);
    QCOMPARE(d.directory, QDir::currentPath());
    QVERIFY(d.confirmOverwrite);

    const test::PdfInfo info = test::pdfInfo(path);
    QVERIFY(info.pages >= 1);
    QCOMPARE(info.pageSizes, QStringList(info.pages, u"A4"_s));
    QCOMPARE(info.title, title);
    const QStringList missing = test::valuesMissingFrom(pdfText(path), gui.document(), Tab(tab));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    QCOMPARE(gui.memo1()->toPlainText(), u"Utworzono plik PDF "_s + QDir::toNativeSeparators(path));
    QCOMPARE(gui.activeTab(), Tab(tab));
    QVERIFY(!gui.session().isModified());
}

// A memo's text being typed is taken where the Document lives, before the engine's thread starts.
void TestPrintCommand::aMemoBeingTypedIsInThePdf()
{
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    provideEngine(gui);
    gui.start();
    gui.session().silenceAll(true);
    gui.setActiveTab(Tab::Protocol);
    QWidget* memo = gui.field(u"object440"_s);
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, u" dopisane teraz"_s);
    const QString path = gui.environment.path(u"protokol.pdf"_s);
    gui.prompts.chooseFile(path);
    button(gui, "ToolButtonPdf")->click();
    QVERIFY(test::squeezed(pdfText(path)).contains(u"dopisaneteraz"_s));
}

void TestPrintCommand::worksheetTabWarns_data()
{
    bothButtons();
}

void TestPrintCommand::worksheetTabWarns()
{
    QFETCH(QString, button);
    test::GuiFixture gui;
    gui.start();
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setActiveTab(Tab::Circumstances);
    gui.prompts.acknowledge();
    gui.find<QToolButton>(button)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Message);
    QCOMPARE(asked.first().icon, Prompts::Icon::Warning);
    QCOMPARE(asked.first().title, u"Uwaga"_s);
    QCOMPARE(asked.first().text, WorksheetWarning);
    QCOMPARE(gui.activeTab(), Tab::Circumstances);
}

void TestPrintCommand::cancelledSaveDialogWritesNothing()
{
    test::GuiFixture gui;
    provideEngine(gui);
    gui.start();
    gui.prompts.chooseFile(QString());
    button(gui, "ToolButtonPdf")->click();
    QCOMPARE(gui.prompts.take().size(), 1);
    QCOMPARE(gui.prompts.pending(), 0);
    QCOMPARE(QDir(gui.environment.root()).entryList({u"*.pdf"_s}, QDir::Files), QStringList());
    QVERIFY(gui.memo1()->toPlainText().isEmpty());
}

void TestPrintCommand::missingEngine_data()
{
    bothButtons();
}

// The fixture's program directory has no engine: the user is told so, and a PDF already there
// stays as it was.
void TestPrintCommand::missingEngine()
{
    QFETCH(QString, button);
    test::GuiFixture gui;
    gui.start();
    const QString path = gui.environment.path(u"stary.pdf"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("poprzedni") == 9);
    old.close();
    const bool pdf = button == u"ToolButtonPdf";
    if (pdf)
        gui.prompts.chooseFile(path);
    gui.prompts.acknowledge();
    gui.find<QToolButton>(button)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), pdf ? 2 : 1);
    const auto& told = asked.last();
    QCOMPARE(told.kind, Kind::Message);
    QCOMPARE(told.icon, Prompts::Icon::Error);
    QCOMPARE(told.text, EngineFailure + u"nie znaleziono programu "_s +
                            QDir::toNativeSeparators(gui.environment.path(u"bin/terevin-render"_s)));
    QCOMPARE(test::fileContents(path), QByteArray("poprzedni"));
    QVERIFY(gui.memo1()->toPlainText().isEmpty());
}

// The preview shows the pages of the form; the print dialog's choice goes to the engine, here
// the second page into a PDF file (the dialog's "print to file"), which holds that page.
// "Print to file" onto a full disk: the file chosen keeps what it held, and the user is told why
// nothing was printed, not that it was.
void TestPrintCommand::printToAFullDiskKeepsTheOldFile()
{
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    QVERIFY(disk.putBeforeFull(u"wydruk.pdf"_s, "poprzedni wydruk"));
    QVERIFY(disk.fill());
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    provideEngine(gui);
    gui.start();
    gui.setActiveTab(Tab::Card);
    PrintSettings chosen;
    chosen.outputFile = disk.path(u"wydruk.pdf"_s);
    gui.prompts.answerPreview(true).choosePrinting(chosen).acknowledge();
    button(gui, "ToolButtonPrint")->click();

    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.last().kind, Kind::Message);
    QVERIFY2(asked.last().text.startsWith(
                 u"Nie można zapisać wydruku w pliku %1: "_s.arg(QDir::toNativeSeparators(chosen.outputFile))),
             qPrintable(asked.last().text));
    QVERIFY2(asked.last().text.contains(u"No space left on device"_s), qPrintable(asked.last().text));
    QCOMPARE(test::fileContents(chosen.outputFile), QByteArray("poprzedni wydruk"));
    QVERIFY(!gui.memo1()->toPlainText().startsWith(u"Zapisano wydruk"_s));
}

void TestPrintCommand::aStoppedEngineIsCancelled_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("status");
    QTest::newRow("Drukuj") << u"ToolButtonPrint"_s << u"Przerwano przygotowywanie wydruku."_s;
    QTest::newRow("Utwórz PDF") << u"ToolButtonPdf"_s << u"Przerwano tworzenie pliku PDF."_s;
}

// An engine that has stopped: the user's "Przerwij" ends the command at once, without an error
// box and without a file.
void TestPrintCommand::aStoppedEngineIsCancelled()
{
    QFETCH(QString, button);
    QFETCH(QString, status);
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    const QString engine = gui.environment.path(u"bin/terevin-render"_s);
    QVERIFY(test::writeExecutable(engine, "#!/bin/sh\nkill -STOP $$\n"));
    gui.start();
    gui.setActiveTab(Tab::Card);
    const QString path = gui.environment.path(u"formularz.pdf"_s);
    if (button == u"ToolButtonPdf")
        gui.prompts.chooseFile(path);
    gui.prompts.cancelBusyJobsAfter(300);
    QElapsedTimer took;
    took.start();
    gui.find<QToolButton>(button)->click();
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    for (const auto& asked : gui.prompts.take())
        QVERIFY2(asked.kind != Kind::Message, qPrintable(asked.text));
    QCOMPARE(gui.memo1()->toPlainText(), status);
    QVERIFY(!QFile::exists(path));
}

// What the engine is doing reaches the busy box, step by step (seen as the box sees it, a few times
// a second: the longest step at least).
void TestPrintCommand::progressReachesTheBusyBox()
{
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    provideEngine(gui);
    gui.start();
    gui.setActiveTab(Tab::Protocol);
    gui.prompts.chooseFile(gui.environment.path(u"protokol.pdf"_s));
    button(gui, "ToolButtonPdf")->click();
    const QStringList steps = gui.prompts.busySteps();
    QVERIFY2(steps.contains(u"układanie i drukowanie stron"_s), qPrintable(steps.join(u", "_s)));
    QCOMPARE(gui.memo1()->toPlainText().left(18), u"Utworzono plik PDF"_s);
}

void TestPrintCommand::printsThroughPreviewAndDialog()
{
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    provideEngine(gui);
    gui.start();
    gui.session().setOptions(Options{1, 0, 0}); // "all forms" is the HTML export's mode only
    gui.setActiveTab(Tab::Card);
    PrintSettings chosen;
    chosen.outputFile = gui.environment.path(u"wydruk.pdf"_s);
    chosen.pages = u"2"_s;
    gui.prompts.answerPreview(true).choosePrinting(chosen);
    button(gui, "ToolButtonPrint")->click();

    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).kind, Kind::Preview);
    QCOMPARE(asked.at(0).preview.title, u"Podgląd wydruku - Karta wypadku"_s);
    const QList<QImage>& pictures = asked.at(0).pictures;
    QVERIFY(pictures.size() >= 2);
    for (const QImage& picture : pictures)
        QCOMPARE(picture.size(), QSize(793, 1123)); // A4 at 96 dots per inch
    QCOMPARE(asked.at(1).kind, Kind::PrintDialog);
    QCOMPARE(asked.at(1).print.documentName, u"Karta wypadku"_s);
    QCOMPARE(asked.at(1).print.pageCount, pictures.size());

    const test::PdfInfo info = test::pdfInfo(chosen.outputFile);
    QCOMPARE(info.pageSizes, QStringList{u"A4"_s});
    const QImage paper = pdfPage(chosen.outputFile, 1, gui.environment.path(u"papier"_s));
    const double toSecond = test::greyDifference(pictures.at(1), paper);
    const double toFirst = test::greyDifference(pictures.at(0), paper);
    QVERIFY2(toSecond < 6.0 && toFirst > 3 * toSecond, qPrintable(u"%1 %2"_s.arg(toSecond).arg(toFirst)));
    // The job is named after the form.
    const QString described = test::runProcess(u"pdfinfo"_s, {chosen.outputFile}).out;
    QVERIFY2(
        described.contains(QRegularExpression(u"^Title:\\s+Karta wypadku$"_s, QRegularExpression::MultilineOption)),
        qPrintable(described));
    QCOMPARE(gui.memo1()->toPlainText(), u"Zapisano wydruk w pliku "_s + QDir::toNativeSeparators(chosen.outputFile));

    // Printed again, the same form is made afresh: the job kept nothing of the first one.
    chosen.pages.clear();
    gui.prompts.answerPreview(true).choosePrinting(chosen);
    button(gui, "ToolButtonPrint")->click();
    QCOMPARE(gui.prompts.take().size(), 2);
    QCOMPARE(test::pdfInfo(chosen.outputFile).pages, pictures.size());
}

void TestPrintCommand::oneEngineStartACommand_data()
{
    bothButtons();
}

// The engine takes every step of a command in one process: the PDF, the preview's pictures and
// the print. Its stand-in counts the starts and hands each to the built engine.
void TestPrintCommand::oneEngineStartACommand()
{
    QFETCH(QString, button);
    test::GuiFixture gui;
    gui.openCopyAtStart(u"sample-full.qbt"_s);
    const QString starts = gui.environment.path(u"starts"_s);
    const QString engine = gui.environment.path(u"bin/terevin-render"_s);
    QFile script(engine);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho start >> '" + starts.toUtf8() + "'\nexec '" +
                 (test::builtDataDir() + u"/terevin-render"_s).toUtf8() + "' \"$@\"\n");
    script.close();
    QVERIFY(QFile::setPermissions(engine, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    gui.start();
    gui.setActiveTab(Tab::Protocol);
    const QString output = gui.environment.path(u"wynik.pdf"_s);
    PrintSettings toFile;
    toFile.outputFile = output;
    if (button == u"ToolButtonPrint")
        gui.prompts.answerPreview(true).choosePrinting(toFile);
    else
        gui.prompts.chooseFile(output);
    gui.find<QToolButton>(button)->click();
    QCOMPARE(gui.prompts.pending(), 0);
    QVERIFY(test::pdfInfo(output).pages >= 1);
    QCOMPARE(test::fileContents(starts), QByteArray("start\n"));
}

// The real preview: each page at its printed size, one below the other; Enter goes on to print,
// Escape prints nothing.
void TestPrintCommand::previewShowsEveryPage()
{
    Document document;
    document.clear();
    QVERIFY(DocumentFile::load(test::testData(u"sample-full.qbt"_s), document).ok());
    const DataPaths paths(test::builtDataDir(), test::builtDataDir(), QString());
    PrintableForm form{PrintEngine(paths.engineProgram())};
    QVERIFY(form.prepare(document, paths.templateFile(u"protokol"_s)).ok());
    QStringList pages;
    QVERIFY(form.pageImages(96, &pages).ok());
    QVERIFY(pages.size() >= 2);

    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        PrintPreviewDialog dialog(u"Podgląd wydruku - Protokół wypadku"_s, pages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), u"Podgląd wydruku - Protokół wypadku"_s);
        QCOMPARE(dialog.pageCount(), pages.size());
        QApplication::processEvents();
        const QString dir = qEnvironmentVariable("TEREVIN_SCREENSHOTS");
        if (key == Qt::Key_Return && !dir.isEmpty() && QDir().mkpath(dir))
            dialog.grab().save(dir + u"/print-preview.png"_s);
        // At its size in a window wide enough; as wide as the window in a narrower one.
        dialog.resize(1000, 700);
        for (int i = 0; i < pages.size(); ++i) {
            auto* page = dialog.findChild<QLabel*>(u"PreviewPage%1"_s.arg(i + 1));
            QVERIFY(page);
            QCOMPARE(page->pixmap().size(), QImage(pages.at(i)).size());
        }
        dialog.resize(500, 700);
        const QPixmap narrow = dialog.findChild<QLabel*>(u"PreviewPage1"_s)->pixmap();
        QVERIFY2(narrow.width() < 500 - 40 && narrow.width() > 400, qPrintable(QString::number(narrow.width())));
        QCOMPARE(narrow.height(), qRound(narrow.width() * 1123.0 / 793));
        auto* print = dialog.findChild<QPushButton*>(u"PreviewPrintButton"_s);
        QCOMPARE(print->text(), u"Drukuj..."_s);
        QVERIFY(print->isDefault());
        QCOMPARE(dialog.findChild<QPushButton*>(u"PreviewCancelButton"_s)->text(), u"Anuluj"_s);
        QTest::keyClick(&dialog, Qt::Key(key));
        QCOMPARE(dialog.result(), key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected);
    }
}

void TestPrintCommand::cancelledPreviewOrDialogPrintsNothing_data()
{
    QTest::addColumn<QString>("stop");
    QTest::newRow("preview cancelled") << u"preview"_s;
    QTest::newRow("print dialog cancelled") << u"dialog"_s;
    QTest::newRow("no print dialog") << u"unavailable"_s;
}

void TestPrintCommand::cancelledPreviewOrDialogPrintsNothing()
{
    QFETCH(QString, stop);
    test::GuiFixture gui;
    provideEngine(gui);
    gui.start();
    gui.setActiveTab(Tab::Statistical);
    gui.prompts.answerPreview(stop != u"preview");
    if (stop == u"dialog")
        gui.prompts.cancelPrinting();
    if (stop == u"unavailable")
        gui.prompts.failPrinting(u"nie znaleziono pliku terevin-printdialog.so"_s).acknowledge();
    button(gui, "ToolButtonPrint")->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.first().preview.title, u"Podgląd wydruku - Z-KW"_s);
    if (stop == u"preview")
        QCOMPARE(asked.size(), 1); // no print dialog after a cancelled preview
    if (stop == u"unavailable") {
        QCOMPARE(asked.last().icon, Prompts::Icon::Error);
        QCOMPARE(asked.last().text, EngineFailure + u"nie znaleziono pliku terevin-printdialog.so"_s);
    }
    QCOMPARE(gui.prompts.pending(), 0);
    QVERIFY(gui.memo1()->toPlainText().isEmpty());
    QCOMPARE(QDir(gui.environment.root()).entryList({u"*.pdf"_s}, QDir::Files), QStringList());
}

// Each key runs its command while a field has the focus, even a field that claims the key for
// itself. The engine is missing, so that "Drukuj" answers at once.
void TestPrintCommand::keysTriggerTheirCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("firstPrompt"); // its title; empty: the options dialog opens
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << int(Qt::ControlModifier) << u"Błąd!"_s;
    QTest::newRow("Ctrl+Shift+P") << int(Qt::Key_P) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << u"Zapisz plik PDF"_s;
    QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << u"Eksportuj Kartę wypadku"_s;
    QTest::newRow("Ctrl+,") << int(Qt::Key_Comma) << int(Qt::ControlModifier) << QString();
}

void TestPrintCommand::keysTriggerTheirCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, firstPrompt);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    gui.session().silence(Notice::PrintHelp);
    auto* field = qobject_cast<QLineEdit*>(gui.field(u"object211"_s));
    QVERIFY(field);
    // The field claims the keys in its own handling, which comes after every filter.
    ClaimsEveryKey claims;
    field->installEventFilter(&claims);
    field->setFocus();
    QTest::keyClicks(field, u"Kowalski"_s);
    if (firstPrompt == u"Błąd!")
        gui.prompts.acknowledge();
    else if (!firstPrompt.isEmpty())
        gui.prompts.chooseFile(QString());
    QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const auto asked = gui.prompts.take();
    if (firstPrompt.isEmpty()) {
        QVERIFY(asked.isEmpty());
        QVERIFY(gui.optionsDialog().isVisible());
        gui.optionsDialog().hide();
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, firstPrompt);
        if (firstPrompt == u"Błąd!")
            QVERIFY(asked.first().text.startsWith(EngineFailure));
    }
    QCOMPARE(field->text(), u"Kowalski"_s); // the key typed nothing into the field
}

TEREVIN_GUI_TEST_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"

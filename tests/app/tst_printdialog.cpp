// The system's print dialog: what its printer says turned into the engine's settings, and the
// dialog shown from its plugin by the real prompts.
#include "app/qtprompts.h"
#include "printdialog/printersettings.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace terevin;

using Choice = Prompts::PrintChoice;

namespace {

// Path of the plugin in the build's data directory. missingPlugin() looks in the same directory
// for a name that is not there, so the two cases differ only in the file name.
QString builtPlugin()
{
    return test::builtDataDir() + u"/terevin-printdialog.so"_s;
}

} // namespace

// The class has no members: each test builds its own printer or prompts, so no test depends on
// what another left behind.
class TestPrintDialog : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot ending in _data first, then the slot of the same name without the suffix
    // once per row.
    void settingsFromThePrinter_data();
    void settingsFromThePrinter();
    void dialogFromItsPlugin_data();
    void dialogFromItsPlugin();
    void missingPlugin();
};

// A PDF printer keeps no duplex setting, so the sides are left to a real printer.
void TestPrintDialog::settingsFromThePrinter_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("grayscale");
    // An empty string stands for printing everything, both as input and as the expected
    // settings.pages.
    QTest::addColumn<QString>("ranges");
    QTest::newRow("every page, once") << 1 << true << false << QString();
    QTest::newRow("copies uncollated, grey") << 3 << false << true << QString();
    QTest::newRow("pages") << 2 << true << false << u"1-2,4"_s;
}

void TestPrintDialog::settingsFromThePrinter()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, grayscale);
    QFETCH(QString, ranges);
    QPrinter printer;
    // This comes before the row's choices so that the two checks below see the state
    // setUpPrinter() leaves: A4 and all pages.
    setUpPrinter(printer, u"Protokół wypadku"_s, 4);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(u"/tmp/wydruk.pdf"_s);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setColorMode(grayscale ? QPrinter::GrayScale : QPrinter::Color);
    // With an empty range the printer stays at AllPages. For "1-2,4" the mode and the ranges are
    // both set, and the same text must come back in settings.pages.
    if (!ranges.isEmpty()) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(ranges));
    }
    const PrintSettings settings = printSettingsFrom(printer);
    QCOMPARE(settings.outputFile, u"/tmp/wydruk.pdf"_s);
    // Output to a file is told apart by outputFile being filled while printerName stays empty.
    QVERIFY(settings.printerName.isEmpty());
    QCOMPARE(settings.title, u"Protokół wypadku"_s);
    QCOMPARE(settings.copies, copies);
    QCOMPARE(settings.collate, collate);
    QCOMPARE(settings.grayscale, grayscale);
    QCOMPARE(settings.duplex, PrintSettings::Duplex::None);
    QCOMPARE(settings.pages, ranges);
}

void TestPrintDialog::dialogFromItsPlugin_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Drukuj") << true;
    QTest::newRow("cancelled") << false;
}

// The real prompts load the plugin and show Qt's print dialog for the job's pages; what it
// chose comes back as settings (a printer, or a PDF file when the system has none).
void TestPrintDialog::dialogFromItsPlugin()
{
    QFETCH(bool, accepted);
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    prompts.setPrintDialogPlugin(builtPlugin());
    QPrintDialog* shown = nullptr;
    // Queued before printDialog(), which does not return while the dialog is open: the timer fires
    // inside the dialog's own event loop, and accept() or reject() there lets the call return. The
    // captured locals are still alive then, as this function is waiting in that call.
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        QCOMPARE(shown->parentWidget(), &window);
        // The job below has 3 pages, so the dialog must offer 1 to 3.
        QCOMPARE(shown->minPage(), 1);
        QCOMPARE(shown->maxPage(), 3);
        QVERIFY(shown->testOption(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(!shown->testOption(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!shown->testOption(QAbstractPrintDialog::PrintCurrentPage));
        QCOMPARE(shown->printer()->docName(), u"Karta wypadku"_s);
        if (accepted)
            shown->accept();
        else
            shown->reject();
    });
    const Choice choice = prompts.printDialog({u"Karta wypadku"_s, 3});
    // After the call the pointer is only tested for null, never followed. It stays null if the
    // active modal widget was not a QPrintDialog.
    QVERIFY2(shown, "no print dialog was shown");
    if (!accepted) {
        QCOMPARE(choice.outcome, Choice::Outcome::Cancelled);
        return;
    }
    QCOMPARE(choice.outcome, Choice::Outcome::Print);
    QVERIFY(!choice.settings.printerName.isEmpty() || !choice.settings.outputFile.isEmpty());
    QCOMPARE(choice.settings.title, u"Karta wypadku"_s);
    // The dialog was accepted without a change, so these are its starting values: one copy and no
    // page range.
    QCOMPARE(choice.settings.copies, 1);
    QVERIFY(choice.settings.pages.isEmpty());
}

void TestPrintDialog::missingPlugin()
{
    QtPrompts prompts;
    const QString path = test::builtDataDir() + u"/nie-ma.so"_s;
    prompts.setPrintDialogPlugin(path);
    // No timer is queued to close a dialog, since the call must return without showing one.
    const Choice choice = prompts.printDialog({u"Z-KW"_s, 1});
    QCOMPARE(choice.outcome, Choice::Outcome::Unavailable);
    // The reason carries the full path that was tried, not just the file name.
    QCOMPARE(choice.reason, u"nie znaleziono pliku "_s + path);
}

TEREVIN_GUI_TEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"

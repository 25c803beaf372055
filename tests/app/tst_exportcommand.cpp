/*
 * Exercises the HTML export behind tool button 8 on a full window: which prompts the user gets,
 * which files are written and what state is left behind. The replies are queued on gui.prompts
 * before the click, in the order the command will ask for them, because the whole export runs
 * inside click(). Afterwards take() hands over the recorded prompts, and the tests compare their
 * number and order as well as their content. The active tab and the session's options decide which
 * forms are exported; the print help question comes first unless it is silenced.
 */
#include "app/hintpanel.h"
#include "app/printhelpdialog.h"
#include "commands/exportcommand.h"
#include "support/guifixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

// Compared as a whole string, so a change of the wording in the command has to be made here as
// well.
const QString PrintHelpQuestion = u"Czy chcesz dowiedzieć się, jak przygotować plik HTML do wydruku?"_s;

} // namespace

class TestExportCommand : public QObject {
    Q_OBJECT
private slots:
    void exportsTheActiveForm_data();
    void exportsTheActiveForm();
    void worksheetTabOnlyWarns();
    void takOpensTheHelpAndExportsNothing();
    void thirdAnswerSilencesTheQuestion();
    void allThreeFormsInTurn();
    void cancelledSecondDialogSkipsOnlyThatForm();
    void optionsExportAllWithoutAsking();
    void unknownExportModeDoesNothing();
    void failureGivesTheOneMessage();
};

// The dialog title names the form in the accusative ("Kartę") and the proposed file name in the
// nominative ("Karta"), so neither can be derived from the other and each row spells out both.
void TestExportCommand::exportsTheActiveForm_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("card") << int(Tab::Card) << u"Eksportuj Kartę wypadku"_s << u"Karta wypadku"_s;
    QTest::newRow("protocol") << int(Tab::Protocol) << u"Eksportuj Protokół wypadku"_s << u"Protokół wypadku"_s;
    QTest::newRow("statistical") << int(Tab::Statistical) << u"Eksportuj Z-KW"_s << u"Z-KW"_s;
}

void TestExportCommand::exportsTheActiveForm()
{
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    test::GuiFixture gui;
    gui.start();
    gui.document().setText(u"object211", u"Ala <ma> kota"_s);
    // Cleared once the text is in, so that the last check of the test can only be tripped by what
    // follows.
    gui.session().setModified(false);
    gui.setActiveTab(Tab(tab));
    const QString path = gui.environment.path(u"wynik.htm"_s);
    gui.prompts.answer(1).chooseFile(path); // "Nie": the export goes on
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).question.title, u"Informacja"_s);
    QCOMPARE(asked.at(0).question.icon, Prompts::Icon::Information);
    QCOMPARE(asked.at(0).question.text, PrintHelpQuestion);
    QCOMPARE(asked.at(0).question.buttons, QStringList({u"Tak"_s, u"Nie"_s, u"Nie pokazuj więcej tego komunikatu"_s}));
    // Buttons count from 0, so Enter and Escape both give the third answer, "Nie pokazuj więcej
    // tego komunikatu". As thirdAnswerSilencesTheQuestion shows, that answer lets the export go on
    // and stops the question from coming back.
    QCOMPARE(asked.at(0).question.defaultButton, 2);
    QCOMPARE(asked.at(0).question.escapeButton, 2);
    const Prompts::FileDialog& d = asked.at(1).dialog;
    QCOMPARE(asked.at(1).kind, Kind::Save);
    QCOMPARE(d.title, title);
    QCOMPARE(d.proposedName, proposed);
    QCOMPARE(d.filter, u"HTML file (*.htm);;HTML file (*.html)"_s);
    QCOMPARE(d.defaultSuffix, u"htm"_s);
    QCOMPARE(d.directory, QDir::currentPath());
    QVERIFY(d.confirmOverwrite);
    const QByteArray html = test::fileContents(path);
    // The file is read as bytes, so the CRLF after the doctype is part of what is checked.
    QVERIFY(html.startsWith("<!DOCTYPE html>\r\n"));
    // Only the card's row looks for the text of object211, where < and > must have become
    // entities.
    if (Tab(tab) == Tab::Card)
        QVERIFY(html.contains("Ala &lt;ma&gt; kota"));
    QCOMPARE(gui.memo1()->toPlainText(), u"Prawidłowo zimportowano plik "_s + path);
    QVERIFY(!gui.session().isModified()); // the export changes nothing in the documentation
}

void TestExportCommand::worksheetTabOnlyWarns()
{
    test::GuiFixture gui;
    gui.start();
    gui.setWorksheetVisible(Tab::Causes, true);
    gui.setActiveTab(Tab::Causes);
    // A plain message is acknowledged, not answered, and its icon, title and text lie on the
    // record itself instead of in question or dialog.
    gui.prompts.acknowledge();
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    // A single prompt means that neither the print help question nor a save dialog came along with
    // the warning.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Prompts::Icon::Warning);
    QCOMPARE(asked.first().title, u"Uwaga"_s);
    QCOMPARE(asked.first().text, u"Wybierz prawidłową zakładkę z dokumentem do wyeksportowania. Do wyboru są:\r\n"
                                 "- Karta wypadku,\r\n- Protokół wypadku,\r\n- Statystyczna karta wypadku."_s);
}

void TestExportCommand::takOpensTheHelpAndExportsNothing()
{
    test::GuiFixture gui;
    gui.start();
    gui.prompts.answer(0);
    gui.toolButton(8)->click();
    QCOMPARE(gui.prompts.take().size(), 1); // no save dialog
    QVERIFY(gui.printHelpDialog().isVisible());
    // "Tak" does not silence the question: the second click has to ask it again.
    gui.prompts.answer(0);
    gui.toolButton(8)->click();
    QCOMPARE(gui.prompts.take().first().question.text, PrintHelpQuestion); // asked again
}

void TestExportCommand::thirdAnswerSilencesTheQuestion()
{
    test::GuiFixture gui;
    gui.start();
    const QString first = gui.environment.path(u"a.htm"_s);
    const QString second = gui.environment.path(u"b.htm"_s);
    gui.prompts.answer(2).chooseFile(first);
    gui.toolButton(8)->click();
    QVERIFY(QFile::exists(first));
    QVERIFY(gui.session().isSilenced(Notice::PrintHelp));
    // Drops the records of the first click, so that the count below is that of the second click
    // alone.
    gui.prompts.take();
    gui.prompts.chooseFile(second);
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Save);
    QVERIFY(QFile::exists(second));
}

void TestExportCommand::allThreeFormsInTurn()
{
    test::GuiFixture gui;
    gui.start();
    // With 1 as the first option the active tab no longer decides: the export starts from a
    // worksheet tab, where worksheetTabOnlyWarns gets only a warning, and still goes through all
    // three forms.
    gui.session().setOptions(Options{1, 0, 0});
    gui.session().silence(Notice::PrintHelp);
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setActiveTab(Tab::Circumstances);
    for (const char* name : {"karta.htm", "protokol.htm", "zkw.htm"})
        gui.prompts.chooseFile(gui.environment.path(QString::fromLatin1(name)));
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).dialog.title, u"Eksportuj Kartę wypadku"_s);
    QCOMPARE(asked.at(1).dialog.title, u"Eksportuj Protokół wypadku"_s);
    QCOMPARE(asked.at(2).dialog.title, u"Eksportuj Z-KW"_s);
    // The command moves from tab to tab as it exports and stays on that of the last form.
    QCOMPARE(gui.activeTab(), Tab::Statistical);
    QVERIFY(test::fileContents(gui.environment.path(u"karta.htm"_s)).contains("<title>Karta wypadku</title>"));
    QVERIFY(test::fileContents(gui.environment.path(u"protokol.htm"_s)).contains("<title>Protokół wypadku</title>"));
    QVERIFY(
        test::fileContents(gui.environment.path(u"zkw.htm"_s)).contains("<title>Statystyczna karta wypadku</title>"));
}

void TestExportCommand::cancelledSecondDialogSkipsOnlyThatForm()
{
    test::GuiFixture gui;
    gui.start();
    gui.session().setOptions(Options{1, 0, 0});
    // The help question is asked once for the whole run, not once for each form. The empty path in
    // the middle stands for a cancelled dialog.
    gui.prompts.answer(1)
        .chooseFile(gui.environment.path(u"1.htm"_s))
        .chooseFile(QString())
        .chooseFile(gui.environment.path(u"3.htm"_s));
    gui.toolButton(8)->click();
    // Nothing left in the queue proves that the third dialog still came after the cancelled one.
    QCOMPARE(gui.prompts.pending(), 0);
    QVERIFY(QFile::exists(gui.environment.path(u"1.htm"_s)));
    QVERIFY(QFile::exists(gui.environment.path(u"3.htm"_s)));
    QCOMPARE(QDir(gui.environment.root()).entryList({u"*.htm"_s}).size(), 2);
}

// Options 1, 1, 0: "Utwórz HTML" exports all three forms without asking.
void TestExportCommand::optionsExportAllWithoutAsking()
{
    test::GuiFixture gui;
    // Written before start(), so the options come from the file and not from setOptions(). Against
    // the Options{1, 0, 0} of the test above, the second 1 is what drops the help question.
    QFile options(gui.environment.path(u"bin/options"_s));
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("1\r\n1\r\n0\r\n");
    options.close();
    gui.start();
    for (int i = 1; i <= 3; ++i)
        gui.prompts.chooseFile(gui.environment.path(u"%1.htm"_s.arg(i)));
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 3);
    for (const auto& r : asked)
        QCOMPARE(r.kind, Kind::Save);
}

void TestExportCommand::unknownExportModeDoesNothing()
{
    test::GuiFixture gui;
    gui.start();
    // The print help question is not silenced here, so an empty record also shows that the mode is
    // looked at before that question is asked.
    gui.session().setOptions(Options{2, 0, 0});
    gui.toolButton(8)->click();
    QVERIFY(gui.prompts.asked().isEmpty());
}

void TestExportCommand::failureGivesTheOneMessage()
{
    test::GuiFixture gui;
    // The paths must be replaced before start(). The first directory is never created, so the
    // export finds nothing there to build a page from.
    gui.services.paths = DataPaths(gui.environment.path(u"bez-szablonow"_s), gui.environment.path(u"bin"_s),
                                   gui.environment.path(u"config"_s));
    gui.prompts.acknowledge(); // no hints file there either
    gui.start();
    gui.prompts.take();
    gui.session().silence(Notice::PrintHelp);
    const QString path = gui.environment.path(u"nic.htm"_s);
    // The failure only shows after the file has been chosen: first the save dialog, then the
    // message. No file may be left at the chosen path.
    gui.prompts.chooseFile(path).acknowledge();
    gui.toolButton(8)->click();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).kind, Kind::Message);
    QCOMPARE(asked.at(1).icon, Prompts::Icon::None);
    QCOMPARE(asked.at(1).text, u"BŁAD! Sprawdź wszystkie pola."_s);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(gui.memo1()->toPlainText(), QString()); // the panel is left as it was
}

TEREVIN_GUI_TEST_MAIN(TestExportCommand)
#include "tst_exportcommand.moc"

/*
 * Drives the New, Open, Save, Save as and drop commands through a real main window and checks the
 * document, the session, the title, the status text and the bytes on disk after them. Dialogs are
 * scripted: a test queues the answers it expects to need, runs the command, then takes the record
 * of what was asked and compares it. Answers have to be queued first because a command reads them
 * while it runs. Taking the record also empties it, so a later check sees just the prompts raised
 * since. Files are written beforehand by a helper or byte by byte, where the exact contents
 * matter.
 */
#include "app/hintpanel.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "support/fullfilesystem.h"
#include "support/guifixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

// The data tables hold this as an int, and the tests cast it back before handing it to run().
enum class Command { New, Open, Drop };

// Returns the whole text of the memo, so a comparison with it also fails when a second message has
// been added or an old one left in place.
QString status(const test::GuiFixture& gui)
{
    return gui.memo1()->toPlainText();
}

// A document on disk whose card says who it belongs to.
QString savedDocument(test::TestEnvironment& env, const QString& name, const QString& owner)
{
    // The card gets two values: the owner, by which a test recognises which file was read, and
    // "nie jest" in object234, on which the enabled state of object330 depends after Open.
    Document doc;
    doc.setText(u"object211", owner);
    doc.setText(u"object234", u"nie jest"_s);
    const QString path = env.path(name);
    // QVERIFY cannot be used here, since it returns without a value on failure. qFatal ends the
    // whole program instead, so no test goes on with a file that was not written.
    if (!DocumentFile::save(path, doc).ok())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Lets one test body cover several commands. The drop list matters to Drop alone; New takes no
// path, and Open gets its path from the answer queued for the file dialog.
void run(test::GuiFixture& gui, Command command, const QList<QUrl>& drop = {})
{
    switch (command) {
    case Command::New:
        gui.fileCommands().newDocument();
        break;
    case Command::Open:
        gui.fileCommands().openWithDialog();
        break;
    case Command::Drop:
        gui.fileCommands().openDropped(drop);
        break;
    }
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Every test builds its own GuiFixture, so no
// document, prompt or title carries over from one to the next.
class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    void saveAsksOnlyForANewDocument();
    void saveAsAlwaysAsks();
    void guardedCommands_data();
    void guardedCommands();
    void onlyTheFirstDroppedFileOpens();
    void dropOnAFieldOpensTheFile();
    void dropThatIsNotAReadableFile_data();
    void dropThatIsNotAReadableFile();
    void failedOpeningLeavesNoFileName();
    void failedSaveKeepsTheOldFileAndTheChanges();
    void fullDiskSaveSaysWhyAndKeepsTheChanges();
    void failedSaveAsKeepsTheNameAndTheTitle();
    void openingADeviceFails();
    void foreignFileLeavesTheDocumentation_data();
    void foreignFileLeavesTheDocumentation();
    void windows1250DocumentChangesOnlyWhenSaved();
    void valueLongerThanItsFieldIsRefused();
    void newKeepsPageWorksheetsAndOptions();
    void openingHidesTheActiveWorksheet();
    void enabledStatesAfterNewAndOpen();
    void shortcutsAreShownInTooltips();
    void doubleClickRunsTheCommandOnce_data();
    void doubleClickRunsTheCommandOnce();
};

void TestFileCommands::saveAsksOnlyForANewDocument()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    // Typed into the widget rather than set in the document, so the check covers the way from the
    // edit through the document to the file.
    QTest::keyClicks(gui.field(u"object211"_s), u"Nowa"_s);
    const QString path = gui.environment.path(u"nowy.qbt"_s);
    gui.prompts.chooseFile(path);
    gui.fileCommands().save();
    // Empties the record; without this the isEmpty() check after the second save would still find
    // the first dialog.
    auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Save);
    const Prompts::FileDialog& d = asked.first().dialog;
    QCOMPARE(d.title, u"Zapisz"_s);
    // With no file yet, the dialog starts in the current directory and proposes no name. Compare
    // saveAsAlwaysAsks, where the document's own path is proposed.
    QCOMPARE(d.directory, QDir::currentPath());
    QCOMPARE(d.filter, u"Plik Terevin (*.qbt)"_s);
    QCOMPARE(d.defaultSuffix, u"qbt"_s);
    QVERIFY(d.confirmOverwrite);
    QCOMPARE(d.proposedName, QString());
    QCOMPARE(w.windowTitle(), u"Terevin - nowy.qbt"_s);
    QCOMPARE(status(gui), u"zapisano plik "_s + path);
    QVERIFY(!gui.session().isModified());

    // The document has a name now: "Zapisz" writes to it without a dialog.
    QTest::keyClicks(gui.field(u"object211"_s), u" 2"_s);
    gui.fileCommands().save();
    QVERIFY(gui.prompts.take().isEmpty());
    // Loaded again further down from the other file, so the last comparison also needs that load
    // to replace the "Nowa 2" read here.
    Document reread;
    QVERIFY(DocumentFile::load(path, reread).ok());
    QCOMPARE(reread.text(u"object211"), u"Nowa 2"_s);

    // So does it for a document that was opened.
    const QString other = savedDocument(gui.environment, u"otwarty.qbt"_s, u"Inny"_s);
    gui.prompts.chooseFile(other);
    gui.fileCommands().openWithDialog();
    // Drops the Open dialog from the record, so that an empty record after save() means that Save
    // itself asked nothing.
    gui.prompts.take();
    // The text cursor's place after opening is not assumed: End moves it behind "Inny", and the
    // "!" then gives "Inny!".
    QTest::keyClick(gui.field(u"object211"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object211"_s), u"!"_s);
    gui.fileCommands().save();
    QVERIFY(gui.prompts.take().isEmpty());
    QVERIFY(DocumentFile::load(other, reread).ok());
    QCOMPARE(reread.text(u"object211"), u"Inny!"_s);
}

// Save as asks even though the document has a file, and moves the document to the chosen path. A
// cancelled dialog must leave both the path and the title from the last successful save.
void TestFileCommands::saveAsAlwaysAsks()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString first = savedDocument(gui.environment, u"pierwszy.qbt"_s, u"A"_s);
    gui.prompts.chooseFile(first);
    gui.fileCommands().openWithDialog();
    gui.prompts.take();

    const QString second = gui.environment.path(u"drugi.qbt"_s);
    gui.prompts.chooseFile(second);
    gui.fileCommands().saveAs();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().dialog.title, u"Zapisz"_s);
    // The full path of the current file is proposed, not just its name.
    QCOMPARE(asked.first().dialog.proposedName, first);
    QVERIFY(QFile::exists(second));
    QCOMPARE(gui.session().filePath(), second);

    // Cancelled: nothing changes.
    gui.prompts.chooseFile(QString());
    // An empty path is how the scripted prompts stand for a cancelled file dialog.
    gui.fileCommands().saveAs();
    QCOMPARE(gui.session().filePath(), second);
    QCOMPARE(w.windowTitle(), u"Terevin - drugi.qbt"_s);
}

// New, Open and a drop with unsaved changes, for each answer of the prompt to save.
void TestFileCommands::guardedCommands_data()
{
    // The answer is the index of the button: 0 is Tak, 1 is Nie and 2 is Anuluj. goesOn says
    // whether the command is carried out, savedFirst whether the typed text reaches the disk
    // before that. Three commands with four rows apiece give twelve runs.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("savedFirst");
    for (const auto& [name, command] :
         {std::pair{"New", Command::New}, std::pair{"Open", Command::Open}, std::pair{"drop", Command::Drop}}) {
        const QByteArray n(name);
        QTest::newRow(QByteArray(n + " Anuluj").constData()) << int(command) << 2 << false << false << false;
        QTest::newRow(QByteArray(n + " Nie").constData()) << int(command) << 1 << false << true << false;
        QTest::newRow(QByteArray(n + " Tak").constData()) << int(command) << 0 << false << true << true;
        // Cancelling the file dialog after Tak has to count as Anuluj: nothing was saved, so going
        // on would lose the changes.
        QTest::newRow(QByteArray(n + " Tak, dialog cancelled").constData())
            << int(command) << 0 << true << false << false;
    }
}

// Types a change into a document without a file, runs the command, and follows one of two ends:
// stopped, with the typed text still there and still marked as changed, or carried out, with a
// document that counts as unchanged.
void TestFileCommands::guardedCommands()
{
    QFETCH(int, command);
    QFETCH(int, answer);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, goesOn);
    QFETCH(bool, savedFirst);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    const QString target = savedDocument(gui.environment, u"cel.qbt"_s, u"Z pliku"_s);
    const QString savedPath = gui.environment.path(u"zmiany.qbt"_s);
    QTest::keyClicks(gui.field(u"object211"_s), u"Wpisane"_s);

    // The answers are queued in the order in which the dialogs come: the question about saving,
    // the save dialog if the answer was Tak, then the open dialog.
    gui.prompts.answer(answer);
    if (answer == 0)
        gui.prompts.chooseFile(saveDialogCancelled ? QString() : savedPath);
    // A command that is stopped never reaches the open dialog. An answer queued for it would be
    // left over and fail the pending() check below.
    if (goesOn && Command(command) == Command::Open)
        gui.prompts.chooseFile(target);
    run(gui, Command(command), {QUrl::fromLocalFile(target)});
    // Zero means that every queued answer was used, so every expected dialog did appear. Without
    // this a skipped dialog could go unnoticed.
    QCOMPARE(gui.prompts.pending(), 0);

    const auto asked = gui.prompts.take();
    // The document has never been saved, so the question shows no file name between "pliku" and
    // the question mark.
    QCOMPARE(asked.first().question.text, u"Czy chcesz zapisać zmiany w pliku ?"_s);
    // In the row with the cancelled dialog this path was never offered as an answer, so the file
    // must be absent there as well.
    QCOMPARE(QFile::exists(savedPath), savedFirst);
    if (savedFirst) {
        Document saved;
        QVERIFY(DocumentFile::load(savedPath, saved).ok());
        QCOMPARE(saved.text(u"object211"), u"Wpisane"_s);
    }
    if (!goesOn) {
        QCOMPARE(gui.document().text(u"object211"), u"Wpisane"_s);
        QVERIFY(gui.session().isModified());
        return;
    }
    QVERIFY(!gui.session().isModified());
    // New ends with an empty card, a bare title and no path. Open and Drop share the other branch,
    // because both must end in exactly the same state for the same file.
    if (Command(command) == Command::New) {
        QCOMPARE(gui.document().text(u"object211"), QString());
        QCOMPARE(w.windowTitle(), u"Terevin"_s);
        QCOMPARE(status(gui), u"utworzono nową dokumentację"_s);
        QCOMPARE(gui.session().filePath(), QString());
    } else {
        QCOMPARE(gui.document().text(u"object211"), u"Z pliku"_s);
        QCOMPARE(w.windowTitle(), u"Terevin - cel.qbt"_s);
        QCOMPARE(status(gui), u"Prawidłowo otwarto plik "_s + target);
        QCOMPARE(gui.session().filePath(), target);
    }
}

void TestFileCommands::onlyTheFirstDroppedFileOpens()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString first = savedDocument(gui.environment, u"pierwszy.qbt"_s, u"Pierwszy"_s);
    const QString second = savedDocument(gui.environment, u"drugi.qbt"_s, u"Drugi"_s);
    gui.fileCommands().openDropped({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QCOMPARE(gui.document().text(u"object211"), u"Pierwszy"_s);
    QCOMPARE(w.windowTitle(), u"Terevin - pierwszy.qbt"_s);
    // The untouched document raises no question about saving, and the second file is passed over
    // without a message.
    QVERIFY(gui.prompts.asked().isEmpty());
}

// A field that takes dropped text does not take a dropped file: the window opens it.
void TestFileCommands::dropOnAFieldOpensTheFile()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString path = savedDocument(gui.environment, u"upuszczony.qbt"_s, u"Upuszczony"_s);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    // The same path is offered as text too, which the field could take. That object212 stays empty
    // further down shows that the file won over the text.
    mime.setText(path);
    QWidget* field = gui.field(u"object212"_s);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // A widget has to accept the drag on entry before it is given the drop, so both events are
    // sent in that order. sendEvent() returns after the event is handled, which lets the results
    // be checked at once.
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(field, &drop);
    QCOMPARE(gui.document().text(u"object211"), u"Upuszczony"_s);
    QCOMPARE(gui.document().text(u"object212"), QString());
    QCOMPARE(w.windowTitle(), u"Terevin - upuszczony.qbt"_s);
}

void TestFileCommands::dropThatIsNotAReadableFile_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a folder") << true;
    QTest::newRow("a remote address") << false;
}

// A folder or a remote address ends in an error and an empty new documentation. This differs from
// a readable file without fields, which leaves the open documentation as it was.
void TestFileCommands::dropThatIsNotAReadableFile()
{
    QFETCH(bool, folder);
    test::GuiFixture gui;
    gui.start();
    gui.document().setText(u"object211", u"Było"_s);
    // Setting the text could count as a change. Clearing the mark keeps the question about saving
    // away, so the error is the one prompt expected.
    gui.session().setModified(false);
    const QUrl url = folder ? QUrl::fromLocalFile(gui.environment.root()) : QUrl(u"https://example.org/a.qbt"_s);
    gui.prompts.acknowledge();
    gui.fileCommands().openDropped({url});
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Prompts::Icon::Error);
    QCOMPARE(asked.first().title, u"Błąd!"_s);
    // A local path is shown with the system's separators, while a remote address is shown as a URL
    // because it has no local path.
    const QString shown = folder ? QDir::toNativeSeparators(gui.environment.root()) : url.toDisplayString();
    QCOMPARE(asked.first().text, u"Plik "_s + shown + u" jest uszkodzony."_s);
    QCOMPARE(gui.document().text(u"object211"), QString()); // then a new documentation
    QCOMPARE(status(gui), u"utworzono nową dokumentację"_s);
}

// The reader reports its own failure; the failed file does not become the current file, so
// a later "Zapisz" asks where to save instead of overwriting what could not be read.
void TestFileCommands::failedOpeningLeavesNoFileName()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString broken = gui.environment.path(u"zepsuty.qbt"_s);
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A name stands on one line and its value on the next. Reading fails at o005 with the value 7,
    // so object211 before it is kept and object212 after it is never filled, as the checks below
    // show.
    f.write("object211\r\nPrzeczytane\r\no005\r\n7\r\nobject212\r\nNie\r\n");
    // Closing writes out the buffered bytes; the command opens the file by name and must find all
    // of them.
    f.close();

    gui.prompts.acknowledge();
    gui.fileCommands().openDropped({QUrl::fromLocalFile(broken)});
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, u"Błąd!"_s);
    QCOMPARE(asked.first().text, u"Błąd otwarcia pliku!"_s);
    QCOMPARE(asked.first().icon, Prompts::Icon::Error);
    QCOMPARE(gui.document().text(u"object211"), u"Przeczytane"_s); // what was read stays
    QCOMPARE(gui.document().text(u"object212"), QString());
    QCOMPARE(w.windowTitle(), u"Terevin"_s);
    QCOMPARE(gui.session().filePath(), QString());
    QCOMPARE(status(gui), u"utworzono nową dokumentację"_s);
    QVERIFY(gui.session().isModified()); // a field changed while the file was read

    // The dialog is cancelled on purpose. What counts is that Save asked at all, and that the
    // broken file still has its bytes afterwards.
    gui.prompts.chooseFile(QString());
    gui.fileCommands().save();
    QCOMPARE(gui.prompts.take().first().kind, Kind::Save);
    QCOMPARE(test::fileContents(broken), QByteArray("object211\r\nPrzeczytane\r\no005\r\n7\r\nobject212\r\nNie\r\n"));

    // A file that cannot be opened at all.
    gui.prompts.acknowledge();
    gui.fileCommands().open(gui.environment.path(u"nie ma.qbt"_s));
    // The document still counts as changed here, yet the error is the first prompt: open() with a
    // path does not ask about saving by itself.
    QCOMPARE(gui.prompts.take().first().text, u"Błąd otwarcia pliku!"_s);
    QCOMPARE(w.windowTitle(), u"Terevin"_s);
}

// A save that fails says why, keeps the old file as it was and the changes marked.
void TestFileCommands::failedSaveKeepsTheOldFileAndTheChanges()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    // No temporary file fits beside a name this long, so the save fails before the rename.
    const QString path = savedDocument(gui.environment, QString(250, u'd') + u".qbt"_s, u"Stary"_s);
    const QByteArray before = test::fileContents(path);
    gui.fileCommands().open(path);
    QTest::keyClick(gui.field(u"object211"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object211"_s), u" nowy"_s);
    // Kept for comparison, since a failed save must not leave a message of success in the status
    // text.
    const QString statusBefore = status(gui);

    gui.prompts.acknowledge();
    gui.fileCommands().save();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, Prompts::Icon::Error);
    QVERIFY(asked.first().text.startsWith(u"Nie można zapisać pliku "_s));
    QCOMPARE(test::fileContents(path), before);
    QVERIFY(gui.session().isModified());
    QCOMPARE(status(gui), statusBefore);

    // A New that asked for the save stops with it.
    gui.prompts.answer(0).acknowledge();
    // Two prompts come in turn: the question about saving, answered Tak, and the error from the
    // save that fails. New must then stop, or the text typed since the last good save would be
    // lost.
    gui.fileCommands().newDocument();
    QCOMPARE(gui.document().text(u"object211"), u"Stary nowy"_s);
}

// On a full disk the save must fail loudly: the good file stays and the changes stay marked.
void TestFileCommands::fullDiskSaveSaysWhyAndKeepsTheChanges()
{
    // Declared before the fixture and therefore destroyed after it, so the disk outlasts the
    // window working on its file.
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    // Written in the ordinary test folder first and then copied over as bytes, which also gives
    // the exact contents to compare with after the failed save.
    const QByteArray good = test::fileContents(savedDocument(gui.environment, u"a.qbt"_s, u"Stary"_s));
    QVERIFY(disk.putBeforeFull(u"wypadek.qbt"_s, good));
    // The good file has to be in place before this, as there is no room for it afterwards.
    QVERIFY(disk.fill());
    const QString path = disk.path(u"wypadek.qbt"_s);
    gui.fileCommands().open(path);
    QTest::keyClick(gui.field(u"object211"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object211"_s), u" nowy"_s);

    gui.prompts.acknowledge();
    // Sent to the window as a shortcut, so the failure is seen on the way the user takes and not
    // just through a direct call.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text,
             u"Nie można zapisać pliku %1:\nNo space left on device"_s.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(test::fileContents(path), good);
    QVERIFY(gui.session().isModified());
    QCOMPARE(w.windowTitle(), u"Terevin - wypadek.qbt"_s);
}

// The file name and the title change only when a save succeeds: after a failed "Zapisz jako..."
// the next "Zapisz" writes where the user last saved, not to the path that failed.
void TestFileCommands::failedSaveAsKeepsTheNameAndTheTitle()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    const QString path = savedDocument(gui.environment, u"a.qbt"_s, u"Stary"_s);
    gui.fileCommands().open(path);
    QTest::keyClick(gui.field(u"object211"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object211"_s), u" nowy"_s);

    // The folder does not exist. Save as must report that rather than create it, which the last
    // check of this test confirms.
    const QString missingFolder = gui.environment.path(u"nie ma/b.qbt"_s);
    gui.prompts.chooseFile(missingFolder).acknowledge();
    gui.fileCommands().saveAs();
    // The record holds the file dialog first and the error after it, hence last().
    QVERIFY(gui.prompts.take().last().text.startsWith(u"Nie można zapisać pliku "_s));
    QCOMPARE(w.windowTitle(), u"Terevin - a.qbt"_s);
    QVERIFY(gui.session().isModified());

    gui.fileCommands().save(); // no dialog: the document has its file
    QCOMPARE(gui.prompts.take().size(), 0);
    Document saved;
    QVERIFY(DocumentFile::load(path, saved).ok());
    QCOMPARE(saved.text(u"object211"), u"Stary nowy"_s);
    QVERIFY(!QFileInfo::exists(missingFolder));
}

// Reading /dev/zero never reaches an end, so a reader that waited for one would hang. The open has
// to fail like that of any unreadable file and leave the title without a name.
void TestFileCommands::openingADeviceFails()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.prompts.acknowledge();
    gui.fileCommands().open(u"/dev/zero"_s);
    QCOMPARE(gui.prompts.take().first().text, u"Błąd otwarcia pliku!"_s);
    QCOMPARE(w.windowTitle(), u"Terevin"_s);
}

void TestFileCommands::foreignFileLeavesTheDocumentation_data()
{
    // The two rows differ in content and in route: bytes that are not plain text come through the
    // dialog, ordinary readable text through a drop. Neither names a field, so both must be
    // refused alike.
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a PDF through the dialog") << int(Command::Open) << "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"_ba;
    QTest::newRow("a list of accounts dropped") << int(Command::Drop) << "root:x:0:0:root:/root:/bin/bash\n"_ba;
}

// A file in which no line names a field is refused with its reason; the documentation that was
// open stays, with its file and its changes, and the refused file is never written over.
void TestFileCommands::foreignFileLeavesTheDocumentation()
{
    QFETCH(int, command);
    QFETCH(QByteArray, bytes);
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.silenceMessages();
    const QString mine = savedDocument(gui.environment, u"moja.qbt"_s, u"Moja"_s);
    QVERIFY(gui.fileCommands().open(mine));
    QTest::keyClick(gui.field(u"object211"_s), Qt::Key_End);
    QTest::keyClicks(gui.field(u"object211"_s), u" wpisana"_s);
    const QString foreign = gui.environment.path(u"obcy.pdf"_s);
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    gui.prompts.answer(1); // the changes are not saved first
    if (Command(command) == Command::Open)
        gui.prompts.chooseFile(foreign);
    // Queued last because the error comes last, after the question about saving and, for Open, the
    // file dialog.
    gui.prompts.acknowledge();
    run(gui, Command(command), {QUrl::fromLocalFile(foreign)});
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.last().title, u"Błąd!"_s);
    QCOMPARE(asked.last().text, u"Plik "_s + foreign + u" nie jest dokumentacją wypadku (nie zawiera żadnego pola)."_s);
    QCOMPARE(gui.document().text(u"object211"), u"Moja wpisana"_s);
    QCOMPARE(gui.session().filePath(), mine);
    QVERIFY(gui.session().isModified());
    QCOMPARE(w.windowTitle(), u"Terevin - moja.qbt"_s);

    // Had the refused file become the current one, this save would overwrite it. The bytes of both
    // files are checked to show where the save went.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(test::fileContents(foreign), bytes);
    Document saved;
    QVERIFY(DocumentFile::load(mine, saved).ok());
    QCOMPARE(saved.text(u"object211"), u"Moja wpisana"_s);
}

// A document of an older program opens with its Polish letters, says that it is converted and
// counts as changed; its file keeps its bytes until the user saves, which writes UTF-8.
void TestFileCommands::windows1250DocumentChangesOnlyWhenSaved()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString path = gui.environment.path(u"stary.qbt"_s);
    // The literal is split before the "d" because a hexadecimal escape takes every hex digit that
    // follows: \xF3d would be read as one escape that is too large for a char.
    const QByteArray bytes = "object211\r\nZa\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\nobject232\r\n1\r\n\xA3\xF3"
                             "d\x9F\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QVERIFY(gui.fileCommands().open(path));
    QCOMPARE(status(gui),
             u"Prawidłowo otwarto plik "_s + path +
                 u"\nPlik był zapisany w kodowaniu Windows-1250; przy zapisie zostanie zapisany w UTF-8."_s);
    // Read from the widget and not from the document, to show that the converted letters reach the
    // screen.
    QCOMPARE(qobject_cast<QLineEdit*>(gui.field(u"object211"_s))->text(), u"Zażółć gęślą jaźń"_s);
    QCOMPARE(gui.document().text(u"object232"), u"Łódź"_s);
    // The user has typed nothing; the conversion alone marks the document as changed, so the
    // difference from the file is not lost silently.
    QVERIFY(gui.session().isModified());
    QCOMPARE(test::fileContents(path), bytes);

    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!gui.session().isModified());
    const QByteArray saved = test::fileContents(path);
    // Looks for the fields inside the file instead of comparing all of it, so other fields in the
    // saved document do not matter. The line ends stay \r\n.
    QVERIFY(saved.contains("object211\r\nZażółć gęślą jaźń\r\n"));
    QVERIFY(saved.contains("object232\r\n1\r\nŁódź\r\n"));
}

// An edit holds so many characters and the reader takes no more: a longer value is refused with
// the field's name, where an edit would have cut it at the first key pressed in it.
void TestFileCommands::valueLongerThanItsFieldIsRefused()
{
    test::GuiFixture gui;
    gui.start();
    gui.silenceMessages();
    const QString path = gui.environment.path(u"dlugi.qbt"_s);
    // WriteOnly truncates, so a second call replaces the first file. The QFile closes when the
    // lambda returns, which puts the bytes on disk before the command reads them. One "a" is one
    // byte and one character, so length is both.
    const auto writeValue = [&](qsizetype length) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("object211\r\n" + QByteArray(length, 'a') + "\r\n");
    };
    // One past the limit: 5592406 characters are refused, while the 5592405 written further down
    // are accepted.
    writeValue(DocumentFile::MaxValueLength + 1);
    gui.prompts.acknowledge();
    QVERIFY(!gui.fileCommands().open(path));
    QCOMPARE(gui.prompts.take().first().text,
             u"Błąd otwarcia pliku!\nPole object211 ma wartość dłuższą niż 5592405 znaków."_s);

    writeValue(DocumentFile::MaxValueLength);
    QVERIFY(gui.fileCommands().open(path));
    QWidget* edit = gui.field(u"object211"_s);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Backspace takes one character from 5592405 and leaves 5592404. An edit with a smaller limit
    // of its own would have cut the value at this key, and the size would be far lower.
    QCOMPARE(gui.document().text(u"object211").size(), DocumentFile::MaxValueLength - 1);
}

void TestFileCommands::newKeepsPageWorksheetsAndOptions()
{
    test::GuiFixture gui;
    gui.start();
    gui.setWorksheetVisible(Tab::Causes, true);
    gui.setActiveTab(Tab::Causes);
    gui.session().setOptions(Options{1, 0, 1});
    // No answer is queued, so New must find nothing to save: showing a worksheet, changing the
    // page and setting options do not count as changes to the document.
    gui.fileCommands().newDocument();
    QCOMPARE(gui.activeTab(), Tab::Causes);
    QVERIFY(gui.isWorksheetVisible(Tab::Causes));
    QCOMPARE(gui.session().options(), (Options{1, 0, 1}));
    QCOMPARE(gui.document().selectedIndex(u"Object044"), 0); // New's empty value: the first choice
    QCOMPARE(gui.document().text(u"object027"), QString());
}

// The opposite of New, which keeps the page and the worksheets: Open hides the worksheet in front
// and returns to the card. Causes was never shown, and its check makes sure that Open does not
// bring it up.
void TestFileCommands::openingHidesTheActiveWorksheet()
{
    test::GuiFixture gui;
    gui.start();
    gui.setWorksheetVisible(Tab::Circumstances, true);
    gui.setActiveTab(Tab::Circumstances);
    const QString path = savedDocument(gui.environment, u"a.qbt"_s, u"A"_s);
    gui.fileCommands().open(path);
    QCOMPARE(gui.activeTab(), Tab::Card);
    QVERIFY(!gui.isWorksheetVisible(Tab::Circumstances));
    QVERIFY(!gui.isWorksheetVisible(Tab::Causes));
}

// New leaves the card's and protocol's rules as they are; Open sets them from the values.
void TestFileCommands::enabledStatesAfterNewAndOpen()
{
    test::GuiFixture gui;
    gui.start();
    // The reference is used after both commands, so the test relies on them refilling this
    // Document and not putting another in its place.
    Document& doc = gui.document();
    QVERIFY(!doc.isEnabled(u"object330"));
    const QString path = savedDocument(gui.environment, u"nie jest.qbt"_s, u"A"_s); // object234 "nie jest"
    gui.fileCommands().open(path);
    // The rule has to reach the document's state and the widget on the page, so both are checked.
    QVERIFY(doc.isEnabled(u"object330"));
    QVERIFY(gui.field(u"object330"_s)->isEnabled());
    gui.fileCommands().newDocument();
    QCOMPARE(doc.text(u"object234"), QString());
    QVERIFY(doc.isEnabled(u"object330")); // as the rule left it

    // The worksheets' dependent edits follow their values, after New too.
    doc.setChecked(doc.indexOf(u"o001"), 3, true);
    QVERIFY(doc.isEnabled(u"o002"));
    // Checking the box may have marked the document as changed, and New would then ask about
    // saving with no answer queued.
    gui.session().setModified(false);
    gui.fileCommands().newDocument();
    QVERIFY(!doc.isEnabled(u"o002"));
}

// A shortcut is held in two places, the text of the tooltip and the action that reacts to the
// keys. Both are compared with the same string, so they cannot drift apart.
void TestFileCommands::shortcutsAreShownInTooltips()
{
    test::GuiFixture gui;
    gui.start();
    const QList<std::pair<int, QString>> expected = {
        {2, u"Ctrl+N"_s}, {3, u"Ctrl+O"_s}, {4, u"Ctrl+S"_s}, {5, u"Ctrl+Shift+S"_s}};
    for (const auto& [number, keys] : expected) {
        QToolButton* button = gui.toolButton(number);
        // The tooltip may say more than the keys, so it is searched for them, and its full text is
        // printed on failure.
        QVERIFY2(button->toolTip().contains(keys), qPrintable(button->toolTip()));
        QCOMPARE(button->defaultAction()->shortcut(), QKeySequence(keys));
    }
}

void TestFileCommands::doubleClickRunsTheCommandOnce_data()
{
    // The button is looked up by its object name, and the title tells which dialog came. Save as
    // is expected under the title "Zapisz", not under the name of its button.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Otwórz") << u"ToolButton3"_s << u"Otwórz"_s;
    QTest::newRow("Zapisz jako...") << u"ToolButton5"_s << u"Zapisz"_s;
    QTest::newRow("Utwórz PDF") << u"ToolButtonPdf"_s << u"Zapisz plik PDF"_s;
}

// A double click on a toolbar button is one command: its dialog comes once, and cancelled it
// does not come again (a second dialog would find no answer queued and fail the test).
void TestFileCommands::doubleClickRunsTheCommandOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    test::GuiFixture gui;
    gui.start();
    // Exactly one cancelled answer is queued, for the one dialog that may come.
    gui.prompts.chooseFile(QString());
    // Through the window, as the system delivers it: press, release, the second press (which Qt
    // turns into a double click) and its release.
    QToolButton* target = gui.find<QToolButton>(button);
    // The click goes to the native window and not to the button, so its position has to be mapped
    // into the window's coordinates.
    QTest::mouseDClick(gui.window().windowHandle(), Qt::LeftButton, {},
                       target->mapTo(&gui.window(), target->rect().center()));
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().dialog.title, dialog);
}

// The test class with Q_OBJECT is defined in this source file, so the code moc generates for it
// has to be included below, after the definition.
TEREVIN_GUI_TEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"

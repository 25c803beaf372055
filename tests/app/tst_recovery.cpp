// A run that does not end (killed, crashed, the power gone) leaves a copy of the unsaved changes,
// offered at the next start; and a document file is open in one place: another instance gets it
// only for reading. The other runs are real processes of this test program in a child mode, so
// that one can be killed with SIGKILL as a crash would end it.
#include "app/fields/fieldwidgets.h"
#include "app/pages/formpages.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "session/documentlock.h"
#include "session/recoverycopy.h"
#include "session/session.h"
#include "support/fullfilesystem.h"
#include "support/guifixture.h"
#include "support/silentprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field, Qt::Key_End);
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Child mode: the editor on the document (or none, "-"), a name and a memo typed, each field
// left so that a copy is written (--child-idles types nothing); then it says so in readyFile and
// runs until it is killed.
int childTypes(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    QApplication app(argc, argv);
    app.setApplicationName(u"Terevin"_s);
    test::SilentPrompts prompts;
    Services services;
    services.prompts = &prompts;
    const QString document = QString::fromLocal8Bit(argv[3]);
    const QString ready = QString::fromLocal8Bit(argv[4]);
    services.paths = DataPaths(QString::fromUtf8(TEREVIN_BIN_DIR), QDir::tempPath(), QDir::tempPath());
    services.recoveryDir = QString::fromLocal8Bit(argv[2]);
    if (document != u"-")
        services.documents = {document};
    Editor editor(services);
    MainWindow& window = editor.window();
    window.show();
    QApplication::processEvents();
    editor.session().silenceAll(true);
    window.activateWindow();
    const auto field = [&](const QString& name) {
        return window.findChild<FormPages*>(u"FormPages"_s)->view(editor.session().document().indexOf(name))->widget();
    };
    if (qstrcmp(argv[1], "--child-types") == 0) {
        typeInto(field(u"object211"_s), u"Jan Kowalski"_s);
        typeInto(field(u"object232"_s), u"Upadł z rusztowania."_s);
        field(u"object212"_s)->setFocus(Qt::TabFocusReason); // leaving the memo writes the copy
        // Written on a thread of its own: ready once the copy holds the memo.
        const bool copied = QTest::qWaitFor(
            [&] {
                const QStringList copies = QDir(services.recoveryDir).entryList({u"*.qbt"_s}, QDir::Files);
                Document copy;
                return copies.size() == 1 &&
                       DocumentFile::load(QDir(services.recoveryDir).filePath(copies.first()), copy).ok() &&
                       copy.text(u"object232") == u"Upadł z rusztowania.";
            },
            30000);
        if (!copied)
            return 1;
    }
    QFile(ready).open(QIODevice::WriteOnly);
    return app.exec();
}

// Child mode: holds the lock of a document file until it is killed.
int childHoldsLock(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    DocumentLock lock;
    if (lock.take(QString::fromLocal8Bit(argv[2])) != DocumentLock::Outcome::Taken)
        return 1;
    QFile(QString::fromLocal8Bit(argv[3])).open(QIODevice::WriteOnly);
    return app.exec();
}

// Child mode: holds only the lock beside a document file, as an instance on another computer
// holds it over a shared folder, until it is killed.
int childHoldsLockBeside(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    QLockFile lock(DocumentLock::lockPathFor(QString::fromLocal8Bit(argv[2])));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return 1;
    QFile(QString::fromLocal8Bit(argv[3])).open(QIODevice::WriteOnly);
    return app.exec();
}

// Another run of this program in a child mode, waiting until it is ready.
class Child {
public:
    explicit Child(const QStringList& arguments, const QString& ready)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(ready) && timer.elapsed() < 60000 && m_process.state() != QProcess::NotRunning)
            QTest::qWait(50);
        m_ready = QFile::exists(ready);
    }
    ~Child() { killHard(); }
    bool ready() const { return m_ready; }
    // SIGKILL: nothing of the child's own ending runs, as in a crash.
    void killHard()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

QString savedDocument(const QString& path, const QString& owner)
{
    Document doc;
    doc.setText(u"object211", owner);
    DocumentFile::save(path, doc);
    return path;
}

QStringList copiesIn(const QString& dir)
{
    return QDir(dir).entryList({u"*.qbt"_s}, QDir::Files);
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void killedRunIsRecovered_data();
    void killedRunIsRecovered();
    void copyOlderThanTheFileIsNotTheDefault();
    void restoredCopyKeepsItsOwnLock_data();
    void restoredCopyKeepsItsOwnLock();
    void copyThatCannotBeTakenOnAFullDiskWaits();
    void deletedLockIsNoticedAtTheNextSave();
    void discardedAndKeptCopies();
    void aRunningInstancesCopyIsNeverOffered();
    void aKilledRunWithNothingUnsavedLeavesNothing();
    void copyFollowsTheUnsavedChanges();
    void copyWithinTheIntervalOfAChange();
    void longMemoIsCopiedOffTheWindowsThread();
    void copyThatCannotBeWrittenIsReportedOnce();
    void removedRecoveryFolderIsMadeAgain();
    void lockedDocumentOpensForReadingOnly();
    void cancelLeavesTheDocumentAsItWas();
    void staleLockOfAKilledRunIsTakenOver();
    void anotherNameOfAnOpenDocument_data();
    void anotherNameOfAnOpenDocument();
    void lockMovesWithSaveAsAndGoesWithNewAndClose();
    void lockGoesWhenTheProgramEndsWithoutClosing();
    void noLockWhereNoneCanBeWritten();
};

void TestRecovery::killedRunIsRecovered_data()
{
    QTest::addColumn<bool>("named");
    QTest::newRow("a document with a file") << true;
    QTest::newRow("a new documentation") << false;
}

// Typed, killed, started again, "Przywróć": everything typed up to the last copy is back, as
// unsaved changes to the original file.
void TestRecovery::killedRunIsRecovered()
{
    QFETCH(bool, named);
    test::GuiFixture gui;
    const QString document = named ? savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s) : u"-"_s;
    const QString recovery = gui.services.recoveryDir;
    {
        Child child({u"--child-types"_s, recovery, document, gui.environment.path(u"ready"_s)},
                    gui.environment.path(u"ready"_s));
        QVERIFY(child.ready());
        QCOMPARE(copiesIn(recovery).size(), 1);
        child.killHard();
    }
    gui.prompts.answer(0);
    MainWindow& w = gui.start();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    const QString name = named ? QDir::toNativeSeparators(document) : u"bez nazwy"_s;
    QVERIFY2(asked.first().text.startsWith(u"Znaleziono kopię niezapisanych zmian: %1, "_s.arg(name)),
             qPrintable(asked.first().text));
    QVERIFY(asked.first().text.contains(QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
    QCOMPARE(asked.first().question.buttons, QStringList({u"Przywróć"_s, u"Odrzuć"_s}));
    QCOMPARE(asked.first().question.defaultButton, 0);
    QCOMPARE(asked.first().question.escapeButton, Prompts::NoButton);

    QCOMPARE(gui.document().text(u"object211"), (named ? u"StaryJan Kowalski"_s : u"Jan Kowalski"_s));
    QCOMPARE(gui.document().text(u"object232"), u"Upadł z rusztowania."_s);
    QVERIFY(gui.session().isModified());
    QCOMPARE(gui.session().filePath(), named ? document : QString());
    QCOMPARE(w.windowTitle(), named ? u"Terevin - wypadek.qbt"_s : u"Terevin"_s);
    // The old copy is gone; this run keeps its own.
    QTRY_COMPARE(copiesIn(recovery).size(), 1);
    if (named) {
        gui.fileCommands().save(); // to the original file, without a dialog
        Document saved;
        QVERIFY(DocumentFile::load(document, saved).ok());
        QCOMPARE(saved.text(u"object232"), u"Upadł z rusztowania."_s);
        QCOMPARE(copiesIn(recovery).size(), 0);
    }
}

namespace {

// A run of the editor that typed into the document and was killed: its copy is left behind.
bool leaveCopy(const test::GuiFixture& gui, const QString& document)
{
    Child child({u"--child-types"_s, gui.services.recoveryDir, document, gui.environment.path(u"ready"_s)},
                gui.environment.path(u"ready"_s));
    QFile::remove(gui.environment.path(u"ready"_s));
    return child.ready();
}

} // namespace

// A run is killed; the next one keeps its copy (Escape) and saves newer work into the file; a
// later start says that the file was saved after the copy, and "Odrzuć" is what Enter does.
void TestRecovery::copyOlderThanTheFileIsNotTheDefault()
{
    test::GuiFixture gui;
    const QString document = savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s);
    QVERIFY(leaveCopy(gui, document));
    {
        test::GuiFixture second;
        second.services.recoveryDir = gui.services.recoveryDir;
        second.prompts.answer(Prompts::NoButton);
        second.start();
        QCOMPARE(second.prompts.take().first().question.defaultButton, 0); // the file is as the copy found it
        QVERIFY(second.fileCommands().open(document));
        typeInto(second.field(u"object212"_s), u"Nowsze"_s);
        QTest::keyClick(second.field(u"object212"_s), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!second.session().isModified());
    }
    const QDateTime saved = QFileInfo(document).lastModified();
    gui.prompts.answer(1);
    gui.start();
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.endsWith(u" Plik zapisano później niż tę kopię (%1). Przywrócona kopia zastąpi nowszą "
                                         u"treść dopiero przy zapisie."_s.arg(saved.toString(u"dd.MM.yyyy HH:mm"_s))),
             qPrintable(asked.first().text));
    QCOMPARE(asked.first().question.defaultButton, 1);
    Document onDisk;
    QVERIFY(DocumentFile::load(document, onDisk).ok());
    QCOMPARE(onDisk.text(u"object212"), u"Nowsze"_s);
}

void TestRecovery::restoredCopyKeepsItsOwnLock_data()
{
    QTest::addColumn<int>("saveFirst"); // the answer to the prompt to save: "Tak" or "Nie"
    QTest::newRow("Tak") << 0;
    QTest::newRow("Nie") << 1;
}

// Killed, then started as a file manager starts it, on the same document: "Przywróć", and the
// prompt to save before the document of the command line opens. The lock on that file is this
// run's own since the restore: the document opens for writing without a question.
void TestRecovery::restoredCopyKeepsItsOwnLock()
{
    QFETCH(int, saveFirst);
    test::TestEnvironment env;
    const QString document = savedDocument(env.path(u"a.qbt"_s), u"Stary"_s);
    test::GuiFixture gui({document});
    gui.services.recoveryDir = env.path(u"kopie"_s);
    QVERIFY(leaveCopy(gui, document));
    gui.prompts.answer(0).answer(saveFirst); // no question about the lock is queued: none may come
    MainWindow& w = gui.start();
    QCOMPARE(gui.prompts.take().size(), 2);
    QVERIFY(!gui.session().isReadOnly());
    QCOMPARE(w.windowTitle(), u"Terevin - a.qbt"_s);
    QCOMPARE(gui.document().text(u"object211"), saveFirst == 0 ? u"StaryJan Kowalski"_s : u"Stary"_s);
    typeInto(gui.field(u"object212"_s), u"Dalej"_s);
    QTest::keyClick(gui.field(u"object212"_s), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(gui.prompts.take().size(), 0);
    Document onDisk;
    QVERIFY(DocumentFile::load(document, onDisk).ok());
    QCOMPARE(onDisk.text(u"object212"), u"Dalej"_s);
}

// On a full disk the lock of a left-behind copy cannot be written, so the copy cannot be offered:
// the user is told that it waits, rather than nothing.
void TestRecovery::copyThatCannotBeTakenOnAFullDiskWaits()
{
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    test::GuiFixture gui;
    gui.services.recoveryDir = disk.path(u"kopie"_s);
    const QString document = savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s);
    QVERIFY(leaveCopy(gui, document));
    QVERIFY(disk.fill());
    gui.prompts.acknowledge();
    gui.start();
    const auto told = gui.prompts.take();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().icon, Prompts::Icon::Warning);
    QVERIFY2(told.first().text.startsWith(u"Znaleziono kopię niezapisanych zmian: %1, "_s.arg(document)),
             qPrintable(told.first().text));
    QVERIFY2(
        told.first().text.contains(u", ale nie można jej teraz przywrócić: No space left on device. Kopia czeka w "_s),
        qPrintable(told.first().text));
    QCOMPARE(copiesIn(gui.services.recoveryDir).size(), 1);
}

// A cleaning tool deletes the lock beside the open document: the next save takes it again. When
// another instance (on another computer, through a shared folder) has taken it meanwhile, the
// save is refused with its message and the file stays that instance's.
void TestRecovery::deletedLockIsNoticedAtTheNextSave()
{
    test::GuiFixture gui;
    gui.start();
    gui.session().silenceAll(true);
    const QString document = savedDocument(gui.environment.path(u"wspólny.qbt"_s), u"Stary"_s);
    const QString lock = DocumentLock::lockPathFor(document);
    QVERIFY(gui.fileCommands().open(document));
    QVERIFY(QFile::remove(lock));
    typeInto(gui.field(u"object212"_s), u"Pierwsze"_s);
    QTest::keyClick(gui.field(u"object212"_s), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!gui.session().isModified());
    QVERIFY(QFile::exists(lock));

    QVERIFY(QFile::remove(lock));
    Child other({u"--child-holds-lock-beside"_s, document, gui.environment.path(u"ready"_s)},
                gui.environment.path(u"ready"_s));
    QVERIFY(other.ready());
    const QByteArray before = test::fileContents(document);
    typeInto(gui.field(u"object212"_s), u" drugie"_s);
    gui.prompts.acknowledge();
    QTest::keyClick(gui.field(u"object212"_s), Qt::Key_S, Qt::ControlModifier);
    const auto refused = gui.prompts.take();
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().text.startsWith(u"Plik wspólny.qbt jest otwarty na "_s), qPrintable(refused.first().text));
    QCOMPARE(test::fileContents(document), before);
    QVERIFY(gui.session().isModified());
    QVERIFY(gui.session().isReadOnly()); // the next "Zapisz" asks for another name
    gui.prompts.answer(1);               // "Nowy", the changes not saved: the other instance's lock stays
    gui.fileCommands().newDocument();
    QVERIFY(QFile::exists(lock));
}

void TestRecovery::discardedAndKeptCopies()
{
    test::TestEnvironment env;
    const QString recovery = env.path(u"recovery"_s);
    {
        Child child({u"--child-types"_s, recovery, u"-"_s, env.path(u"ready"_s)}, env.path(u"ready"_s));
        QVERIFY(child.ready());
    }
    // Escape keeps the copy for the next start.
    for (int start = 0; start < 2; ++start) {
        test::GuiFixture gui;
        gui.services.recoveryDir = recovery;
        gui.prompts.answer(Prompts::NoButton);
        gui.start();
        QCOMPARE(gui.prompts.take().size(), 1);
        QCOMPARE(gui.document().text(u"object211"), QString());
    }
    // "Odrzuć" deletes it: it is offered no more.
    {
        test::GuiFixture gui;
        gui.services.recoveryDir = recovery;
        gui.prompts.answer(1);
        gui.start();
        QCOMPARE(gui.prompts.take().size(), 1);
        QCOMPARE(copiesIn(recovery), QStringList());
    }
    test::GuiFixture gui;
    gui.services.recoveryDir = recovery;
    gui.start(); // no prompt queued: none may come
    QCOMPARE(gui.prompts.take().size(), 0);
}

// A run killed with nothing unsaved leaves only its lock, which the next start clears away.
void TestRecovery::aKilledRunWithNothingUnsavedLeavesNothing()
{
    test::GuiFixture gui;
    const QString recovery = gui.services.recoveryDir;
    {
        Child child({u"--child-idles"_s, recovery, u"-"_s, gui.environment.path(u"ready"_s)},
                    gui.environment.path(u"ready"_s));
        QVERIFY(child.ready());
    }
    QCOMPARE(QDir(recovery).entryList(QDir::Files).size(), 1); // the killed run's lock
    gui.start();
    QCOMPARE(gui.prompts.take().size(), 0);
    QCOMPARE(QDir(recovery).entryList(QDir::Files).size(), 1); // this run's own
}

void TestRecovery::aRunningInstancesCopyIsNeverOffered()
{
    test::GuiFixture gui;
    Child child({u"--child-types"_s, gui.services.recoveryDir, u"-"_s, gui.environment.path(u"ready"_s)},
                gui.environment.path(u"ready"_s));
    QVERIFY(child.ready());
    QCOMPARE(copiesIn(gui.services.recoveryDir).size(), 1);
    gui.start(); // no prompt queued: none may come
    QCOMPARE(gui.prompts.take().size(), 0);
}

// The copy exists while there are unsaved changes: it goes after a save, after New, and after
// "Nie" and a clean close; never beside the user's file.
void TestRecovery::copyFollowsTheUnsavedChanges()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.session().silenceAll(true);
    const QString recovery = gui.services.recoveryDir;
    const QString path = gui.environment.path(u"docs/wypadek.qbt"_s);
    QDir().mkpath(gui.environment.path(u"docs"_s));
    const auto typeAndLeave = [&] {
        typeInto(gui.field(u"object211"_s), u"x"_s);
        gui.field(u"object212"_s)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    typeAndLeave();
    QTRY_COMPARE(copiesIn(recovery).size(), 1);
    gui.prompts.chooseFile(path);
    gui.fileCommands().save();
    QCOMPARE(copiesIn(recovery).size(), 0);
    QCOMPARE(QDir(gui.environment.path(u"docs"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList({u".wypadek.qbt.lock"_s, u"wypadek.qbt"_s}));

    typeAndLeave();
    QTRY_COMPARE(copiesIn(recovery).size(), 1);
    gui.prompts.answer(1); // "Nie"
    gui.fileCommands().newDocument();
    QCOMPARE(copiesIn(recovery).size(), 0);

    typeAndLeave();
    QTRY_COMPARE(copiesIn(recovery).size(), 1);
    gui.prompts.answer(1);
    QVERIFY(w.close());
    QCOMPARE(copiesIn(recovery).size(), 0);
}

void TestRecovery::copyWithinTheIntervalOfAChange()
{
    test::GuiFixture gui;
    gui.start();
    gui.session().keepRecoveryCopies(gui.services.recoveryDir, 200);
    gui.document().setText(u"object232", u"bez opuszczania pola"_s);
    QVERIFY(gui.session().isModified());
    QCOMPARE(copiesIn(gui.services.recoveryDir).size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(gui.services.recoveryDir).size(), 1, 5000);
    Document copy;
    QVERIFY(
        DocumentFile::load(QDir(gui.services.recoveryDir).filePath(copiesIn(gui.services.recoveryDir).first()), copy)
            .ok());
    QCOMPARE(copy.text(u"object232"), u"bez opuszczania pola"_s);
}

// Leaving a memo of 10^5 lines after an edit takes the values in a moment; they are written on
// a thread of their own, which tells the window once the copy, holding the edit, is on the disk.
void TestRecovery::longMemoIsCopiedOffTheWindowsThread()
{
    test::GuiFixture gui;
    gui.start();
    gui.session().silenceAll(true);
    QString text;
    for (int line = 1; line <= 100'000; ++line)
        text += u"Wiersz %1 okoliczności wypadku\n"_s.arg(line);
    gui.document().setText(u"object232", text);
    QSignalSpy written(&gui.session(), &Session::recoveryCopyWritten);
    typeInto(gui.field(u"object232"_s), u"!"_s);
    gui.field(u"object200"_s)->setFocus(Qt::TabFocusReason);
    QCOMPARE(written.count(), 0);
    QVERIFY(written.wait(30000));
    const QStringList copies = copiesIn(gui.services.recoveryDir);
    QCOMPARE(copies.size(), 1);
    Document copy;
    QVERIFY(DocumentFile::load(QDir(gui.services.recoveryDir).filePath(copies.first()), copy).ok());
    // The file keeps no line break at the very end of a memo.
    const QString edited = u"Wiersz 1 okoliczności wypadku!\n"_s + text.mid(text.indexOf(u'\n') + 1);
    QCOMPARE(copy.text(u"object232"), edited.chopped(1));
}

void TestRecovery::copyThatCannotBeWrittenIsReportedOnce()
{
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    QVERIFY(disk.fill());
    test::GuiFixture gui;
    gui.services.recoveryDir = disk.path(u"recovery"_s);
    gui.start();
    gui.session().silenceAll(true);
    gui.prompts.acknowledge();
    for (const QString& text : {u"a"_s, u"b"_s}) {
        typeInto(gui.field(u"object211"_s), text);
        gui.field(u"object212"_s)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().text.startsWith(u"Nie można zapisać kopii niezapisanych zmian w "_s),
             qPrintable(asked.first().text));
    QVERIFY(gui.session().isModified()); // typing goes on
}

// A cleaning tool took the folder of the copies away while the program ran: the next copy makes
// it again, without a word.
void TestRecovery::removedRecoveryFolderIsMadeAgain()
{
    test::GuiFixture gui;
    gui.services.recoveryDir = gui.environment.path(u"dane/Terevin/recovery"_s);
    gui.start();
    gui.session().silenceAll(true);
    QSignalSpy written(&gui.session(), &Session::recoveryCopyWritten);
    for (const QString& text : {u"a"_s, u"b"_s}) {
        QDir(gui.environment.path(u"dane"_s)).removeRecursively();
        typeInto(gui.field(u"object211"_s), text);
        gui.field(u"object212"_s)->setFocus(Qt::TabFocusReason);
        QVERIFY(written.wait(10000)); // written on a thread of its own
        QCOMPARE(copiesIn(gui.services.recoveryDir).size(), 1);
    }
    QCOMPARE(gui.prompts.take().size(), 0);
}

// Another instance holds the lock: the question; read-only, "Zapisz" asks for another name and
// the file the other instance has open is not written.
void TestRecovery::lockedDocumentOpensForReadingOnly()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.session().silenceAll(true);
    const QString path = savedDocument(gui.environment.path(u"wspólny.qbt"_s), u"Cudzy"_s);
    const QByteArray before = test::fileContents(path);
    Child other({u"--child-holds-lock"_s, path, gui.environment.path(u"ready"_s)}, gui.environment.path(u"ready"_s));
    QVERIFY(other.ready());

    gui.prompts.answer(0);
    QVERIFY(gui.fileCommands().open(path));
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, u"Plik wspólny.qbt jest otwarty na %1 przez %2. Otworzyć tylko do odczytu?"_s.arg(
                                     QSysInfo::machineHostName(), QFileInfo(DocumentLock::lockPathFor(path)).owner()));
    QCOMPARE(asked.first().question.buttons, QStringList({u"Tylko do odczytu"_s, u"Anuluj"_s}));
    QCOMPARE(w.windowTitle(), u"Terevin - wspólny.qbt (tylko do odczytu)"_s);
    QCOMPARE(gui.document().text(u"object211"), u"Cudzy"_s);

    typeInto(gui.field(u"object211"_s), u" i mój"_s);
    gui.prompts.chooseFile(path).acknowledge(); // the same file: refused
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    const auto refused = gui.prompts.take();
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused.first().kind, test::ScriptedPrompts::Kind::Save);
    QVERIFY(refused.last().text.startsWith(u"Plik wspólny.qbt jest otwarty na "_s));
    QCOMPARE(test::fileContents(path), before);

    const QString mine = gui.environment.path(u"mój.qbt"_s);
    gui.prompts.chooseFile(mine);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.windowTitle(), u"Terevin - mój.qbt"_s);
    QVERIFY(!gui.session().isReadOnly());
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(mine)));
    QCOMPARE(test::fileContents(path), before);
}

void TestRecovery::cancelLeavesTheDocumentAsItWas()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.session().silenceAll(true);
    const QString first = savedDocument(gui.environment.path(u"pierwszy.qbt"_s), u"Pierwszy"_s);
    const QString locked = savedDocument(gui.environment.path(u"zajęty.qbt"_s), u"Zajęty"_s);
    QVERIFY(gui.fileCommands().open(first));
    Child other({u"--child-holds-lock"_s, locked, gui.environment.path(u"ready"_s)}, gui.environment.path(u"ready"_s));
    QVERIFY(other.ready());
    gui.prompts.answer(1); // "Anuluj"
    QVERIFY(!gui.fileCommands().open(locked));
    QCOMPARE(gui.document().text(u"object211"), u"Pierwszy"_s);
    QCOMPARE(w.windowTitle(), u"Terevin - pierwszy.qbt"_s);
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(first))); // still held here
}

void TestRecovery::staleLockOfAKilledRunIsTakenOver()
{
    test::GuiFixture gui;
    const QString path = savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s);
    {
        Child holder({u"--child-holds-lock"_s, path, gui.environment.path(u"ready"_s)},
                     gui.environment.path(u"ready"_s));
        QVERIFY(holder.ready());
        DocumentLock meanwhile;
        QCOMPARE(meanwhile.take(path), DocumentLock::Outcome::HeldElsewhere);
        holder.killHard();
    }
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(path))); // left behind by the killed run
    MainWindow& w = gui.start();
    QVERIFY(gui.fileCommands().open(path)); // no question queued: none may come
    QCOMPARE(w.windowTitle(), u"Terevin - wypadek.qbt"_s);
    DocumentLock other;
    QCOMPARE(other.take(path), DocumentLock::Outcome::HeldElsewhere); // held by the window now
}

void TestRecovery::anotherNameOfAnOpenDocument_data()
{
    QTest::addColumn<QString>("alias");
    QTest::newRow("a symbolic link") << u"symlink"_s;
    QTest::newRow("a hard link") << u"link"_s;
    QTest::newRow("a bind mount") << u"bind"_s;
}

// One editor has the document open; a second one, opening it by another name of the same file,
// is asked whether to open it for reading only, as it is for the same name.
void TestRecovery::anotherNameOfAnOpenDocument()
{
    QFETCH(QString, alias);
    test::GuiFixture gui;
    const QString folder = gui.environment.path(u"wypadki"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = savedDocument(folder + u"/a.qbt"_s, u"Pierwszy"_s);
    QString other;
    QString unmount;
    if (alias == u"symlink") {
        other = gui.environment.path(u"skrót.qbt"_s);
        QVERIFY(QFile::link(path, other));
    } else if (alias == u"link") {
        other = folder + u"/b.qbt"_s;
        QCOMPARE(QProcess::execute(u"ln"_s, {path, other}), 0);
    } else {
        unmount = gui.environment.path(u"zamontowany"_s);
        QVERIFY(QDir().mkpath(unmount));
        QProcess mount;
        mount.start(u"mount"_s, {u"--bind"_s, folder, unmount});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("this system lets the test make no bind mount (it needs root and the right to mount)");
        other = unmount + u"/a.qbt"_s;
    }
    const auto unmountAtEnd = qScopeGuard([&] {
        if (!unmount.isEmpty())
            QProcess::execute(u"umount"_s, {unmount});
    });

    Child first(
        {u"--child-idles"_s, gui.environment.path(u"kopie-pierwszego"_s), path, gui.environment.path(u"ready"_s)},
        gui.environment.path(u"ready"_s));
    QVERIFY(first.ready());
    gui.start();
    gui.session().silenceAll(true);
    gui.prompts.answer(1); // "Anuluj"
    QVERIFY(!gui.fileCommands().open(other));
    const auto asked = gui.prompts.take();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().question.text.endsWith(u"Otworzyć tylko do odczytu?"_s),
             qPrintable(asked.first().question.text));
    QCOMPARE(gui.session().filePath(), QString());
}

void TestRecovery::lockMovesWithSaveAsAndGoesWithNewAndClose()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString a = savedDocument(gui.environment.path(u"a.qbt"_s), u"A"_s);
    const QString b = gui.environment.path(u"b.qbt"_s);
    QVERIFY(gui.fileCommands().open(a));
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(a)));
    gui.prompts.chooseFile(b);
    gui.fileCommands().saveAs();
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(a)));
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(b)));
    gui.fileCommands().newDocument();
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(b)));
    QVERIFY(gui.fileCommands().open(a));
    QVERIFY(w.close());
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(a)));
}

// The event loop ended without the window being closed (the program was told to quit): the
// session's files are let go as deleting the window would (no lock stays behind, neither the
// document's nor the run's), a copy of unsaved changes stays for the next start, and the window
// stays until the process ends.
void TestRecovery::lockGoesWhenTheProgramEndsWithoutClosing()
{
    test::GuiFixture gui;
    const QString path = savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s);
    const QString recovery = gui.services.recoveryDir;
    auto editor = std::make_unique<Editor>(gui.services);
    editor->window().show();
    QVERIFY(editor->commands().files().open(path));
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(path)));
    editor->session().document().setText(u"object232", u"nie zapisane"_s);
    editor->session().keepRecoveryCopy();
    QTRY_COMPARE(copiesIn(recovery).size(), 1);
    QVERIFY(!QDir(recovery).entryList({u"*.lock"_s}, QDir::Files).isEmpty());

    const QPointer<MainWindow> kept = &editor->window();
    Editor::keepUntilExit(std::move(editor));
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(path)));
    QCOMPARE(QDir(recovery).entryList({u"*.lock"_s}, QDir::Files), QStringList());
    QCOMPARE(copiesIn(recovery).size(), 1);
    QCOMPARE(RecoveryCopy::leftBehind(recovery).size(), 1); // offered at the next start
    QVERIFY(kept);
    kept->hide();
}

// A folder where no lock can be written (here the lock's name is taken by a folder): the
// document opens all the same, without a lock.
void TestRecovery::noLockWhereNoneCanBeWritten()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    const QString path = savedDocument(gui.environment.path(u"wypadek.qbt"_s), u"Stary"_s);
    QVERIFY(QDir().mkpath(DocumentLock::lockPathFor(path)));
    QVERIFY(gui.fileCommands().open(path));
    QCOMPARE(gui.document().text(u"object211"), u"Stary"_s);
    QCOMPARE(w.windowTitle(), u"Terevin - wypadek.qbt"_s);
}

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--child-types") == 0 || qstrcmp(argv[1], "--child-idles") == 0))
        return childTypes(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child-holds-lock") == 0)
        return childHoldsLock(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child-holds-lock-beside") == 0)
        return childHoldsLockBeside(argc, argv);
    terevin::test::TestEnvironment environment;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Terevin"));
    TestRecovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_recovery.moc"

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
#include "support/fullfilesystem.h"
#include "support/guifixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Answers every box with its escape button: the children never wait for a user.
class NoUserPrompts : public Prompts {
public:
    int ask(const Question& q) override { return q.escapeButton; }
    void tell(Icon, const QString&, const QString&) override {}
    QString openFileName(const FileDialog&) override { return {}; }
    QString saveFileName(const FileDialog&) override { return {}; }
    QString folderName(const FileDialog&) override { return {}; }
    bool printPreview(const PrintPreview&) override { return false; }
    PrintChoice printDialog(const PrintDialog&) override { return {}; }
    void runWhileBusy(const QString&, const std::function<void()>& job) override { job(); }
};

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
    NoUserPrompts prompts;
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
        QApplication::processEvents();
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
    void discardedAndKeptCopies();
    void aRunningInstancesCopyIsNeverOffered();
    void aKilledRunWithNothingUnsavedLeavesNothing();
    void copyFollowsTheUnsavedChanges();
    void copyWithinTheIntervalOfAChange();
    void copyThatCannotBeWrittenIsReportedOnce();
    void lockedDocumentOpensForReadingOnly();
    void cancelLeavesTheDocumentAsItWas();
    void staleLockOfAKilledRunIsTakenOver();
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
    const QString name = named ? u"wypadek.qbt"_s : u"bez nazwy"_s;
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
    QCOMPARE(copiesIn(recovery).size(), 1);
    if (named) {
        gui.fileCommands().save(); // to the original file, without a dialog
        Document saved;
        QVERIFY(DocumentFile::load(document, saved).ok());
        QCOMPARE(saved.text(u"object232"), u"Upadł z rusztowania."_s);
        QCOMPARE(copiesIn(recovery).size(), 0);
    }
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
    QCOMPARE(copiesIn(recovery).size(), 1);
    gui.prompts.chooseFile(path);
    gui.fileCommands().save();
    QCOMPARE(copiesIn(recovery).size(), 0);
    QCOMPARE(QDir(gui.environment.path(u"docs"_s)).entryList(QDir::Files | QDir::Hidden),
             QStringList({u".wypadek.qbt.lock"_s, u"wypadek.qbt"_s}));

    typeAndLeave();
    QCOMPARE(copiesIn(recovery).size(), 1);
    gui.prompts.answer(1); // "Nie"
    gui.fileCommands().newDocument();
    QCOMPARE(copiesIn(recovery).size(), 0);

    typeAndLeave();
    QCOMPARE(copiesIn(recovery).size(), 1);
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

// Another instance holds the lock: the question; read-only, "Zapisz" asks for another name and
// the file the other instance has open is not written.
void TestRecovery::lockedDocumentOpensForReadingOnly()
{
    test::GuiFixture gui;
    MainWindow& w = gui.start();
    gui.session().silenceAll(true);
    const QString path = savedDocument(gui.environment.path(u"wspólny.qbt"_s), u"Cudzy"_s);
    const QByteArray before = test::fileContents(path);
    DocumentLock other; // another instance, as far as the window can tell
    QCOMPARE(other.take(path), DocumentLock::Outcome::Taken);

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
    DocumentLock other;
    QCOMPARE(other.take(locked), DocumentLock::Outcome::Taken);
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
    QCOMPARE(copiesIn(recovery).size(), 1);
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
    terevin::test::TestEnvironment environment;
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Terevin"));
    TestRecovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_recovery.moc"

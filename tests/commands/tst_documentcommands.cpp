// The file commands without a window: the prompt to save, opening and saving with the lock that
// follows the file, a file open elsewhere, a failed opening, and the restoring of recovery copies,
// each answered by the scripted prompts.
#include "commands/commands.h"
#include "commands/filecommands.h"
#include "document/documentfile.h"
#include "session/documentlock.h"
#include "session/recoverycopy.h"
#include "session/session.h"
#include "support/workbench.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;
using test::Workbench;

namespace {

QString savedDocument(const QString& path, const QString& owner)
{
    Document document;
    document.setText(u"object211", owner);
    if (!DocumentFile::save(path, document).ok())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestDocumentCommands : public QObject {
    Q_OBJECT
private slots:
    void promptToSave_data();
    void promptToSave();
    void openAndSaveMoveTheLock();
    void fileOpenElsewhere_data();
    void fileOpenElsewhere();
    void failedOpeningLeavesNoFileName();
    void recoveryCopies_data();
    void recoveryCopies();
};

void TestDocumentCommands::promptToSave_data()
{
    QTest::addColumn<QList<int>>("answers"); // the question's button, then the save dialog (1: a file)
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Tak, saved") << QList<int>{0, 1} << true << true;
    QTest::newRow("Tak, save dialog cancelled") << QList<int>{0, 0} << false << false;
    QTest::newRow("Nie") << QList<int>{1} << true << false;
    QTest::newRow("Anuluj") << QList<int>{2} << false << false;
}

// "Nowy" on unsaved changes: "Tak" saves first, and a save that does not happen stops New.
void TestDocumentCommands::promptToSave()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    Workbench w;
    const QString path = w.env.path(u"nowy.qbt"_s);
    w.document().setText(u"object211", u"Jan Kowalski"_s);
    QVERIFY(w.session.isModified()); // a field with a change event
    w.prompts.answer(answers.at(0));
    if (answers.size() > 1)
        w.prompts.chooseFile(answers.at(1) ? path : QString());
    w.files().newDocument();

    const auto asked = w.prompts.take();
    QCOMPARE(asked.first().kind, Kind::Question);
    const Prompts::Question& q = asked.first().question;
    QCOMPARE(q.title, u"Terevin"_s);
    QCOMPARE(q.text, u"Czy chcesz zapisać zmiany w pliku ?"_s);
    QCOMPARE(q.buttons, (QStringList{u"Tak"_s, u"Nie"_s, u"Anuluj"_s}));
    QCOMPARE(q.defaultButton, 0);
    QCOMPARE(q.escapeButton, 2);
    QCOMPARE(QFile::exists(path), saved);
    QCOMPARE(w.document().text(u"object211"), goesOn ? QString() : u"Jan Kowalski"_s);
    QCOMPARE(w.session.isModified(), !goesOn);
}

// The file open here is locked; "Zapisz jako..." moves the lock to the new file.
void TestDocumentCommands::openAndSaveMoveTheLock()
{
    Workbench w;
    const QString first = savedDocument(w.env.path(u"a.qbt"_s), u"Anna"_s);
    const QString second = w.env.path(u"b.qbt"_s);
    QSignalSpy replaced(&w.session, &Session::documentReplaced);
    QSignalSpy saves(&w.session, &Session::saved);
    QVERIFY(w.files().open(first));
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(w.document().text(u"object211"), u"Anna"_s);
    QCOMPARE(w.session.filePath(), first);
    QVERIFY(!w.session.isModified());
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(first)));

    w.document().setText(u"object211", u"Beata"_s);
    w.prompts.chooseFile(second);
    w.files().saveAs();
    QCOMPARE(saves.size(), 1);
    QCOMPARE(w.session.filePath(), second);
    QVERIFY(!w.session.isModified());
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(first)));
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(second)));
    Document read;
    QVERIFY(DocumentFile::load(second, read).ok());
    QCOMPARE(read.text(u"object211"), u"Beata"_s);
    QCOMPARE(w.prompts.take().first().dialog.proposedName, first);
}

void TestDocumentCommands::fileOpenElsewhere_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Tylko do odczytu") << 0;
    QTest::newRow("Anuluj") << 1;
}

// A file that another instance holds is offered for reading only; "Zapisz" then never writes
// over it but asks for another name. "Anuluj" leaves the documentation as it was.
void TestDocumentCommands::fileOpenElsewhere()
{
    QFETCH(int, answer);
    Workbench w;
    const QString path = savedDocument(w.env.path(u"wspolny.qbt"_s), u"Anna"_s);
    DocumentLock elsewhere;
    QCOMPARE(elsewhere.take(path), DocumentLock::Outcome::Taken);
    w.document().setText(u"object212", u"przed"_s);
    w.session.markClean();
    w.prompts.answer(answer);
    QCOMPARE(w.files().open(path), answer == 0);
    const auto asked = w.prompts.take();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().question.text.startsWith(u"Plik wspolny.qbt jest otwarty na "_s),
             qPrintable(asked.first().question.text));
    QVERIFY(asked.first().question.text.endsWith(u". Otworzyć tylko do odczytu?"_s));
    QCOMPARE(asked.first().question.buttons, (QStringList{u"Tylko do odczytu"_s, u"Anuluj"_s}));
    if (answer == 1) {
        QCOMPARE(w.document().text(u"object212"), u"przed"_s);
        QCOMPARE(w.session.filePath(), QString());
        return;
    }
    QVERIFY(w.session.isReadOnly());
    QCOMPARE(w.document().text(u"object211"), u"Anna"_s);
    const QByteArray before = test::fileContents(path);
    w.document().setText(u"object211", u"Beata"_s);
    w.prompts.chooseFile(QString());
    QVERIFY(!w.files().save());
    QCOMPARE(w.prompts.take().first().kind, Kind::Save);
    QCOMPARE(test::fileContents(path), before);
}

// After an opening that failed the file is not the document's: "Zapisz" asks where to save.
void TestDocumentCommands::failedOpeningLeavesNoFileName()
{
    Workbench w;
    const QString missing = w.env.path(u"nie-ma.qbt"_s);
    w.prompts.acknowledge();
    QVERIFY(!w.files().open(missing));
    const auto asked = w.prompts.take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, Kind::Message);
    QCOMPARE(asked.first().text, u"Błąd otwarcia pliku!"_s);
    QCOMPARE(w.session.filePath(), QString());
    QVERIFY(!QFile::exists(DocumentLock::lockPathFor(missing)));
}

void TestDocumentCommands::recoveryCopies_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Przywróć") << 0;
    QTest::newRow("Odrzuć") << 1;
    QTest::newRow("closed") << int(Prompts::NoButton);
}

// A copy that a run which did not end left: "Przywróć" makes it the documentation, unsaved, to
// be saved to its file, and this run's copy from then on; "Odrzuć" deletes it; a box closed
// keeps it for the next start.
void TestDocumentCommands::recoveryCopies()
{
    QFETCH(int, answer);
    Workbench w;
    const QString directory = w.env.path(u"kopie"_s);
    const QString original = savedDocument(w.env.path(u"wypadek.qbt"_s), u"Anna"_s);
    {
        Document unsaved;
        unsaved.setText(u"object211", u"Anna Nowak"_s);
        RecoveryCopy earlierRun(directory);
        QVERIFY(earlierRun.write(unsaved.snapshot(), original).ok());
    } // the run ends without its ending: the copy stays, its lock goes
    w.session.keepRecoveryCopies(directory);
    w.prompts.answer(answer);
    QCOMPARE(w.files().offerRecoveryCopies(directory), answer == 0);

    const Prompts::Question q = w.prompts.take().first().question;
    QVERIFY2(q.text.startsWith(u"Znaleziono kopię niezapisanych zmian: %1, "_s.arg(QDir::toNativeSeparators(original))),
             qPrintable(q.text));
    QCOMPARE(q.buttons, (QStringList{u"Przywróć"_s, u"Odrzuć"_s}));
    QCOMPARE(q.escapeButton, Prompts::NoButton);
    const QList<LeftBehindCopy> left = RecoveryCopy::leftBehind(directory);
    QCOMPARE(left.size(), answer == Prompts::NoButton ? 1 : 0);
    if (answer != 0)
        return;
    QCOMPARE(w.document().text(u"object211"), u"Anna Nowak"_s);
    QVERIFY(w.session.isModified());
    QCOMPARE(w.session.filePath(), original);
    QVERIFY(QFile::exists(DocumentLock::lockPathFor(original)));
    // This run keeps the restored changes in a copy of its own, which a save lets go.
    QTRY_COMPARE(QDir(directory).entryList({u"*.qbt"_s}, QDir::Files).size(), 1);
    QVERIFY(w.files().save());
    QCOMPARE(QDir(directory).entryList({u"*.qbt"_s}, QDir::Files).size(), 0);
}

TEREVIN_TEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"

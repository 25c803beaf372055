// No output of a form replaces the open document, nor a document file that another instance
// holds, whatever name the output is given: "Utwórz HTML", "Utwórz PDF" and a print to a file in
// the window, and --export and --pdf on the command line, all refuse it with one message.
#include "session/documentlock.h"
#include "support/guifixture.h"
#include "support/printing.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace terevin;
using Kind = test::ScriptedPrompts::Kind;

namespace {

const QString Refusal = u"plik wyjściowy jest plikiem dokumentacji"_s;

enum class Output { Html, Pdf, PrintToFile };

// The open document's folder seen a second time through a bind mount, for as long as the object
// lives; nothing when this machine does not let the test mount.
class BindMount {
public:
    BindMount(const QString& source, const QString& target)
        : m_target(target)
    {
        QDir().mkpath(target);
        m_mounted = test::runProcess(u"mount"_s, {u"--bind"_s, source, target}, 10000).exitCode == 0;
    }
    ~BindMount()
    {
        if (m_mounted)
            test::runProcess(u"umount"_s, {m_target}, 10000);
    }
    bool isMounted() const { return m_mounted; }

private:
    QString m_target;
    bool m_mounted = false;
};

test::ProcessRun runTerevin(const QStringList& arguments)
{
    return test::runProcess(QString::fromUtf8(TEREVIN_EXECUTABLE), arguments);
}

} // namespace

class TestFormOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::allowPrintEngineAsRoot(); }
    void neverOverTheDocument_data();
    void neverOverTheDocument();
};

void TestFormOutput::neverOverTheDocument_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("alias"); // how the output names a document
    const std::pair<const char*, Output> outputs[] = {
        {"HTML", Output::Html}, {"PDF", Output::Pdf}, {"print to file", Output::PrintToFile}};
    const char* aliases[] = {"same path", "other spelling", "symbolic link",
                             "hard link", "bind mount",     "locked document"};
    for (const auto& [name, output] : outputs) {
        for (const char* alias : aliases)
            QTest::addRow("%s, %s", name, alias) << int(output) << QString::fromLatin1(alias);
    }
}

void TestFormOutput::neverOverTheDocument()
{
    QFETCH(int, output);
    QFETCH(QString, alias);
    test::GuiFixture gui;
    QVERIFY(QFile::link(test::builtDataDir() + u"/terevin-render"_s, gui.environment.path(u"bin/terevin-render"_s)));
    const QString folder = gui.environment.path(u"akta"_s);
    QVERIFY(QDir().mkpath(folder + u"/inne"_s));
    const QString document = folder + u"/wypadek.qbt"_s;
    QVERIFY(QFile::copy(test::testData(u"sample-full.qbt"_s), document));
    const QString other = folder + u"/drugi.qbt"_s;
    QVERIFY(QFile::copy(test::testData(u"sample-full.qbt"_s), other));

    QString target;
    std::optional<BindMount> mount;
    DocumentLock otherInstance; // the lock another instance would hold
    if (alias == u"same path") {
        target = document;
    } else if (alias == u"other spelling") {
        target = folder + u"/inne/../wypadek.qbt"_s;
    } else if (alias == u"symbolic link") {
        target = folder + u"/odnosnik.qbt"_s;
        QVERIFY(QFile::link(document, target));
    } else if (alias == u"hard link") {
        target = folder + u"/twardy.qbt"_s;
        QCOMPARE(test::runProcess(u"ln"_s, {document, target}).exitCode, 0);
    } else if (alias == u"bind mount") {
        mount.emplace(folder, gui.environment.path(u"zamontowane"_s));
        if (!mount->isMounted())
            QSKIP("this machine does not let the test bind-mount a folder (it needs root)");
        target = gui.environment.path(u"zamontowane/wypadek.qbt"_s);
    } else {
        target = other;
        QCOMPARE(otherInstance.take(other), DocumentLock::Outcome::Taken);
    }
    const QByteArray documentBytes = test::fileContents(document);
    const QByteArray otherBytes = test::fileContents(other);

    // The window, with the document open.
    gui.start();
    gui.silenceMessages();
    QVERIFY(gui.fileCommands().open(document));
    gui.setActiveTab(Tab::Card);
    switch (Output(output)) {
    case Output::Html:
        gui.prompts.chooseFile(target).acknowledge();
        gui.toolButton(8)->click();
        break;
    case Output::Pdf:
        gui.prompts.chooseFile(target).acknowledge();
        gui.find<QToolButton>(u"ToolButtonPdf"_s)->click();
        break;
    case Output::PrintToFile: {
        PrintSettings toFile;
        toFile.outputFile = target;
        gui.prompts.answerPreview(true).choosePrinting(toFile).acknowledge();
        gui.find<QToolButton>(u"ToolButtonPrint"_s)->click();
        break;
    }
    }
    const auto asked = gui.prompts.take();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.last().kind, Kind::Message);
    QCOMPARE(asked.last().title, u"Błąd!"_s);
    QVERIFY2(asked.last().text.startsWith(u"Plik wyjściowy jest plikiem dokumentacji"_s),
             qPrintable(asked.last().text));
    QCOMPARE(test::fileContents(document), documentBytes);
    QCOMPARE(test::fileContents(other), otherBytes);
    QVERIFY(!gui.session().isModified());
    QVERIFY(!gui.memo1()->toPlainText().contains(u"Prawidłowo zimportowano"_s));

    // The command line, with the document as its input: nothing printed, nothing written.
    if (Output(output) == Output::PrintToFile)
        return;
    gui.session().documentLock().release(); // the window's own lock is no other instance's
    const QString option = Output(output) == Output::Html ? u"--export"_s : u"--pdf"_s;
    const test::ProcessRun run = runTerevin({option, u"karta"_s, document, target});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(Refusal), qPrintable(run.err));
    QCOMPARE(test::fileContents(document), documentBytes);
    QCOMPARE(test::fileContents(other), otherBytes);
}

TEREVIN_GUI_TEST_MAIN(TestFormOutput)
#include "tst_formoutput.moc"

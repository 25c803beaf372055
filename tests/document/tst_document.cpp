// A field whose text lives in a source while it is edited: every reader gets the source's text,
// each edit is one change, and a write of the program replaces what the source held.
#include "document/document.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void readersTakeTheSourcesText();
    void writesReplaceTheSourcesText();
    void removedSourceLeavesItsText();
    void memoKeptAsUtf8UntilRead_data();
    void memoKeptAsUtf8UntilRead();
    void typingReplacesTheKeptBytes();
    void editorTextReadOnlyOnItsThread();

private:
    const FieldName memo = FieldName(u"object232");
};

void TestDocument::readersTakeTheSourcesText()
{
    Document doc;
    QString typed;
    int reads = 0;
    doc.setTextSource(memo.index(), [&] {
        ++reads;
        return PiecedText(typed);
    });
    QSignalSpy changes(&doc, &Document::fieldChanged);
    typed = u"A\r\nB\n"_s;
    doc.sourceTextChanged(memo.index());
    typed += u'C';
    doc.sourceTextChanged(memo.index());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(reads, 0); // nothing read the field yet
    QVERIFY(doc.isSourceTextPending(memo.index()));
    QVERIFY(doc.sourceHoldsValue(memo.index()));

    QCOMPARE(doc.text(memo), u"A\nB\nC"_s);
    QCOMPARE(doc.lines(memo.index()), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(reads, 1); // taken once, until the next edit
    QVERIFY(!doc.isSourceTextPending(memo.index()));
    QVERIFY(doc.sourceHoldsValue(memo.index()));

    // A field without a source is not changed by a source.
    const FieldName edit(u"object211");
    doc.sourceTextChanged(edit.index());
    QCOMPARE(changes.count(), 2);
}

void TestDocument::writesReplaceTheSourcesText()
{
    Document doc;
    QString typed;
    doc.setTextSource(memo.index(), [&] { return PiecedText(typed); });
    QSignalSpy changes(&doc, &Document::fieldChanged);
    typed = u"wpisane"_s;
    doc.sourceTextChanged(memo.index());
    doc.setText(memo, u"wpisane"_s); // what the source holds already: no change
    QCOMPARE(changes.count(), 1);
    QVERIFY(doc.sourceHoldsValue(memo.index()));

    doc.setText(memo, u"z programu"_s);
    QCOMPARE(changes.count(), 2);
    QVERIFY(!doc.sourceHoldsValue(memo.index())); // the source has yet to show it
    QCOMPARE(doc.text(memo), u"z programu"_s);

    // The same write again after an edit: the edit is taken first, so the write is a change.
    typed = u"inne"_s;
    doc.sourceTextChanged(memo.index());
    doc.setText(memo, u"z programu"_s);
    QCOMPARE(changes.count(), 4);
    QVERIFY(!doc.sourceHoldsValue(memo.index()));
    QCOMPARE(doc.text(memo), u"z programu"_s);
}

void TestDocument::removedSourceLeavesItsText()
{
    Document doc;
    QString typed;
    doc.setTextSource(memo.index(), [&] { return PiecedText(typed); });
    typed = u"ostatnie"_s;
    doc.sourceTextChanged(memo.index());
    doc.removeTextSource(memo.index());
    typed = u"po odłączeniu"_s;
    doc.sourceTextChanged(memo.index());
    QCOMPARE(doc.text(memo), u"ostatnie"_s);
    QVERIFY(!doc.sourceHoldsValue(memo.index()));
}

// Bytes as a file gives them: kept while nobody reads the memo as text, then decoded as the
// file's lines are; bytes that are not valid UTF-8, or hold a CR, are decoded at once.
void TestDocument::memoKeptAsUtf8UntilRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("letters") << QByteArray("Zażółć\n\ngęślą\n") << u"Zażółć\n\ngęślą\n"_s << true;
    QTest::newRow("a mark of order stays") << QByteArray("\xEF\xBB\xBF"
                                                         "a")
                                           << u"\uFEFFa"_s << true;
    QTest::newRow("a broken letter") << QByteArray("a\xC5\nb") << u"a\uFFFD\nb"_s << false;
    QTest::newRow("a CR") << QByteArray("a\r\nb") << u"a\nb"_s << false;
    QTest::newRow("nothing") << QByteArray("") << QString() << false;
}

void TestDocument::memoKeptAsUtf8UntilRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, kept);
    Document doc;
    QSignalSpy changes(&doc, &Document::fieldChanged);
    doc.setUtf8Text(memo.index(), bytes);
    QCOMPARE(changes.count(), text.isEmpty() ? 0 : 1);
    QCOMPARE(doc.heldUtf8(memo.index()).isNull(), !kept);
    doc.setText(memo, text); // the same text, however it is held: no change
    QCOMPARE(changes.count(), text.isEmpty() ? 0 : 1);
    doc.setUtf8Text(memo.index(), bytes);
    QCOMPARE(changes.count(), text.isEmpty() ? 0 : 1);
    QCOMPARE(doc.text(memo), text);
    // Read as text: decoded once, and the bytes kept for the writer while the text is theirs.
    QCOMPARE(doc.heldUtf8(memo.index()).isNull(), !kept);
    doc.setText(memo, text + u'!');
    QVERIFY(doc.heldUtf8(memo.index()).isNull());
}

// An edit in the memo's editor goes before the bytes read from the file.
void TestDocument::typingReplacesTheKeptBytes()
{
    Document doc;
    QString typed = u"z pliku"_s;
    doc.setTextSource(memo.index(), [&] { return PiecedText(typed); });
    doc.setUtf8Text(memo.index(), "z pliku");
    QVERIFY(!doc.heldUtf8(memo.index()).isNull());
    typed += u'!';
    doc.sourceTextChanged(memo.index());
    QVERIFY(doc.heldUtf8(memo.index()).isNull());
    QCOMPARE(doc.text(memo), u"z pliku!"_s);
}

// A memo's editor is a widget: its text is taken on the Document's thread, and a read from
// another thread ends the program loudly instead of racing the editor. Taken before, the texts
// may be read anywhere.
void TestDocument::editorTextReadOnlyOnItsThread()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--child-reads-off-thread"_s});
    QVERIFY(child.waitForFinished(30000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString said = QString::fromUtf8(child.readAllStandardError());
    QVERIFY2(said.contains(u"object232 is read from its editor outside the thread of the Document"_s),
             qPrintable(said));

    Document doc;
    doc.setTextSource(memo.index(), [] { return PiecedText(u"wpisane"_s); });
    doc.sourceTextChanged(memo.index());
    doc.takePendingTexts();
    QString read;
    std::thread([&] { read = doc.text(memo); }).join();
    QCOMPARE(read, u"wpisane"_s);
}

namespace {

// The child of editorTextReadOnlyOnItsThread: a changed source read on a thread of its own.
int readOffThread()
{
    Document doc;
    doc.setTextSource(FieldName(u"object232").index(), [] { return PiecedText(u"wpisane"_s); });
    doc.sourceTextChanged(FieldName(u"object232").index());
    std::thread([&] { (void)doc.text(FieldName(u"object232")); }).join();
    return 0; // not reached
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child-reads-off-thread") == 0)
        return readOffThread();
    TestDocument tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_document.moc"

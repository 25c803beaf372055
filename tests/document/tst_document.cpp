// A field whose text lives in a source while it is edited: every reader gets the source's text,
// each edit is one change, and a write of the program replaces what the source held.
#include "document/document.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void readersTakeTheSourcesText();
    void writesReplaceTheSourcesText();
    void removedSourceLeavesItsText();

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
        return typed;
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
    doc.setTextSource(memo.index(), [&] { return typed; });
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
    doc.setTextSource(memo.index(), [&] { return typed; });
    typed = u"ostatnie"_s;
    doc.sourceTextChanged(memo.index());
    doc.removeTextSource(memo.index());
    typed = u"po odłączeniu"_s;
    doc.sourceTextChanged(memo.index());
    QCOMPARE(doc.text(memo), u"ostatnie"_s);
    QVERIFY(!doc.sourceHoldsValue(memo.index()));
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"

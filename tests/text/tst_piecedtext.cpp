// A text in pieces is, after any sequence of edits, the text that the same edits make of a
// plain string; its pieces are never empty and never part a surrogate pair when made.
#include "text/piecedtext.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestPiecedText : public QObject {
    Q_OBJECT
private slots:
    void editsGiveThePlainStringsText();
    void piecesKeepSurrogatePairsWhole();
    void editsBeyondTheEndAreClamped();
};

namespace {

// Letters, line breaks and a letter outside the basic plane, in runs long enough to make edits
// that span several pieces.
QString randomText(QRandomGenerator& random, qsizetype length)
{
    QString text;
    while (text.size() < length) {
        switch (random.bounded(6)) {
        case 0:
            text += u'\n';
            break;
        case 1:
            text += u"😀"_s; // a surrogate pair
            break;
        case 2:
            text += u"żółć"_s;
            break;
        default:
            text += QString(random.bounded(1, 40), QChar(u'a' + random.bounded(26)));
        }
    }
    return text;
}

} // namespace

void TestPiecedText::editsGiveThePlainStringsText()
{
    QRandomGenerator random(2025);
    QString plain = randomText(random, 70'000);
    PiecedText pieced(plain);
    for (int step = 0; step < 400; ++step) {
        const qsizetype position = random.bounded(plain.size() + 1);
        // Mostly small edits, as typing makes them; now and then a big paste or cut.
        const bool big = random.bounded(10) == 0;
        const qsizetype removed = qMin<qsizetype>(plain.size() - position, random.bounded(big ? 40'000 : 3));
        const QString added = randomText(random, random.bounded(big ? 40'000 : 3));
        plain.replace(position, removed, added);
        pieced.replace(position, removed, added);
        QCOMPARE(pieced.size(), plain.size());
        QVERIFY(pieced == plain);
        QCOMPARE(pieced.lineBreaks(), plain.count(u'\n'));
        for (const QString& piece : pieced.pieces())
            QVERIFY(!piece.isEmpty());
        const qsizetype from = random.bounded(plain.size() + 1);
        QCOMPARE(pieced.mid(from, 100), plain.mid(from, 100));
    }
    QCOMPARE(pieced.toString(), plain);
    QVERIFY(pieced.pieces().size() > 1);
}

void TestPiecedText::piecesKeepSurrogatePairsWhole()
{
    const QString text = QString(16 * 1024 - 1, u'a') + u"😀"_s + QString(100, u'b');
    const PiecedText pieced(text);
    QCOMPARE(pieced.toString(), text);
    for (const QString& piece : pieced.pieces()) {
        QVERIFY(!piece.front().isLowSurrogate());
        QVERIFY(!piece.back().isHighSurrogate());
    }
}

void TestPiecedText::editsBeyondTheEndAreClamped()
{
    PiecedText pieced(u"abc"_s);
    pieced.replace(2, 10, u"X"_s);
    QCOMPARE(pieced.toString(), u"abX"_s);
    pieced.replace(10, 0, u"!"_s);
    QCOMPARE(pieced.toString(), u"abX!"_s);
    pieced.replace(0, 4, {});
    QVERIFY(pieced.isEmpty());
    QVERIFY(pieced.pieces().isEmpty());
    QVERIFY(pieced == QString());
}

QTEST_GUILESS_MAIN(TestPiecedText)
#include "tst_piecedtext.moc"

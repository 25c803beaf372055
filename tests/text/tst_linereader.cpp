// Lines read from a device in chunks are the lines of the bytes, wherever a chunk ends: inside
// a line, between the CR and the LF of a line break, or just after one.
#include "text/linereader.h"
#include "text/utf8.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

constexpr qsizetype Chunk = 64 * 1024; // how much the reader takes from its device at a time

struct Read {
    QStringList lines;
    QList<qint64> offsets; // where each line after the first begins
    bool tooLong = false;
};

enum class How { Decoded, InMemory };

Read readAll(const QByteArray& bytes, How how, qint64 maxLine)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader fromDevice(buffer, {maxLine, std::numeric_limits<qint64>::max()});
    // Bytes in memory are read from where they are given: the mark of order is skipped here.
    const qsizetype skipped = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    LineReader inMemory(QByteArrayView(bytes).sliced(skipped), maxLine);
    LineReader& in = how == How::InMemory ? inMemory : fromDevice;
    Read read;
    while (!in.atEnd()) {
        read.lines << in.next();
        read.tooLong = read.tooLong || in.lastLineTooLong();
        read.offsets << in.offset() + (how == How::InMemory ? skipped : 0);
    }
    return read;
}

} // namespace

class TestLineReader : public QObject {
    Q_OBJECT
private slots:
    void linesAcrossChunks_data();
    void linesAcrossChunks();
};

void TestLineReader::linesAcrossChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("maxLine");
    QTest::addColumn<bool>("tooLong");
    const qint64 none = std::numeric_limits<qint64>::max();
    const auto filler = [](qsizetype size) { return QByteArray(size, 'x'); };
    const QString x1 = QString(Chunk - 1, u'x');

    QTest::newRow("CR LF, LF and lone CR") << QByteArray("\xEF\xBB\xBF"
                                                         "a\r\nb\nc\rd")
                                           << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s} << none << false;
    QTest::newRow("broken letters before a break, a mark of order inside")
        << QByteArray("a\xC5\r\nb\xE2\x82\n\xEF\xBB\xBF"
                      "c")
        << QStringList{u"a\uFFFD"_s, u"b\uFFFD\uFFFD"_s, u"\uFEFFc"_s} << none << false;
    QTest::newRow("a final break begins no line")
        << QByteArray("a\r\n\r\n") << QStringList{u"a"_s, u""_s} << none << false;
    QTest::newRow("CR LF split between chunks")
        << filler(Chunk - 1) + "\r\nz" << QStringList{x1, u"z"_s} << none << false;
    QTest::newRow("lone CR at the end of a chunk")
        << filler(Chunk - 1) + "\rz" << QStringList{x1, u"z"_s} << none << false;
    QTest::newRow("CR at the end of a chunk and the device")
        << filler(Chunk - 1) + "\r" << QStringList{x1} << none << false;
    QTest::newRow("LF beginning a chunk")
        << filler(Chunk) + "\nz" << QStringList{QString(Chunk, u'x'), u"z"_s} << none << false;
    QTest::newRow("a line over three chunks") << "a\n" + filler(3 * Chunk) + "\r\nz"
                                              << QStringList{u"a"_s, QString(3 * Chunk, u'x'), u"z"_s} << none << false;
    QTest::newRow("a letter cut between chunks") << filler(Chunk - 1) + "\xC5\x82\n"
                                                 << QStringList{x1 + u"ł"_s} << none << false;
    QTest::newRow("a long line cut at the limit, over chunks")
        << "a\n" + filler(2 * Chunk) + "\nz" << QStringList{u"a"_s, QString(Chunk + 5, u'x'), u"z"_s}
        << qint64(Chunk + 5) << true;
}

// Read line by line from a device and from bytes in memory alike, and all at once onto the end
// of an array.
void TestLineReader::linesAcrossChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(qint64, maxLine);
    QFETCH(bool, tooLong);
    for (How how : {How::Decoded, How::InMemory}) {
        const Read read = readAll(bytes, how, maxLine);
        QCOMPARE(read.lines, lines);
        QCOMPARE(read.tooLong, tooLong);
        QCOMPARE(read.offsets.last(), bytes.size());
        for (qsizetype i = 0; i + 1 < read.offsets.size(); ++i) {
            const QByteArray before = bytes.left(read.offsets.at(i));
            QVERIFY(before.endsWith('\n') || before.endsWith('\r')); // each line begins after a break
        }
    }

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader in(buffer, {maxLine, std::numeric_limits<qint64>::max()});
    QByteArray joined = "|";
    bool lastEmpty = false;
    const int read = in.appendLines(joined, int(lines.size()) + 5, &lastEmpty);
    QCOMPARE(read, tooLong ? int(lines.indexOf(QString(maxLine, u'x'))) + 1 : int(lines.size()));
    QCOMPARE(lastEmpty, lines.value(read - 1).isEmpty());
    QCOMPARE(lineDecoder().decode(QByteArrayView(joined).sliced(1)), QStringList(lines.mid(0, read)).join(u'\n'));
    QCOMPARE(in.lineNumber(), read);
    QCOMPARE(in.anyLineTooLong(), tooLong);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"

#include "document/documentfile.h"

#include "support/fullfilesystem.h"
#include "support/testenvironment.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// How reading failed, as the reader says it; empty when it did not.
const QString ReadOk;
// Compared word for word with the reason the reader returns, so a change of its wording must be
// made here too.
const QString BadChoice = u"nieprawidłowy numer wybranej pozycji"_s;
const QString BadMemoCount = u"nieprawidłowa liczba wierszy"_s;

// Stops the whole run when the fixture is missing or empty. QCOMPARE cannot do it here, because on
// failure it returns without a value, and this function has to return bytes.
QByteArray readFixture(const QString& name)
{
    const QByteArray bytes = test::fileContents(test::testData(name));
    if (bytes.isEmpty())
        qFatal("missing fixture %s", qPrintable(name));
    return bytes;
}

// Gives the document as the bytes a file would hold. Tests use it as a fingerprint: two documents
// with equal bytes have the same saved state, whatever form their memos are held in.
QByteArray written(const Document& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto result = DocumentFile::write(doc, buffer);
    if (!result.ok())
        qFatal("writing to a buffer failed");
    return buffer.data();
}

// A file of these bytes in the test's directory; its path.
QString fixtureFile(const test::TestEnvironment& env, const QString& name, const QByteArray& bytes)
{
    QFile f(env.path(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

// Reads on top of what the document already holds and hands the result back unchecked, so that
// callers can test failures as well.
IoResult readInto(Document& doc, const QByteArray& bytes)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened: QBuffer ignores setData() on an open
    // buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DocumentFile::read(buffer, doc);
}

// A device that accepts only so many bytes and then fails, like a full disk.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity)
        : m_capacity(capacity)
    {
        // Opened here so that a test can pass the device straight to the writer.
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // A block that would cross the limit is refused whole. With a capacity of 100 and 90 bytes
        // written, a block of 20 gives 110 and fails, and the count stays at 90.
        if (m_written + len > m_capacity) {
            setErrorString(u"No space left on device"_s);
            return -1;
        }
        m_written += len;
        return len;
    }

private:
    qint64 m_capacity;
    qint64 m_written = 0;
};

// Fills a document with a value of every kind, including the awkward ones.
void fillEverything(Document& doc)
{
    // Letters outside ASCII take more than one byte in UTF-8, so a mix-up of characters and bytes,
    // or of encodings, shows in the comparison.
    doc.setText(u"object211", u"Zakład Usług Żółć–Ślęża sp. z o.o."_s);
    doc.setText(u"object212", QString()); // an empty edit among filled ones
    // An empty line inside, an indent and trailing blanks: a reader that trimmed lines or skipped
    // empty ones would lose them.
    doc.setText(u"object232", u"Pierwsza linia\n\nPo pustej linii\n  wcięta  "_s);
    doc.setText(u"object245", u"Załącznik 1\nZałącznik 2\n"_s); // ends with a line break
    doc.setText(u"object336", u"\n\n"_s);                       // only empty lines
    doc.setText(u"object206", u"Paszport"_s);
    doc.setText(u"object225", u" 3"_s);
    // A combo's text need not be one of its items, so it must be stored as text and not as an item
    // number.
    doc.setText(u"object008", u"kod spoza listy"_s); // typed, none of the items
    doc.setText(u"object027", u"-"_s);
    doc.setText(u"object223", u"05.03.2019"_s);
    doc.setText(u"object016", u"31.12.2020"_s);
    doc.setSelectedIndex(doc.indexOf(u"Object044"), 1);
    doc.setSelectedIndex(doc.indexOf(u"o011"), 2);
    // An index of -1 means that nothing is chosen; it must survive the round trip as a value of
    // its own.
    doc.setSelectedIndex(doc.indexOf(u"object927"), -1);
    doc.setChecked(doc.indexOf(u"object045"), true);
    const int weather = doc.indexOf(u"object909");
    // Checks items 0, 2, 4 and so on and leaves the others alone, so that a reader off by one item
    // would give a different pattern.
    for (int item = 0; item < doc.itemCount(weather); item += 2)
        doc.setChecked(weather, item, true);
    const int questions = doc.indexOf(u"o042");
    for (int item = 0; item < doc.itemCount(questions); ++item)
        doc.setChecked(questions, item, true);
    doc.setChecked(doc.indexOf(u"o082"), 0, true);
    doc.setText(u"o079", u"upadek z wysokości; 100% \"cudzysłów\" $0211 <b>"_s);
}

} // namespace

class TestDocumentFile : public QObject {
    Q_OBJECT
private slots:
    void freshStartIsWrittenByteForByte();
    void freshStartReadsBackToTheSameState();
    void roundTripKeepsEveryValue();
    void memoLines_data();
    void memoLines();
    void memoInPiecesIsWrittenAsAWhole();
    void editedMemoIsSavedAsItsWholeText();
    void malformedInput_data();
    void malformedInput();
    void hugeMemoCountStopsAtTheEnd();
    void changesAreReportedOncePerField();
    void writeFailureIsReported();
    void failedSaveLeavesTheOldFile();
    void saveAndLoadThroughFiles();
    void fullDiskKeepsTheOldFile();
    void failingFlushKeepsTheOldFile();
    void onlyRegularFilesWithinTheLimits_data();
    void onlyRegularFilesWithinTheLimits();
    void endlessDeviceStops();
    void whatCannotBeReadBackIsNotWritten();
    void randomDocumentsRoundTrip();
    void encodings_data();
    void encodings();
    void foreignFiles_data();
    void foreignFiles();

private:
    test::TestEnvironment m_files; // the fixtures that data functions make, for the whole run
};

void TestDocumentFile::freshStartIsWrittenByteForByte()
{
    const Document doc;
    // The document is not cleared here: the fixture holds the state of a newly constructed one,
    // line ends included.
    QCOMPARE(written(doc), readFixture(u"start-state.qbt"_s));
}

void TestDocumentFile::freshStartReadsBackToTheSameState()
{
    Document doc;
    doc.clear(); // New differs from the start: Object044 on its first item, item 27 empty
    const auto result = readInto(doc, readFixture(u"start-state.qbt"_s));
    QVERIFY(result.ok());
    QCOMPARE(written(doc), readFixture(u"start-state.qbt"_s));
    // clear() had put this field on its first item, so -1 can only have come from the file.
    QCOMPARE(doc.selectedIndex(u"object044"), -1);
    QCOMPARE(doc.text(u"object031"), u"-"_s);
}

void TestDocumentFile::roundTripKeepsEveryValue()
{
    Document original;
    fillEverything(original);
    const QByteArray bytes = written(original);

    Document copy;
    // Starts from the cleared state, so that values equal to the starting ones also have to come
    // from the bytes.
    copy.clear();
    QVERIFY(readInto(copy, bytes).ok());
    for (int i = 0; i < original.fieldCount(); ++i) {
        const QString name = original.info(i).name;
        switch (original.info(i).kind()) {
        case FieldKind::Memo:
            // Memos are compared by lines, not by text: "A\nB\n" and "A\nB" are different texts
            // with the same two lines, and the file stores only the lines.
            QCOMPARE(copy.lines(i), original.lines(i));
            break;
        case FieldKind::CheckGroup:
        case FieldKind::CheckBox:
            // A check box may have no items, so qMax makes the loop run at least once and item 0
            // stands for the box itself.
            for (int item = 0; item < qMax(1, original.itemCount(i)); ++item)
                QVERIFY2(copy.isChecked(i, item) == original.isChecked(i, item), qPrintable(name));
            break;
        case FieldKind::RadioGroup:
            QVERIFY2(copy.selectedIndex(i) == original.selectedIndex(i), qPrintable(name));
            break;
        default:
            QVERIFY2(copy.text(i) == original.text(i), qPrintable(name));
        }
    }
    // A memo's final line break is not a line: it is not written and not read back.
    QCOMPARE(copy.text(u"object245"), u"Załącznik 1\nZałącznik 2"_s);
    // Writing the copy again must give the same bytes, so repeated loading and saving does not
    // change a file bit by bit.
    QCOMPARE(written(copy), bytes);
}

void TestDocumentFile::memoLines_data()
{
    // A memo's record is its name, the number of its lines, then the lines, each ended by CR LF.
    // The third column differs from the first where a final line break or a CR is not kept.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("empty") << QString() << QByteArray("object232\r\n0\r\n") << QString();
    QTest::newRow("one line") << u"A"_s << QByteArray("object232\r\n1\r\nA\r\n") << u"A"_s;
    QTest::newRow("two lines") << u"A\nB"_s << QByteArray("object232\r\n2\r\nA\r\nB\r\n") << u"A\nB"_s;
    QTest::newRow("final break") << u"A\nB\n"_s << QByteArray("object232\r\n2\r\nA\r\nB\r\n") << u"A\nB"_s;
    QTest::newRow("written with CR LF") << u"A\r\nB"_s << QByteArray("object232\r\n2\r\nA\r\nB\r\n") << u"A\nB"_s;
    // The text has two lines, "A" and an empty one, so the count is 2. When read back the last
    // line is empty and keeps its break; without it the text would be "A\n", which is one line
    // only.
    QTest::newRow("last line empty") << u"A\n\n"_s << QByteArray("object232\r\n2\r\nA\r\n\r\n") << u"A\n\n"_s;
    QTest::newRow("only an empty line") << u"\n"_s << QByteArray("object232\r\n1\r\n\r\n") << u"\n"_s;
    QTest::newRow("empty lines inside") << u"A\n\n\nB"_s << QByteArray("object232\r\n4\r\nA\r\n\r\n\r\nB\r\n")
                                        << u"A\n\n\nB"_s;
}

void TestDocumentFile::memoLines()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, record);
    QFETCH(QString, readBack);
    Document doc;
    doc.setText(u"object232", text);
    QVERIFY(written(doc).contains(record));
    // The same text in the pieces of the memo's editor.
    Document edited;
    const int memo = edited.indexOf(u"object232");
    edited.setTextSource(memo, [&] { return PiecedText(text); });
    edited.sourceTextChanged(memo);
    QVERIFY(written(edited).contains(record));
    Document copy;
    QVERIFY(readInto(copy, record).ok());
    QCOMPARE(copy.text(u"object232"), readBack);
}

// Lines, and letters outside the basic plane, that cross the bounds of the pieces an edit left.
void TestDocumentFile::memoInPiecesIsWrittenAsAWhole()
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += u"wiersz %1 😀 "_s.arg(i) + QString(i % 50, u'ż') + u'\n';
    text += QString(40'000, u'y'); // a last line longer than a piece
    PiecedText pieces(text);
    for (const qsizetype at : {16'383, 40'000, 70'001}) {
        pieces.replace(at, 1, u"😀\n"_s);
        text.replace(at, 1, u"😀\n"_s);
    }
    Document whole;
    whole.setText(u"object232", text);
    Document edited;
    const int memo = edited.indexOf(u"object232");
    edited.setTextSource(memo, [&] { return pieces; });
    edited.sourceTextChanged(memo);
    QCOMPARE(written(edited), written(whole));

    // Written for the Document to keep, as a save and the recovery copy do: the same record, the
    // pieces in the file's form, which the next writing takes as they were made, and no copy of
    // the whole text.
    const DocumentSnapshot snapshot = edited.snapshot();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DocumentFile::EncodedMemos encoded;
    QVERIFY(DocumentFile::write(snapshot, buffer, &encoded).ok());
    QCOMPARE(buffer.data(), written(whole));
    QCOMPARE(encoded.size(), 1);
    QCOMPARE(encoded.first().field, memo);
    QVERIFY(encoded.first().utf8.isNull());
    QVERIFY(encoded.first().pieces.size() >= pieces.pieces().size() - 2); // but a letter's two pieces
    for (const WrittenPiece& piece : encoded.first().pieces)
        QCOMPARE(piece.bytes, piece.piece.toUtf8().replace("\n", "\r\n"));
    DocumentFile::keepEncoded(edited, snapshot.revisions, encoded);
    QCOMPARE(edited.snapshot().values[size_t(memo)].written.size(), encoded.first().pieces.size());
    QCOMPARE(written(edited), written(whole));
    // The UTF-8 of a text is kept only while the memo holds that text.
    pieces.replace(0, 0, u"x"_s);
    edited.sourceTextChanged(memo);
    edited.keepUtf8(memo, snapshot.revisions[size_t(memo)], text.toUtf8());
    QVERIFY(edited.heldUtf8(memo).isNull());
}

// A memo that its editor keeps in pieces, edited here and there and saved after every few edits
// as the user does, each save keeping what it made for the next, in a new document and in one
// opened from a file: every file holds the bytes of the same text written whole. The edits cut letters of two halves,
// leave halves alone (which the file's UTF-8 holds as the replacement character) and put halves of one letter into two
// pieces; the text holds Polish letters, line and paragraph separators, and once a CR.
void TestDocumentFile::editedMemoIsSavedAsItsWholeText()
{
    const QStringList words = {u"Zażółć gęślą jaźń "_s,
                               u"ĄĘŁŃÓŚŹŻ "_s,
                               u"\n"_s,
                               u"\n\n"_s,
                               u"\u2029"_s,
                               u"\u2028"_s,
                               u"\u00A0"_s,
                               u"😀"_s,
                               QString(QChar(0xD83D)),
                               QString(QChar(0xDE00)),
                               u"€ "_s,
                               QString(700, u'x')};
    const quint32 seed =
        qEnvironmentVariableIsSet("TEREVIN_SEED") ? quint32(qEnvironmentVariableIntValue("TEREVIN_SEED")) : 20270102u;
    QRandomGenerator random(seed);
    const auto anyWord = [&] { return words.at(int(random.bounded(words.size()))); };
    // A first piece ending in the first half of a letter whose second half begins the third
    // piece: removing the second joins them.
    QString text = QString(16'383, u'a') + QChar(0xD83D) + QString(16'384, u'b') + QChar(0xDE00);
    while (text.size() < 120'000)
        text += anyWord();
    PiecedText pieces;
    const auto edit = [&](qsizetype at, qsizetype removed, const QString& added) {
        pieces.replace(at, removed, added);
        text.replace(at, removed, added);
    };
    const auto readable = [](QString shown) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown.at(i).isHighSurrogate() && i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate())
                ++i;
            else if (shown.at(i).isSurrogate())
                shown[i] = QChar::ReplacementCharacter;
        }
        return shown;
    };
    test::TestEnvironment env;
    const QString path = env.path(u"wypadek.qbt"_s);
    const int memo = Document().indexOf(u"object232");
    // First typed into a new document, then opened from the file that made and shown by the
    // editor, which takes the file's bytes of the memo for the pieces that the edits leave.
    for (const bool opened : {false, true}) {
        Document edited;
        if (opened) {
            QVERIFY(DocumentFile::load(path, edited).ok());
            text = edited.text(memo);
            QCOMPARE(text, readable(text));
        }
        pieces = PiecedText(text);
        edited.setTextSource(memo, [&] { return pieces; });
        edited.shareSourceText(memo);
        for (int round = 0; round < 40; ++round) {
            const QString what = u"seed %1, opened %2, round %3"_s.arg(seed).arg(opened).arg(round);
            if (round == 0) {
                edit(16'384, 16'384, QString());
            } else if (round == 30) {
                edit(text.size() / 2, 0, u"\r"_s); // not from an editor, but a file holds it as a line break
            } else if (round == 31) {
                edit(text.indexOf(u'\r'), 1, QString());
            } else if (round % 10 == 5) {
                edited.setText(u"object211", what); // another field: the memo's pieces as they were
            } else {
                for (int k = 0; k < 3; ++k) {
                    const qsizetype at = qsizetype(random.bounded(quint32(text.size() + 1)));
                    const qsizetype removed = random.bounded(5) == 0 ? 20'000 : qsizetype(random.bounded(3));
                    edit(at, qMin(removed, text.size() - at), random.bounded(4) == 0 ? QString() : anyWord());
                }
                while (text.size() < 100'000)
                    edit(text.size(), 0, anyWord() + anyWord() + QString(5'000, u'y'));
                if (round % 7 == 3)
                    edit(text.size(), 0, QString(QChar(0xD83D))); // a last half
            }
            edited.sourceTextChanged(memo);
            QVERIFY2(DocumentFile::save(path, edited).ok(), qPrintable(what));
            Document whole;
            whole.setText(u"object211", edited.text(u"object211"));
            whole.setText(u"object232", text);
            QVERIFY2(test::fileContents(path) == written(whole), qPrintable(what));
            if (opened && round == 0) {
                const WrittenPieces kept = edited.snapshot().values[size_t(memo)].written;
                QVERIFY(std::any_of(kept.begin(), kept.end(),
                                    [](const WrittenPiece& p) { return p.form == WrittenPiece::Form::InText; }));
            }
        }
    }
    // Read back, the memo is the text, each half alone become the replacement character.
    Document copy;
    QVERIFY(DocumentFile::load(path, copy).ok());
    Document expected;
    expected.setText(u"object232", readable(text));
    QCOMPARE(copy.lines(memo), expected.lines(memo));
}

// Each snippet is read into a fresh document; the columns name the outcome and a few values.
void TestDocumentFile::malformedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("expected"); // "name=text", "name#index", "name:tnt…"

    // The parameter types turn the literals into the exact column types first; QTest's row
    // operator stores a value by its own type, which must match the column.
    const auto row = [](const char* tag, const QByteArray& bytes, const QString& failure, int line,
                        const QStringList& expected) { QTest::newRow(tag) << bytes << failure << line << expected; };
    row("empty file", "", ReadOk, 0, {u"object211="_s, u"object001="_s});
    row("byte-order mark is skipped", "\xEF\xBB\xBFobject211\r\nAla\r\n", ReadOk, 0, {u"object211=Ala"_s});
    // Only the first mark belongs to the file; the second is part of the value. The literal is
    // split before "Ala" because "A" is a hexadecimal digit and would be taken into the \xBF
    // escape.
    row("a value that begins with U+FEFF keeps it",
        "\xEF\xBB\xBFobject211\r\n\xEF\xBB\xBF"
        "Ala\r\n",
        ReadOk, 0, {u"object211=\uFEFFAla"_s});
    row("a line break cannot reach a single-line value", "object211\r\nJan\r\nobject045\r\nt\r\n", ReadOk, 0,
        {u"object211=Jan"_s, u"object045:t"_s});
    row("LF line ends", "object211\nAla\nobject212\nUl. 1\n", ReadOk, 0, {u"object211=Ala"_s, u"object212=Ul. 1"_s});
    // The last record has no line end at all and is still read whole.
    row("lone CR line ends", "object211\rAla\robject212\rUl. 1", ReadOk, 0, {u"object211=Ala"_s, u"object212=Ul. 1"_s});
    row("names in any case", "OBJECT211\r\nAla\r\nobject044\r\n1\r\n", ReadOk, 0,
        {u"object211=Ala"_s, u"Object044#1"_s});
    // After an unknown name just that one line is skipped, so "zzz" is then tried as a name and
    // skipped in its turn.
    row("unknown names skipped line by line", "object999\r\nzzz\r\nobject211\r\nAla\r\n", ReadOk, 0,
        {u"object211=Ala"_s});
    // The unknown name does not take the next line as its value. "object211" is therefore read as
    // a name, and "Ala" becomes its value.
    row("a value line that names a field", "object998\r\nobject211\r\nAla\r\n", ReadOk, 0, {u"object211=Ala"_s});
    row("later record wins", "object211\r\nA\r\nobject211\r\nB\r\n", ReadOk, 0, {u"object211=B"_s});
    // Only a lower-case "n" leaves an item unchecked. The lines N, x, n, an empty one and t give
    // t, t, n, t, t, so even the empty line checks its item.
    row("N and x check an item", "object480\r\nN\r\nx\r\nn\r\n\r\nt\r\n", ReadOk, 0, {u"object480:ttntt"_s});
    // The two lines present uncheck the first two items; the three whose lines are missing come
    // out checked.
    row("cut inside a check group", "object480\r\nn\r\nn", ReadOk, 0, {u"object480:nnttt"_s});
    row("check box", "object045\r\nn\r\no091\r\nT\r\n", ReadOk, 0, {u"object045:n"_s, u"o091:t"_s});
    row("record cut short", "object211", ReadOk, 0, {u"object211="_s});
    row("empty radio line is no choice", "o005\r\n\r\n", ReadOk, 0, {u"o005#-1"_s});
    row("radio -1", "Object044\r\n-1\r\n", ReadOk, 0, {u"Object044#-1"_s});
    row("radio out of range", "object211\r\nAla\r\no005\r\n7\r\nobject212\r\nX\r\n", BadChoice, 4,
        {u"object211=Ala"_s, u"object212="_s});
    row("radio below -1", "o005\r\n-2\r\n", BadChoice, 2, {});
    row("radio not a number", "o005\r\njeden\r\n", BadChoice, 2, {});
    // Choice numbers are read strictly: a leading blank is refused here, while a memo count
    // accepts blanks before it and text after it, as in the next row.
    row("radio with a blank", "o005\r\n 1\r\n", BadChoice, 2, {});
    row("memo count with blanks and trailing text", "object232\r\n  2 linie\r\nA\r\nB\r\nobject211\r\nX\r\n", ReadOk, 0,
        {u"object232=A\nB"_s, u"object211=X"_s});
    // A negative count means no lines, so the line after it is taken as the next field's name.
    row("memo count negative", "object232\r\n-3\r\nobject211\r\nX\r\n", ReadOk, 0, {u"object232="_s, u"object211=X"_s});
    // A count that is present but not a number is an error; a count missing at the end of the
    // input, two rows below, just leaves the memo empty.
    row("memo count not a number", "object211\r\nAla\r\nobject232\r\ndwie\r\nA\r\n", BadMemoCount, 4,
        {u"object211=Ala"_s, u"object232="_s});
    row("memo count missing at the end", "object232", ReadOk, 0, {u"object232="_s});
    row("memo count larger than the file", "object232\r\n5\r\nA\r\nB", ReadOk, 0, {u"object232=A\nB"_s});
}

void TestDocumentFile::malformedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, failure);
    QFETCH(int, line);
    QFETCH(QStringList, expected);

    Document doc;
    doc.clear();
    const auto result = readInto(doc, bytes);
    QCOMPARE(result.ok(), failure.isEmpty());
    QCOMPARE(result.reason, failure);
    // The line number is compared for failures alone; rows that succeed carry 0 as a filler.
    if (!failure.isEmpty())
        QCOMPARE(result.line, line);
    for (const QString& e : expected) {
        // The first separator ends the name, so later ones stay in the value. "o005#-1" splits
        // into the name "o005", the kind '#' and the wanted value "-1".
        const qsizetype at = e.indexOf(QRegularExpression(u"[=#:]"_s));
        const QString name = e.left(at);
        const QString want = e.mid(at + 1);
        const int index = doc.indexOf(name);
        switch (e.at(at).unicode()) {
        case u'=':
            QCOMPARE(doc.text(index), want);
            break;
        case u'#':
            QCOMPARE(doc.selectedIndex(index), want.toInt());
            break;
        case u':':
            // One letter per item from item 0 on, so a row may name fewer items than the group
            // has; the rest are not checked.
            for (int item = 0; item < want.size(); ++item)
                QCOMPARE(doc.isChecked(index, item), want.at(item) == u't');
            break;
        }
    }
}

void TestDocumentFile::hugeMemoCountStopsAtTheEnd()
{
    Document doc;
    QElapsedTimer timer;
    timer.start();
    // The count fits in an int, so it is accepted as a number. Looping or reserving memory by it,
    // instead of stopping where the lines end, would break the time limit below.
    const auto result = readInto(doc, "object232\r\n2000000000\r\nA\r\nB\r\n");
    QVERIFY(result.ok());
    QCOMPARE(doc.text(u"object232"), u"A\nB"_s);
    QVERIFY(timer.elapsed() < 1000);
}

void TestDocumentFile::changesAreReportedOncePerField()
{
    Document doc;
    // Cleared before the spy is attached, so that the clearing itself is not counted. It also
    // leaves object211 empty, which makes the empty value read below no change.
    doc.clear();
    QSignalSpy spy(&doc, &Document::fieldChanged);
    QVERIFY(readInto(doc, "object232\r\n3\r\nA\r\nB\r\nC\r\nobject211\r\n\r\n").ok());
    QCOMPARE(spy.count(), 1); // the memo once, as a whole; the unchanged edit not at all
    // The signal's first argument is the field's index, not its name.
    QCOMPARE(spy.first().first().toInt(), doc.indexOf(u"object232"));
}

void TestDocumentFile::writeFailureIsReported()
{
    Document doc;
    fillEverything(doc);
    // A filled document takes far more than 100 bytes, so the device fails while the writing is
    // under way.
    FailingDevice device(100);
    const auto result = DocumentFile::write(doc, device);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, u"No space left on device"_s);
}

// The save goes to a temporary file beside the target, which is renamed over it only when
// complete. A target name so long that no temporary name fits beside it makes the save fail
// before the old file is touched.
void TestDocumentFile::failedSaveLeavesTheOldFile()
{
    test::TestEnvironment env;
    // The name has 254 characters, and common Linux file systems allow 255 bytes. The target
    // itself can be created, but a temporary name longer by two or more characters cannot.
    const QString path = env.path(QString(250, u'x') + u".qbt"_s);
    {
        // The inner block closes the file, which flushes its bytes to disk before the save begins.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stara zawartość\r\n");
    }
    Document doc;
    fillEverything(doc);
    const auto result = DocumentFile::save(path, doc);
    QVERIFY(!result.ok());
    QVERIFY(!result.reason.isEmpty());
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("stara zawartość\r\n"));
}

void TestDocumentFile::saveAndLoadThroughFiles()
{
    test::TestEnvironment env;
    const QString path = env.path(u"dokument ze spacją.qbt"_s);
    Document doc;
    fillEverything(doc);
    QVERIFY(DocumentFile::save(path, doc).ok());
    Document copy;
    QVERIFY(DocumentFile::load(path, copy).ok());
    QCOMPARE(written(copy), written(doc));
    // The path does not exist, so this tests that the system's own message reaches the caller.
    const auto missing = DocumentFile::load(env.path(u"nie ma.qbt"_s), copy);
    QVERIFY(!missing.ok());
    QCOMPARE(missing.reason, u"No such file or directory"_s);
}

void TestDocumentFile::fullDiskKeepsTheOldFile()
{
    test::FullFilesystem disk;
    TEREVIN_REQUIRE_FULL_FILESYSTEM(disk);
    // The old file has to be put there before the disk is filled; afterwards there would be no
    // room for it.
    QVERIFY(disk.putBeforeFull(u"wypadek.qbt"_s, "stara zawartość\r\n"));
    QVERIFY(disk.fill());
    Document doc;
    fillEverything(doc);
    const IoResult result = DocumentFile::save(disk.path(u"wypadek.qbt"_s), doc);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, u"No space left on device"_s);
    QCOMPARE(test::fileContents(disk.path(u"wypadek.qbt"_s)), QByteArray("stara zawartość\r\n"));
}

// The document is smaller than the save file's buffer, so the writes succeed and only the
// final flush fails, which commit() alone would not report.
void TestDocumentFile::failingFlushKeepsTheOldFile()
{
    test::TestEnvironment env;
    const QString path = env.path(u"wypadek.qbt"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("stara\r\n");
    old.close();
    Document doc;
    const QByteArray bytes = written(doc);
    // Guards the test's premise. Above 2048 bytes the limit is certain to be hit; below 16 KiB the
    // data waits in the buffer until the flush. A document grown past that would test another
    // path.
    QVERIFY(bytes.size() > 2048 && bytes.size() < 16 * 1024);
    IoResult result;
    {
        // The block keeps the limit's object alive for the save alone, which is why the result is
        // declared outside.
        test::FileSizeLimit limit(2048);
        result = DocumentFile::save(path, doc);
    }
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, u"File too large"_s);
    QCOMPARE(test::fileContents(path), QByteArray("stara\r\n"));
}

void TestDocumentFile::onlyRegularFilesWithinTheLimits_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("line");
    test::TestEnvironment* env = &m_files;
    const auto lineOf = [](qint64 size) {
        return "object232\r\n1\r\n" + QByteArray(size, 'a') + "\r\nobject212\r\nX\r\n";
    };
    const auto valueOf = [](qsizetype length) {
        return "object211\r\n" + QByteArray(length, 'a') + "\r\nobject212\r\nX\r\n";
    };
    const auto make = [&](const QString& name, const QByteArray& bytes) { return fixtureFile(*env, name, bytes); };
    const QString fifo = env->path(u"potok.qbt"_s);
    QProcess::execute(u"mkfifo"_s, {fifo});
    const QString refused = u"plik jest za duży lub nie jest zwykłym plikiem"_s;
    QTest::newRow("a device that never ends") << u"/dev/zero"_s << refused << 0;
    QTest::newRow("a pipe, which would block") << fifo << refused << 0;
    QTest::newRow("a directory") << env->root() << refused << 0;
    QTest::newRow("a line of 16 MiB") << make(u"16.qbt"_s, lineOf(DocumentFile::MaxLineBytes)) << QString() << 0;
    QTest::newRow("a line longer than 16 MiB")
        << make(u"17.qbt"_s, lineOf(DocumentFile::MaxLineBytes + 1)) << u"wiersz dłuższy niż 16 MiB"_s << 3;
    // What an edit holds, and not a character more: the edit would cut the rest at the first key.
    QTest::newRow("an edit's longest value")
        << make(u"edit.qbt"_s, valueOf(DocumentFile::MaxValueLength)) << QString() << 0;
    QTest::newRow("a value longer than its edit holds")
        << make(u"edit+1.qbt"_s, valueOf(DocumentFile::MaxValueLength + 1))
        << u"pole object211 ma wartość dłuższą niż 5592405 znaków"_s << 2;
}

void TestDocumentFile::onlyRegularFilesWithinTheLimits()
{
    QFETCH(QString, path);
    QFETCH(QString, failure);
    QFETCH(int, line);
    Document doc;
    QElapsedTimer timer;
    timer.start();
    const IoResult result = DocumentFile::load(path, doc);
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(result.reason, failure);
    QCOMPARE(result.ok(), failure.isEmpty());
    QCOMPARE(result.line, line);
    if (result.ok())
        QCOMPARE(doc.text(u"object212"), u"X"_s);
}

// A device without an end (a pipe, a device read through a stream): reading stops at the limit.
void TestDocumentFile::endlessDeviceStops()
{
    // Being sequential, the device has no size to ask for in advance, so the limit has to be kept
    // while the bytes come in.
    class Endless : public QIODevice {
    public:
        Endless() { open(QIODevice::ReadOnly); }
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char* data, qint64 size) override
        {
            // Fills the whole request each time and never signals an end. There is no line break
            // in the data either, yet the failure expected below is the one for the whole input,
            // not for the line.
            memset(data, 'a', size_t(size));
            return size;
        }
        qint64 writeData(const char*, qint64) override { return -1; }
    } endless;
    Document doc;
    const IoResult result = DocumentFile::read(endless, doc);
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, u"plik większy niż 256 MiB"_s);
}

void TestDocumentFile::whatCannotBeReadBackIsNotWritten()
{
    test::TestEnvironment env;
    const QString path = env.path(u"wypadek.qbt"_s);
    Document doc;
    QVERIFY(DocumentFile::save(path, doc).ok());
    const QByteArray before = test::fileContents(path);
    const QString longLine = u"krótki\n"_s + QString(DocumentFile::MaxLineBytes / 2 + 1, u'ż');
    doc.setText(u"object232", longLine);
    IoResult result = DocumentFile::save(path, doc);
    QCOMPARE(result.reason, u"pole object232 ma wiersz dłuższy niż 16 MiB"_s);
    QCOMPARE(test::fileContents(path), before);
    // The same in the pieces of an editor, the line going on through hundreds of them.
    Document edited;
    const PiecedText pieces(longLine);
    edited.setTextSource(edited.indexOf(u"object232"), [&] { return pieces; });
    edited.sourceTextChanged(edited.indexOf(u"object232"));
    QCOMPARE(DocumentFile::save(path, edited).reason, u"pole object232 ma wiersz dłuższy niż 16 MiB"_s);
    QCOMPARE(test::fileContents(path), before);
    doc.setText(u"object232", QString());
    doc.setText(u"object211", QString(DocumentFile::MaxValueLength + 1, u'a'));
    result = DocumentFile::save(path, doc);
    QCOMPARE(result.reason, u"pole object211 ma wartość dłuższą niż 5592405 znaków"_s);
    QCOMPARE(test::fileContents(path), before);
}

// Random documents whose texts hold everything that could break a record: line breaks of
// every kind, line and paragraph separators, no-break spaces, byte-order marks, NUL, long
// lines and field names on lines of their own. Each reads back as it was written: memos line
// for line, the single-line values after their line breaks became blanks.
void TestDocumentFile::randomDocumentsRoundTrip()
{
    const QStringList pieces = {u"\r"_s,
                                u"\n"_s,
                                u"\r\n"_s,
                                u"\u2028"_s,
                                u"\u2029"_s,
                                u"\u00A0"_s,
                                u"\uFEFF"_s,
                                QString(QChar(u'\0')),
                                u"object045"_s,
                                u"n"_s,
                                u"t"_s,
                                u"-1"_s,
                                u"7"_s,
                                u"ąćęłńóśźż"_s,
                                u"Zażółć gęślą jaźń"_s,
                                u" "_s,
                                u"$0211"_s,
                                u"<b>"_s,
                                QString(70000, u'x')};
    // The default seed is fixed, so each run tests the same documents. Setting TEREVIN_SEED tries
    // others, and the failure messages name the seed and round needed to repeat a case.
    const quint32 seed =
        qEnvironmentVariableIsSet("TEREVIN_SEED") ? quint32(qEnvironmentVariableIntValue("TEREVIN_SEED")) : 20261220u;
    QRandomGenerator random(seed);
    const auto randomText = [&] {
        QString text;
        // The bound is exclusive, so a text has 0 to 7 pieces; with 0 the field gets an empty
        // text.
        const int count = int(random.bounded(8));
        for (int k = 0; k < count; ++k)
            text += pieces.at(int(random.bounded(pieces.size())));
        return text;
    };
    for (int round = 0; round < 40; ++round) {
        Document original;
        for (int i = 0; i < original.fieldCount(); ++i) {
            switch (original.info(i).kind()) {
            case FieldKind::Edit:
            case FieldKind::Combo:
            case FieldKind::DateEdit:
            case FieldKind::Memo:
                original.setText(i, randomText());
                break;
            case FieldKind::CheckGroup:
            case FieldKind::CheckBox:
                for (int item = 0; item < qMax(1, original.itemCount(i)); ++item)
                    original.setChecked(i, item, random.bounded(2) == 1);
                break;
            case FieldKind::RadioGroup:
                // Shifts the range so that "no choice" can come up too: with 3 items, bounded(4)
                // gives 0 to 3, and the index is -1 to 2.
                original.setSelectedIndex(i, int(random.bounded(original.itemCount(i) + 1)) - 1);
                break;
            }
        }
        const QByteArray bytes = written(original);
        Document copy;
        copy.clear();
        QVERIFY2(readInto(copy, bytes).ok(), qPrintable(u"seed %1, round %2"_s.arg(seed).arg(round)));
        QCOMPARE(written(copy), bytes); // its memos as read, not decoded yet
        for (int i = 0; i < original.fieldCount(); ++i) {
            const QString what = u"seed %1, round %2, %3"_s.arg(seed).arg(round).arg(original.info(i).name);
            const FieldKind kind = original.info(i).kind();
            if (kind == FieldKind::Memo) {
                QVERIFY2(copy.lines(i) == original.lines(i), qPrintable(what));
            } else if (kind == FieldKind::RadioGroup) {
                QVERIFY2(copy.selectedIndex(i) == original.selectedIndex(i), qPrintable(what));
            } else if (kind == FieldKind::CheckGroup || kind == FieldKind::CheckBox) {
                for (int item = 0; item < qMax(1, original.itemCount(i)); ++item)
                    QVERIFY2(copy.isChecked(i, item) == original.isChecked(i, item), qPrintable(what));
            } else {
                // Looks at the original, not the copy: setText() must already have turned line
                // breaks into blanks, or a value would spill into the next record.
                QVERIFY2(!original.text(i).contains(u'\r') && !original.text(i).contains(u'\n'), qPrintable(what));
                QVERIFY2(copy.text(i) == original.text(i), qPrintable(what));
            }
        }
        // Comparing the lines has by now read the memos as text, so this checks that a decoded
        // memo is written to the same bytes as one still held as read.
        QCOMPARE(written(copy), bytes);
    }
}

void TestDocumentFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("windows1250");
    QTest::addColumn<QStringList>("expected"); // "name=text"

    // "Zażółć gęślą jaźń" and "PÓŁKA" in Windows-1250; the second is also valid UTF-8, of "PӣKA".
    const QByteArray zazolc = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
    const QByteArray polka = "P\xD3\xA3KA";
    QTest::newRow("UTF-8") << "object211\r\nZażółć gęślą jaźń\r\nobject232\r\n2\r\nŁódź\r\nŚląsk\r\n"_ba << false
                           << QStringList{u"object211=Zażółć gęślą jaźń"_s, u"object232=Łódź\nŚląsk"_s};
    QTest::newRow("UTF-8 with letters Windows-1250 has not")
        << "object211\r\nОлександр Коваль\r\nobject212\r\nPӣKA\r\n"_ba << false
        << QStringList{u"object211=Олександр Коваль"_s, u"object212=PӣKA"_s};
    QTest::newRow("Windows-1250") << "object211\r\n" + zazolc + "\r\nobject212\r\n" + polka +
                                         "\r\nobject232\r\n2\r\n\xA3\xF3"
                                         "d\x9F\r\n" +
                                         polka +
                                         "\r\nobject213\r\n\x84"
                                         "cytat\x94 \x96 \x80\r\n"
                                  << true
                                  << QStringList{u"object211=Zażółć gęślą jaźń"_s, u"object212=PÓŁKA"_s,
                                                 u"object232=Łódź\nPÓŁKA"_s, u"object213=„cytat” – €"_s};
    // Lines of two programs in one file: each stays what it was written in.
    QTest::newRow("mixed lines") << "object211\r\nŚląsk\r\nobject212\r\n" + zazolc + "\r\nobject232\r\n3\r\nŁódź\r\n" +
                                        zazolc + "\r\n" + polka + "\r\n"
                                 << true
                                 << QStringList{u"object211=Śląsk"_s, u"object212=Zażółć gęślą jaźń"_s,
                                                u"object232=Łódź\nZażółć gęślą jaźń\nPÓŁKA"_s};
    QTest::newRow("Windows-1250 in a line that names no field")
        << "\xB3\xB9ka\r\nobject211\r\nAla\r\n"_ba << false << QStringList{u"object211=Ala"_s};
    QTest::newRow("the five bytes the code page leaves out")
        << "object211\r\n\x81\x83\x88\x90\x98\r\n"_ba << true
        << QStringList{u"object211=\u0081\u0083\u0088\u0090\u0098"_s};
}

// A document of an older program, in Windows-1250, reads with its Polish letters and says so;
// written again it is UTF-8, which reads back the same.
void TestDocumentFile::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, windows1250);
    QFETCH(QStringList, expected);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Document doc;
    DocumentFile::ReadNotes notes;
    QVERIFY(DocumentFile::read(buffer, doc, &notes).ok());
    QCOMPARE(notes.windows1250, windows1250);
    for (const QString& e : expected) {
        const qsizetype at = e.indexOf(u'=');
        QCOMPARE(doc.text(doc.indexOf(e.left(at))), e.mid(at + 1));
    }
    const QByteArray utf8 = written(doc);
    QVERIFY(QByteArrayView(utf8).isValidUtf8());
    Document again;
    QVERIFY(readInto(again, utf8).ok());
    QCOMPARE(written(again), utf8);
}

void TestDocumentFile::foreignFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("foreign");
    test::TestEnvironment* env = &m_files;
    const auto make = [&](const QString& name, const QByteArray& bytes) { return fixtureFile(*env, name, bytes); };
    QTest::newRow("a PDF") << make(u"a.pdf"_s, "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n") << true;
    QTest::newRow("/etc/passwd") << u"/etc/passwd"_s << true;
    QTest::newRow("a program") << QStandardPaths::findExecutable(u"sh"_s) << true;
    QTest::newRow("a shared library") << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + u"/libQt6Core.so.6"_s
                                      << true;
    QTest::newRow("a letter of blank lines") << make(u"blank.qbt"_s, "\r\n\r\n") << true;
    QTest::newRow("an empty file opens") << make(u"empty.qbt"_s, "") << false;
    QTest::newRow("a byte-order mark alone is empty") << make(u"bom.qbt"_s, "\xEF\xBB\xBF") << false;
    QTest::newRow("a field named late") << make(u"late.qbt"_s, QByteArray(200000, 'x') + "\r\nobject211\r\nAla\r\n")
                                        << false;
    QTest::newRow("a file that cannot be read is refused for its reason") << u"/nie/ma/takiego.qbt"_s << false;
}

// A file in which no line names a field is no documentation: the reading refuses it rather than
// give an empty one that the next save would write over it.
void TestDocumentFile::foreignFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, foreign);
    QCOMPARE(DocumentFile::isForeignFile(path), foreign);
    Document doc;
    const IoResult result = DocumentFile::load(path, doc);
    if (foreign)
        QCOMPARE(result.reason, u"nie zawiera żadnego pola"_s);
    else if (QFile::exists(path))
        QVERIFY2(result.ok(), qPrintable(result.reason));
}

// The tests need no windows, so this main creates a QCoreApplication and runs without a display.
// The moc include must follow, because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"

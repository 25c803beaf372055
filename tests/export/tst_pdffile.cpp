// The PDF files the engine reads and writes: its pages found through the cross references, a
// stream read by its length, an update appended without touching what was there, and files
// that are cut short, loop or lie about their offsets refused with a reason.
#include "export/pdffile.h"
#include "support/printing.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Two pages under a tree with an inner node; the second inherits its resources.
QByteArray twoPages()
{
    // Objects are numbered from 1 in list order, so the tests' numbers depend on this order: the
    // tree root is 2, the inner node 3, the pages 4 and 5, their shared content 6, the font 7.
    // Object 8 holds 12, the byte count of "BT (a) Tj ET"; changing that text means changing the
    // number too.
    return test::pdfOf(
        {"<</Type /Catalog /Pages 2 0 R>>",
         "<</Type /Pages /Kids [3 0 R] /Count 2 /Resources <</Font <</F1 7 0 R>>>> /MediaBox [0 0 100 200]>>",
         "<</Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2>>",
         "<</Type /Page /Parent 3 0 R /Contents 6 0 R /Resources <</XObject <<>>>>>>",
         "<</Type /Page /Parent 3 0 R /Contents 6 0 R /MediaBox [0 0 300 400]>>",
         "<</Length 8 0 R>>\nstream\nBT (a) Tj ET\nendstream", "<</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>",
         "12"});
}

} // namespace

class TestPdfFile : public QObject {
    Q_OBJECT
private slots:
    void pagesInOrderWithWhatTheyInherit();
    void valuesKeepTheirBytes();
    void updateAddsWithoutTouchingTheFile();
    void brokenFiles_data();
    void brokenFiles();
};

void TestPdfFile::pagesInOrderWithWhatTheyInherit()
{
    QString reason;
    const std::optional<pdf::File> file = pdf::File::parse(twoPages(), &reason);
    QVERIFY2(file, qPrintable(reason));
    const auto pages = file->pages(&reason);
    QVERIFY2(pages, qPrintable(reason));
    QCOMPARE(pages->size(), 2);
    // The number is the page's object number, not its place in the document; the order comes from
    // /Kids [4 0 R 5 0 R] in the inner node 3.
    QCOMPARE(pages->at(0).number, 4);
    QCOMPARE(pages->at(1).number, 5);
    // Page 4 has no MediaBox and neither has its parent 3, so the value comes from two levels up,
    // in object 2. Page 5 carries its own, and the nearest one wins.
    QCOMPARE(pages->at(0).mediaBox.serialized(), QByteArray("[0 0 100 200]"));
    QCOMPARE(pages->at(1).mediaBox.serialized(), QByteArray("[0 0 300 400]"));
    QVERIFY(pages->at(0).resources.find("XObject"));
    QVERIFY(pages->at(1).resources.find("Font")); // from the tree above it

    // A stream whose length is an object of its own.
    const std::optional<pdf::Object> content = file->object(6, &reason);
    // The stream's /Length is 8 0 R, so reading object 6 means looking up object 8 first and then
    // taking exactly 12 bytes, without the line break before endstream.
    QVERIFY2(content, qPrintable(reason));
    QVERIFY(content->isStream);
    QCOMPARE(content->stream, QByteArray("BT (a) Tj ET"));
    QVERIFY(pdf::isComplete(twoPages(), &reason));
}

void TestPdfFile::valuesKeepTheirBytes()
{
    // In the file the string reads (x \) (y)): the escaped parenthesis closes nothing, the inner
    // pair is balanced, and only the last one ends the value. In the array, 4 0 R has to be told
    // apart from three plain numbers.
    const QByteArray dictionary = "<</A (x \\) (y)) /B <0A1b> /C [1 2.5 -3 /N 4 0 R true null] /D <</E 5 0 R>>>>";
    QString reason;
    const std::optional<pdf::File> file =
        pdf::File::parse(test::pdfOf({"<</Type /Catalog /Pages 2 0 R>>", dictionary}), &reason);
    // Object 2 is no page tree although the catalog points to it. That is enough here, because
    // parse() accepts a file without walking its pages.
    QVERIFY2(file, qPrintable(reason));
    const pdf::Value value = file->object(2)->value;
    QCOMPARE(value.find("A")->text, QByteArray("(x \\) (y))"));
    QCOMPARE(value.find("B")->text, QByteArray("<0A1b>"));
    QCOMPARE(value.find("C")->serialized(), QByteArray("[1 2.5 -3 /N 4 0 R true null]"));
    // A reference keeps the number it names without being followed; this file has no object 5.
    QCOMPARE(value.find("D")->find("E")->number, 5);
    QCOMPARE(value.find("C")->items.at(0).toInteger(), std::optional<qint64>(1));
    // 2.5 gives no integer instead of a rounded one, so a caller can tell a fraction from a whole
    // number.
    QCOMPARE(value.find("C")->items.at(1).toInteger(), std::nullopt);
    // Text is written as hexadecimal UTF-16, high byte first, after the byte order mark FEFF: Ł is
    // 0141 and the digit 1 is 0031.
    QCOMPARE(pdf::Value::textString(u"Ł1"_s).text, QByteArray("<FEFF01410031>"));
}

void TestPdfFile::updateAddsWithoutTouchingTheFile()
{
    const QByteArray original = twoPages();
    QString reason;
    const std::optional<pdf::File> file = pdf::File::parse(original, &reason);
    QVERIFY(file);
    pdf::Update update(*file);
    // The braces give an object's value, whether it is a stream, and the stream's bytes. The file
    // uses numbers 1 to 8, so the first added object becomes 9.
    const int added = update.add({pdf::Value::dictionary(), true, QByteArray("q Q")});
    QCOMPARE(added, 9);
    // This is a copy, changed on its own and handed to the update by replace(). Both pages draw
    // content 6, so the addition goes into page 5's /Contents as a second entry, and page 4 stays
    // as it was.
    pdf::Value page = file->object(5)->value;
    page.set("Contents", pdf::Value::array({pdf::Value::reference(6), pdf::Value::reference(added)}));
    update.replace(5, {page, false, {}});
    pdf::Value info = pdf::Value::dictionary();
    info.set("Title", pdf::Value::textString(u"Karta"_s));
    // The info dictionary is the second added object and gets number 10; the trailer only refers
    // to it.
    update.setTrailer("Info", pdf::Value::reference(update.add({info, false, {}})));
    const QByteArray updated = update.bytes();
    // The old bytes must stay at the front unchanged, since the offsets in the old table count
    // from the start of the file.
    QVERIFY(updated.startsWith(original));

    const std::optional<pdf::File> reread = pdf::File::parse(updated, &reason);
    QVERIFY2(reread, qPrintable(reason));
    // The size is one more than the highest object number: 0 to 8 from the original, then 9 and
    // 10.
    QCOMPARE(reread->size(), 11);
    QCOMPARE(reread->object(added)->stream, QByteArray("q Q"));
    QCOMPARE(reread->object(5)->value.find("Contents")->items.size(), 2);
    QCOMPARE(reread->object(4)->value.serialized(), file->object(4)->value.serialized()); // from the old table
    QCOMPARE(reread->resolved(*reread->trailer().find("Info")).find("Title")->text,
             pdf::Value::textString(u"Karta"_s).text);
    QVERIFY(reread->pages(&reason));
}

void TestPdfFile::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("object"); // 0: the file is refused as a whole; else the object that cannot be read
    // A fragment of the Polish message, enough to tell one cause of refusal from another.
    QTest::addColumn<QString>("reason");
    const QByteArray whole = twoPages();
    const QByteArray catalog = "<</Type /Catalog /Pages 2 0 R>>";
    const QByteArray onePage = "<</Type /Pages /Kids [3 0 R] /Count 1>>";
    QTest::newRow("empty") << QByteArray() << 0 << u"nie jest plik PDF"_s;
    QTest::newRow("only the header") << QByteArray("%PDF-1.4\nnic") << 0 << u"niepełny"_s;
    QTest::newRow("cut short") << whole.left(whole.size() - 30) << 0 << u"niepełny"_s;
    // The file's ending is kept but the bytes before it are gone, so the startxref there no longer
    // gives the place of a table.
    QTest::newRow("cut inside a stream") << whole.left(whole.indexOf("BT (a)")) + whole.right(60) << 0
                                         << u"odsyłaczy"_s;
    QByteArray farOffset = whole;
    // Adding 10 steps over "startxref" and its line break to the offset itself, whose three digits
    // are replaced.
    farOffset.replace(whole.lastIndexOf("startxref\n") + 10, 3, "999999");
    QTest::newRow("startxref past the end") << farOffset << 0 << u"odsyłaczy pliku PDF jest uszkodzona"_s;
    // The misspelled word has the same length as the right one, so the offsets still hold and only
    // the keyword at the table's place is wrong.
    QTest::newRow("no table there") << QByteArray(whole).replace("xref\n0 9", "xqef\n0 9") << 0
                                    << u"nie ma tablicy odsyłaczy"_s;
    QTest::newRow("previous table is itself") << test::pdfOf({catalog}, "<</Size 2 /Root 1 0 R /Prev XREF>>") << 0
                                              << u"odsyłaczy pliku PDF jest uszkodzona"_s;
    QTest::newRow("no root") << test::pdfOf({catalog}, "<</Size 2>>") << 0 << u"Root"_s;
    // Object 2 names itself as its only kid, so a walk that did not notice would never reach a
    // page.
    QTest::newRow("a page tree that loops")
        << test::pdfOf({catalog, "<</Type /Pages /Kids [2 0 R] /Count 1>>"}) << 0 << u"drzewo stron"_s;
    QTest::newRow("no pages") << test::pdfOf({catalog, "<</Type /Pages /Kids [] /Count 0>>"}) << 0
                              << u"żadnej strony"_s;
    // The page tree is sound, so the file passes as a whole, and the length is found wrong only
    // when object 4 is read.
    QTest::newRow("a stream longer than the file")
        << test::pdfOf({catalog, onePage, "<</Type /Page /Contents 4 0 R>>", "<</Length 99999>>\nstream\nx\nendstream"})
        << 4 << u"długość"_s;
    // Object 4 is 5000 opening brackets and no page refers to it; reading it has to end in a
    // syntax error however deep the nesting goes.
    QTest::newRow("nesting without end") << test::pdfOf({catalog, onePage, "<</Type /Page>>", QByteArray(5000, '[')})
                                         << 4 << u"składnię"_s;
}

// Each is refused with its reason; none crashes, hangs or reads outside the bytes.
void TestPdfFile::brokenFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, object);
    QFETCH(QString, reason);
    QString why;
    if (object == 0) {
        QVERIFY(!pdf::isComplete(bytes, &why));
    } else {
        // The file itself has to pass first, so that the reason compared below comes from reading
        // the one object.
        QVERIFY2(pdf::isComplete(bytes, &why), qPrintable(why));
        QVERIFY(!pdf::File::parse(bytes, &why)->object(object, &why));
    }
    QVERIFY2(why.contains(reason), qPrintable(why));
}

QTEST_GUILESS_MAIN(TestPdfFile)
#include "tst_pdffile.moc"

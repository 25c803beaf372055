/*
 * Runs the four imports of the aids module directly on a Document and compares its fields before
 * and after. directions() holds one table entry per import, and the first two tests loop over it
 * through the index that addDirections() puts into each data row. setValue(), valueOf() and
 * snapshot() turn fields of different kinds into strings, so one test body can serve every import.
 * The remaining tests each take one conversion that is more than a plain copy: joining and
 * splitting the document number, matching choices by position, the unit kind, and the hour. They
 * start from a new Document per row, so no state passes from one row to the next.
 */
#include "aids/imports.h"

#include "document/document.h"
#include "support/testenvironment.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// The field name is resolved through Document::indexOf() at the time of use. For a radio group the
// index is written as decimal text, so "1" means the second item.
struct Value {
    QString field;
    QString value; // a text, a date, a combo's item; a radio group's index
};

// The lists in sources and expected are not paired by position, because one source can fill
// several destinations: object415 with "XYZ987654" gives object207 "XYZ" and object208 "987654".
// The expected list must be complete, since copiesEveryField() fails on a written field that is
// missing from it.
struct Direction {
    QString (*run)(Document&);
    QString report;
    QList<Value> sources;  // a distinct marker in every source field
    QList<Value> expected; // every field the import writes, and what it holds then
};

const QString kFromProtocol = u"Zimportowano dane z Protokołu wypadku"_s;
const QString kFromCard = u"Zimportowano dane z Karty wypadku"_s;

// clang-format off
const QList<Direction>& directions()
{
    // The order matters: addDirections() refers to these entries by the indices 0 to 3, so an
    // entry added or moved here needs the same change there. The list is static, so the references
    // that the tests take from it stay valid.
    static const QList<Direction> all = {
        // Button5: protocol → card
        {aids::importCardFromProtocol, kFromProtocol,
         {{u"object410"_s, u"Budex sp. z o.o."_s}, {u"object411"_s, u"ul. Polna 1, Warszawa"_s},
          {u"object412"_s, u"5260250995"_s}, {u"object413"_s, u"012345678"_s}, {u"object414"_s, u"70010112345"_s},
          {u"object415"_s, u"XYZ987654"_s}, {u"object428"_s, u"Jan Kowalski"_s}, {u"object520"_s, u"05.03.1980"_s},
          {u"object521"_s, u"Radom"_s}, {u"object522"_s, u"26-600"_s}, {u"object523"_s, u"Kozienice"_s},
          {u"object524"_s, u"Lipowa"_s}, {u"object525"_s, u"7"_s}, {u"object526"_s, u"12"_s},
          {u"object431"_s, u"14.06.2021"_s}, {u"object430"_s, u"Anna Nowak"_s},
          {u"object440"_s, u"Upadek z rusztowania.\nDruga linia."_s}, {u"object470"_s, u"JEST"_s},
          {u"object472"_s, u"Uzasadnienie.\nCiąg dalszy"_s}, {u"object450"_s, u"Przyczyny\n"_s},
          {u"object553"_s, u"Nie stwierdzono."_s}, {u"object613"_s, u"Maria Kowalska"_s},
          {u"object713"_s, u"20.06.2021"_s}, {u"object511"_s, u"18.06.2021"_s}, {u"object512"_s, u"Brak przeszkód"_s},
          {u"object516"_s, u"Załącznik 1\nZałącznik 2"_s}},
         {{u"object211"_s, u"Budex sp. z o.o."_s}, {u"object212"_s, u"ul. Polna 1, Warszawa"_s},
          {u"object213"_s, u"5260250995"_s}, {u"object313"_s, u"012345678"_s}, {u"object205"_s, u"70010112345"_s},
          {u"object207"_s, u"XYZ"_s}, {u"object208"_s, u"987654"_s}, {u"object221"_s, u"Jan Kowalski"_s},
          {u"object223"_s, u"05.03.1980"_s}, {u"object323"_s, u"Radom"_s}, {u"object911"_s, u"26-600"_s},
          {u"object912"_s, u"Kozienice"_s}, {u"object913"_s, u"Lipowa"_s}, {u"object914"_s, u"7"_s},
          {u"object915"_s, u"12"_s}, {u"object231"_s, u"14.06.2021"_s}, {u"object331"_s, u"Anna Nowak"_s},
          {u"object232"_s, u"Upadek z rusztowania.\nDruga linia."_s}, {u"object234"_s, u"jest"_s},
          {u"object330"_s, u"Uzasadnienie.\nCiąg dalszy"_s}, {u"object335"_s, u"Przyczyny\n"_s},
          {u"object336"_s, u"Nie stwierdzono."_s}, {u"object241"_s, u"Maria Kowalska"_s},
          {u"object341"_s, u"20.06.2021"_s}, {u"object242"_s, u"18.06.2021"_s}, {u"object243"_s, u"Brak przeszkód"_s},
          {u"object245"_s, u"Załącznik 1\nZałącznik 2"_s}}},
        // Button4: card → protocol
        {aids::importProtocolFromCard, kFromCard,
         {{u"object211"_s, u"Firma A"_s}, {u"object212"_s, u"Adres A"_s}, {u"object213"_s, u"1111111111"_s},
          {u"object313"_s, u"222222222"_s}, {u"object205"_s, u"33333333333"_s}, {u"object207"_s, u"ABC"_s},
          {u"object208"_s, u"123456"_s}, {u"object221"_s, u"Poszkodowany B"_s}, {u"object223"_s, u"01.02.1970"_s},
          {u"object323"_s, u"Miejsce C"_s}, {u"object911"_s, u"00-001"_s}, {u"object912"_s, u"Miasto D"_s},
          {u"object913"_s, u"Ulica E"_s}, {u"object914"_s, u"1a"_s}, {u"object915"_s, u"2b"_s},
          {u"object231"_s, u"03.04.2022"_s}, {u"object331"_s, u"Zgłaszający F"_s},
          {u"object232"_s, u"Okoliczności G\n\nH"_s}, {u"object234"_s, u"nie jest"_s},
          {u"object330"_s, u"Uzasadnienie I"_s}, {u"object335"_s, u"Przyczyny J"_s},
          {u"object336"_s, u"Stwierdzono K"_s}, {u"object241"_s, u"Zapoznany L"_s}, {u"object341"_s, u"05.06.2022"_s},
          {u"object242"_s, u"07.08.2022"_s}, {u"object243"_s, u"Przeszkody M"_s}, {u"object245"_s, u"Załączniki N"_s}},
         {{u"object410"_s, u"Firma A"_s}, {u"object411"_s, u"Adres A"_s}, {u"object412"_s, u"1111111111"_s},
          {u"object413"_s, u"222222222"_s}, {u"object414"_s, u"33333333333"_s}, {u"object415"_s, u"ABC 123456"_s},
          {u"object428"_s, u"Poszkodowany B"_s}, {u"object520"_s, u"01.02.1970"_s}, {u"object521"_s, u"Miejsce C"_s},
          {u"object522"_s, u"00-001"_s}, {u"object523"_s, u"Miasto D"_s}, {u"object524"_s, u"Ulica E"_s},
          {u"object525"_s, u"1a"_s}, {u"object526"_s, u"2b"_s}, {u"object431"_s, u"03.04.2022"_s},
          {u"object430"_s, u"Zgłaszający F"_s}, {u"object440"_s, u"Okoliczności G\n\nH"_s},
          {u"object470"_s, u"NIE JEST"_s}, {u"object472"_s, u"Uzasadnienie I"_s}, {u"object450"_s, u"Przyczyny J"_s},
          {u"object553"_s, u"Stwierdzono K"_s}, {u"object613"_s, u"Zapoznany L"_s}, {u"object713"_s, u"05.06.2022"_s},
          {u"object511"_s, u"07.08.2022"_s}, {u"object512"_s, u"Przeszkody M"_s}, {u"object516"_s, u"Załączniki N"_s}}},
        // Button2: card → statistical card
        {aids::importStatisticalFromCard, kFromCard,
         {{u"object313"_s, u"222222222"_s}, {u"object223"_s, u"01.02.1970"_s}},
         {{u"object043"_s, u"222222222"_s}, {u"object002"_s, u"1970"_s}}},
        // Button3: protocol → statistical card
        {aids::importStatisticalFromProtocol, kFromProtocol,
         {{u"object413"_s, u"987654321"_s}, {u"object471"_s, u"traktowany na równi z wypadkiem przy pracy"_s},
          {u"object426"_s, u"05.03.2021"_s}, {u"object427"_s, u"07:30"_s}, {u"object520"_s, u"09.11.1985"_s}},
         {{u"object043"_s, u"987654321"_s}, {u"Object044"_s, u"1"_s}, {u"object016"_s, u"05.03.2021"_s},
          {u"object036"_s, u"05"_s}, {u"object037"_s, u"03"_s}, {u"object038"_s, u"2021"_s},
          {u"object017"_s, u"07"_s}, {u"object002"_s, u"1985"_s}}},
    };
    return all;
}
// clang-format on

QString valueOf(const Document& doc, int index)
{
    // Reads a field as one comparable string, whatever its kind. A radio group gives its index,
    // with "-1" when nothing is selected.
    switch (doc.info(index).kind()) {
    case FieldKind::RadioGroup:
        return QString::number(doc.selectedIndex(index));
    case FieldKind::CheckGroup:
    case FieldKind::CheckBox: {
        QString checks;
        // One character per item, for example "x--" when only the first of three is checked. The
        // lower bound of 1 makes sure that a field reporting no items still contributes its one
        // state.
        for (int i = 0; i < std::max(1, doc.itemCount(index)); ++i)
            checks += doc.isChecked(index, i) ? u'x' : u'-';
        return checks;
    }
    default:
        return doc.text(index);
    }
}

// Counterpart of valueOf() for radio groups and text fields. toInt() turns text that is not a
// number into 0, so a mistyped radio value in the table would silently select the first item.
void setValue(Document& doc, const Value& v)
{
    const int index = doc.indexOf(v.field);
    if (doc.info(index).kind() == FieldKind::RadioGroup)
        doc.setSelectedIndex(index, v.value.toInt());
    else
        doc.setText(index, v.value);
}

// Every value and enabled state of the document, to see what an import touched.
QStringList snapshot(const Document& doc)
{
    // The position in the list equals the field index, which lets copiesEveryField() replace
    // single entries by index. An entry looks like "Radom|on", so a change in either the value or
    // the enabled state makes two snapshots differ.
    QStringList all;
    for (int i = 0; i < doc.fieldCount(); ++i)
        all << valueOf(doc, i) + (doc.isEnabled(i) ? u"|on"_s : u"|off"_s);
    return all;
}

// Shared by both tests that cover all four imports. A row carries only the index into
// directions(), and the row name tells in the test log which import failed.
void addDirections()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("Button5 card from protocol") << 0;
    QTest::newRow("Button4 protocol from card") << 1;
    QTest::newRow("Button2 statistical from card") << 2;
    QTest::newRow("Button3 statistical from protocol") << 3;
}

} // namespace

class TestImports : public QObject {
    Q_OBJECT
private slots:
    void copiesEveryField_data() { addDirections(); }
    void copiesEveryField();
    void emptySourceEmptiesDestinations_data() { addDirections(); }
    void emptySourceEmptiesDestinations();

    void seriesAndNumber_data();
    void seriesAndNumber();
    void choiceByPosition_data();
    void choiceByPosition();
    void unitKindFromProtocol_data();
    void unitKindFromProtocol();
    void hourOfAccident_data();
    void hourOfAccident();
};

// Each destination holds its source's marker; nothing else changes, no enabled state either;
// pressing the button again changes nothing.
void TestImports::copiesEveryField()
{
    QFETCH(int, direction);
    const Direction& d = directions().at(direction);

    Document doc;
    for (const Value& v : d.sources)
        setValue(doc, v);
    // The snapshot comes after the sources are filled in and before the import, so it differs from
    // the later one only by what the import did. Connecting after the sources are set likewise
    // keeps their own change signals out of the written set.
    QStringList before = snapshot(doc);
    QSet<int> written;
    connect(&doc, &Document::fieldChanged, this, [&](int index) { written.insert(index); });

    QCOMPARE(d.run(doc), d.report);

    const QStringList after = snapshot(doc);
    QSet<int> expected;
    for (const Value& v : d.expected) {
        const int index = doc.indexOf(v.field);
        expected.insert(index);
        QCOMPARE(valueOf(doc, index), v.value);
        // Takes over the new entry of a destination that has just been checked. What remains
        // different between the two snapshots is then a field the import had no business touching.
        before[index] = after.at(index);
    }
    // Compares in both directions: a destination without a change signal fails just as an unlisted
    // field with one does. This needs table values that differ from those of a new form, because
    // writing an equal value is expected to signal nothing, as the second run below shows.
    QCOMPARE(written, expected);
    QCOMPARE(after, before);

    written.clear();
    QCOMPARE(d.run(doc), d.report);
    QVERIFY(written.isEmpty());
}

// From a form that holds nothing, the destinations take the empty values: empty texts, blank
// dates, the empty item, no unit kind, no year; only the protocol's document number keeps the
// blank that joins the card's series and number.
void TestImports::emptySourceEmptiesDestinations()
{
    QFETCH(int, direction);
    const Direction& d = directions().at(direction);

    // Stays untouched and supplies the empty value for each kind of field, so the test needs no
    // list of blanks of its own.
    const Document fresh;
    Document doc;
    // Fills the destinations first, while the import's sources stay empty. Without this the
    // destinations would already be empty, and an import that skipped empty sources would pass
    // unnoticed.
    for (const Value& v : d.expected)
        setValue(doc, v);
    d.run(doc);
    for (const Value& v : d.expected) {
        const int index = doc.indexOf(v.field);
        // The joined document number is "" + " " + "", a single blank, whereas a new form holds
        // something else there.
        const QString empty = v.field == u"object415" ? u" "_s : valueOf(fresh, index);
        QVERIFY2(valueOf(doc, index) == empty, qPrintable(v.field + u": "_s + valueOf(doc, index)));
    }
}

// Card → protocol joins series and number with one blank; protocol → card splits after the
// third character, so the round trip moves the blank to the front of the number.
void TestImports::seriesAndNumber_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("seriesBack");
    QTest::addColumn<QString>("numberBack");
    QTest::newRow("three-letter series") << u"ABC"_s << u"123456"_s << u"ABC 123456"_s << u"ABC"_s << u" 123456"_s;
    // The joined text is one blank. Taking its first three characters gives that blank back as the
    // series and leaves nothing for the number.
    QTest::newRow("both empty") << QString() << QString() << u" "_s << u" "_s << QString();
    // With two letters the blank is itself the third character of "AB 12", so it ends up in the
    // series and not in the number. With four letters, in the next row, the cut falls inside the
    // series: "ABCD 1" becomes "ABC" and "D 1".
    QTest::newRow("short series") << u"AB"_s << u"12"_s << u"AB 12"_s << u"AB "_s << u"12"_s;
    QTest::newRow("long series") << u"ABCD"_s << u"1"_s << u"ABCD 1"_s << u"ABC"_s << u"D 1"_s;
}

void TestImports::seriesAndNumber()
{
    QFETCH(QString, series);
    QFETCH(QString, number);
    QFETCH(QString, joined);
    QFETCH(QString, seriesBack);
    QFETCH(QString, numberBack);

    Document doc;
    doc.setText(u"object207", series);
    doc.setText(u"object208", number);
    // Both imports work on the same document, and their order matters: the first fills object415,
    // and the second reads it and overwrites the series and number it was made from.
    aids::importProtocolFromCard(doc);
    QCOMPARE(doc.text(u"object415"), joined);
    aids::importCardFromProtocol(doc);
    QCOMPARE(doc.text(u"object207"), seriesBack);
    QCOMPARE(doc.text(u"object208"), numberBack);
}

// Row 19 maps the items by position; a typed text is no choice.
void TestImports::choiceByPosition_data()
{
    QTest::addColumn<bool>("toProtocol");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jest") << true << u"jest"_s << u"JEST"_s;
    QTest::newRow("nie jest") << true << u"nie jest"_s << u"NIE JEST"_s;
    QTest::newRow("NIE JEST") << false << u"NIE JEST"_s << u"nie jest"_s;
    // The item is spelled "nie jest", so the capital letter alone makes this a typed text. In the
    // next row the card's spelling is likewise no item of the protocol's combo. Both must give an
    // empty destination, not the text itself.
    QTest::newRow("typed text to the protocol") << true << u"Nie jest"_s << QString();
    QTest::newRow("typed text to the card") << false << u"nie jest"_s << QString();
}

void TestImports::choiceByPosition()
{
    QFETCH(bool, toProtocol);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    Document doc;
    const QString from = toProtocol ? u"object234"_s : u"object470"_s;
    const QString to = toProtocol ? u"object470"_s : u"object234"_s;
    doc.setText(doc.indexOf(from), source);
    // Selects an item in the destination beforehand, so the rows that expect an empty text show
    // that the import clears an old choice instead of leaving it.
    doc.chooseItem(doc.indexOf(to), 1);
    toProtocol ? aids::importProtocolFromCard(doc) : aids::importCardFromProtocol(doc);
    QCOMPARE(doc.text(doc.indexOf(to)), expected);
}

// Object044 takes the protocol's choice among its non-blank items.
void TestImports::unitKindFromProtocol_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("selected");
    QTest::newRow("wypadkiem przy pracy") << u"wypadkiem przy pracy"_s << 0;
    // The position is counted without the combo's empty item, so the second wording gives index 1.
    // The empty item itself gives -1, no selection.
    QTest::newRow("traktowany na równi") << u"traktowany na równi z wypadkiem przy pracy"_s << 1;
    QTest::newRow("empty item") << QString() << -1;
    // This text is the ending of both items, so the row also shows that a partial match does not
    // count as a choice.
    QTest::newRow("typed text") << u"przy pracy"_s << -1;
}

void TestImports::unitKindFromProtocol()
{
    QFETCH(QString, choice);
    QFETCH(int, selected);

    Document doc;
    doc.setText(u"object471", choice);
    // Starts from an index other than the expected one: 0 when 1 is expected, otherwise 1. The
    // import therefore has to move the selection in every row, also to -1.
    QVERIFY(doc.setSelectedIndex(doc.indexOf(u"Object044"), selected == 1 ? 0 : 1));
    aids::importStatisticalFromProtocol(doc);
    QCOMPARE(doc.selectedIndex(u"object044"), selected);
}

// The hour is the first two characters of the protocol's text, whatever they are.
void TestImports::hourOfAccident_data()
{
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("expected");
    // Nothing is parsed or padded: the first two characters of "7:30" are "7:". A text shorter
    // than two characters, such as "9", is taken whole.
    QTest::newRow("one digit and minutes") << u"7:30"_s << u"7:"_s;
    QTest::newRow("two digits and minutes") << u"07:30"_s << u"07"_s;
    QTest::newRow("two digits") << u"12"_s << u"12"_s;
    QTest::newRow("one digit") << u"9"_s << u"9"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestImports::hourOfAccident()
{
    QFETCH(QString, hour);
    QFETCH(QString, expected);

    Document doc;
    doc.setText(u"object427", hour);
    // No row expects "23", so a value left over from before the import cannot pass for a result,
    // not even in the empty row.
    doc.setText(u"object017", u"23"_s);
    aids::importStatisticalFromProtocol(doc);
    QCOMPARE(doc.text(u"object017"), expected);
}

TEREVIN_TEST_MAIN(TestImports)
#include "tst_imports.moc"

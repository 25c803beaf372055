/*
 * Tests what happens to other fields when the user leaves or changes one: wording is copied for a
 * code, sentences are written, a date is split, and dependent fields are enabled or disabled.
 * FieldRules is built on a Document and a HintStore; editingDone() stands for leaving a field,
 * while changes to check boxes and radio items are followed without a call. The rules remember the
 * value a field had at its last editing, so the moment they are built matters in nearly every
 * test. afterOpen(), afterNew() and afterImport() come after the values have been replaced.
 */
#include "aids/fieldrules.h"

#include "document/document.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"
#include "support/codecombos.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTest>

#include <algorithm>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
using namespace terevin;
using aids::FieldRules;

namespace {

// A file that cannot be opened gives an empty store, not a failure, so the callers have to look:
// initTestCase() asks for hint 225, and the test on the real hints file skips when the count is 0.
HintStore readHints(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return HintStore::read(file);
}

// A text that no rule writes. Finding it again after a rule has run shows that the rule left the
// field alone.
const QString kManual = u"opis wpisany ręcznie"_s;
// Ends without a full stop or an amount, so that the figure can be typed after it; this is the
// addition the rules must not overwrite later.
const QString kDrunk =
    u"Stwierdzono stan nietrzeźwości u poszkodowanego w momencie wypadku. zawartość alkoholu we krwi"_s;

} // namespace

// Every test builds its own Document and FieldRules, so no remembered value passes from one line
// of data to the next. The hints are the one thing shared.
class TestFieldRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void codeLookup_data();
    void codeLookup();
    void insurancePointFollowsTheCode_data();
    void insurancePointFollowsTheCode();
    void codeListsOfTheHintsFile_data();
    void codeListsOfTheHintsFile();

    void intoxicationSentences_data();
    void intoxicationSentences();
    void textRulesWriteOnlyAfterAChange_data();
    void textRulesWriteOnlyAfterAChange();

    void dateSplit_data();
    void dateSplit();

    void enablingRules_data();
    void enablingRules();
    void enablingRulesAfterOpenNewAndImport_data();
    void enablingRulesAfterOpenNewAndImport();
    void followers_data();
    void followers();
    void followersFromTheValuesAfterOpenAndNew_data();
    void followersFromTheValuesAfterOpenAndNew();
    void everyOwnEventHasItsRule();

private:
    // Filled once by initTestCase() and not changed after it.
    HintStore m_hints;
};

// Runs before all other tests. If the fixture is not there the check fails here, and QTest leaves
// out the rest instead of reporting every lookup.
void TestFieldRules::initTestCase()
{
    m_hints = readHints(test::testData(u"hints-fixture.txt"_s));
    QVERIFY(m_hints.contains(225));
}

// The combo is left with the code; the description held kManual before.
void TestFieldRules::codeLookup_data()
{
    // The lines pin how a code finds its wording. A line whose code is exactly the one typed is
    // preferred; failing that, the code matches as the beginning of a line. The wording is then
    // cut at a fixed place, the length of the code plus the three characters of " - ".
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");

    QTest::newRow("exact code") << u"object001"_s << u"2"_s << u"object101"_s << u"kobieta"_s;
    // A code without a line is no reason to lose what is there: the user may have typed both code
    // and description. An empty code, in the next line, does clear it.
    QTest::newRow("no line for the code keeps the description")
        << u"object001"_s << u"7"_s << u"object101"_s << kManual;
    QTest::newRow("empty code empties the description") << u"object001"_s << QString() << u"object101"_s << QString();
    // Hint 1 has a line "1 - …" but object003 reads its own list only.
    QTest::newRow("own list, not another field's") << u"object003"_s << u"1"_s << u"object103"_s << kManual;
    // Only code lines are read: a line that is the code alone, a heading or a title is never copied.
    QTest::newRow("code alone is no code line") << u"object003"_s << u"3"_s << u"object103"_s << kManual;
    QTest::newRow("heading") << u"object009"_s << u"Ko"_s << u"object109"_s << kManual;
    QTest::newRow("title") << u"object003"_s << u"Obywatelstwo"_s << u"object103"_s << kManual;
    // "6" is the beginning of a two-digit code. The cut after 1 + 3 characters falls right behind
    // that line's hyphen, so the blank that follows it stays in the result.
    QTest::newRow("one-character prefix among code lines")
        << u"object009"_s << u"6"_s << u"object109"_s << u" Biodro ze stawem biodrowym"_s;
    QTest::newRow("wording with a long dash")
        << u"object018"_s << u"021"_s << u"object118"_s << u"Teren budowy — obiekt w budowie"_s;
    QTest::newRow("wording with a hyphen")
        << u"object018"_s << u"022"_s << u"object118"_s << u"Teren budowy - obiekt rozbierany"_s;
    // "0" begins several codes of three digits, and the last such line wins. Cutting "nnn -
    // wording" after 1 + 3 characters leaves the hyphen in front.
    QTest::newRow("one-character prefix: last matching line")
        << u"object008"_s << u"0"_s << u"object108"_s << u"- złamania kości"_s;
    // With two characters the cut comes after 2 + 3, one further on than in the line before: the
    // hyphen is gone, the blank remains.
    QTest::newRow("two-character prefix")
        << u"object008"_s << u"01"_s << u"object108"_s << u" rany i urazy powierzchniowe"_s;
    // The code is not trimmed before the comparison, so a leading blank turns a known code into an
    // unknown one.
    QTest::newRow("blanks count") << u"object008"_s << u" 010"_s << u"object108"_s << kManual;
    QTest::newRow("X3 block") << u"object053"_s << u"111"_s << u"object153"_s << u"WŁASNOŚĆ SKARBU PAŃSTWA"_s;
    // The hyphen is itself a code here, the one for no further cause, and must not be taken for
    // the separator.
    QTest::newRow("item 27 first item") << u"object027"_s << u"-"_s << u"object127"_s << u"brak kolejnej przyczyny"_s;
    // The seven rows of item 27 share hint 27; the fixture's block 31 is never read.
    for (const auto& [combo, description] : {std::pair{u"object027", u"object127"},
                                             {u"object030", u"object130"},
                                             {u"object031", u"object131"},
                                             {u"object032", u"object132"},
                                             {u"object033", u"object133"},
                                             {u"object034", u"object134"},
                                             {u"object035", u"object135"}}) {
        const QString c = QString::fromUtf16(combo);
        // addRow() takes a printf format, so the name goes in as a plain C string.
        QTest::addRow("item 27 row %s", qPrintable(c))
            << c << u"001"_s << QString::fromUtf16(description) << u"wadliwa konstrukcja"_s;
    }
    // Points of one digit are stored with a blank in front, as the combo holds them. That is why a
    // "1" typed without it does not find this line.
    QTest::newRow("225 point with its leading blank")
        << u"object225"_s << u" 1"_s << u"object325"_s << u"punkt pierwszy"_s;
    QTest::newRow("225 point 3a") << u"object225"_s << u"3a"_s << u"object325"_s << u"punkt trzeci a"_s;
    QTest::newRow("225 case counts") << u"object225"_s << u"3A"_s << u"object325"_s << kManual;
    QTest::newRow("225 two-digit point") << u"object225"_s << u"14"_s << u"object325"_s << u"punkt czternasty"_s;
    // "12" also begins "12a", whose line comes later. Were the last match always taken, this would
    // give the wording of 12a; the exact code has to go first.
    QTest::newRow("225 point 12 is its own, not the 12a after it")
        << u"object225"_s << u"12"_s << u"object325"_s << u"punkt dwunasty"_s;
    QTest::newRow("225 point 12a") << u"object225"_s << u"12a"_s << u"object325"_s << u"punkt dwunasty a"_s;
    // No line has "1" alone as its code, so the match falls back to the beginning. Cutting "14 -
    // …" after four characters leaves the blank.
    QTest::newRow("225 typed 1 matches 10, 11, 14: the last wins")
        << u"object225"_s << u"1"_s << u"object325"_s << u" punkt czternasty"_s;
}

void TestFieldRules::codeLookup()
{
    QFETCH(QString, combo);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(QString, expected);

    Document doc;
    doc.setText(doc.indexOf(combo),
                u"(poprzedni)"_s); // the value of the last editing done, so that the code is a change
    // Building the rules records the present values as those last seen, so it must come after
    // "(poprzedni)" and before the new code. In the line with an empty code the combo would
    // otherwise go from empty to empty, which is no change, and the description would stay.
    FieldRules rules(doc, m_hints);
    doc.setText(doc.indexOf(description), kManual);
    doc.setText(doc.indexOf(combo), code);
    rules.editingDone(doc.indexOf(combo));
    QCOMPARE(doc.text(doc.indexOf(description)), expected);
}

// The point of art. 3 ust. 3 in the card's sentence is the code as the combo holds it.
void TestFieldRules::insurancePointFollowsTheCode_data()
{
    // The point is copied as it stands: blank included, and also when no hint line exists for it.
    // The description of the same combo behaves differently, keeping its text for an unknown code.
    QTest::addColumn<QString>("code");
    QTest::newRow("matching point keeps its blank") << u" 2"_s;
    QTest::newRow("no matching line") << u"99"_s;
    QTest::newRow("empty") << QString();
}

void TestFieldRules::insurancePointFollowsTheCode()
{
    QFETCH(QString, code);
    Document doc;
    doc.setText(u"object225", u" 1"_s);
    doc.setText(u"object334", u"stary punkt"_s);
    FieldRules rules(doc, m_hints);
    // " 1" was in the combo when the rules were built, so each of the three values is a change.
    doc.setText(u"object225", code);
    rules.editingDone(doc.indexOf(u"object225"));
    QCOMPARE(doc.text(u"object334"), code);
}

// Every code of every code combo finds, in the real hints file, the wording on its own line.
void TestFieldRules::codeListsOfTheHintsFile_data()
{
    test::addCodeComboRows("combo");
}

void TestFieldRules::codeListsOfTheHintsFile()
{
    QFETCH(int, combo);
    // Static, so that the file is read for the first combo and kept for all the others.
    static const HintStore hints = readHints(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/hints.txt"_s);
    if (hints.count() == 0)
        QSKIP("data/hints.txt is not written yet");

    Document doc;
    FieldRules rules(doc, hints);
    const FieldInfo& info = doc.info(combo);
    // The description belonging to a combo is found by number, through partnerOf(); a combo
    // without one stops here, before the index is used.
    const int description = doc.catalog().objectIndex(aids::partnerOf(info.number));
    QVERIFY(description >= 0);
    const QStringList lines = hints.lines(hintNumberOf(info.name));
    // From the last item to the first, so that every step is a change (item 27 starts at "-").
    for (qsizetype item = info.items.size() - 1; item >= 0; --item) {
        const QString code = info.items.at(item);
        if (code.isEmpty())
            continue;
        QStringList own;
        for (const QString& line : lines) {
            // The separator is part of the comparison: without it the code "1" would also count
            // the lines of "10" and "14".
            if (line.startsWith(code + u" - "_s))
                own << line;
        }
        // The cause rows keep "000" for stored files; the list of causes has no such code, so
        // choosing it leaves the description as it was.
        const bool kept = hintNumberOf(info.name) == 27 && code == u"000"_s;
        // Exactly one line is wanted. With none the lookup would fall back to longer codes
        // beginning the same way; with two, the wording would depend on their order in the file.
        QVERIFY2(own.size() == (kept ? 0 : 1),
                 qPrintable(u"code \"%1\": %2 lines of its own"_s.arg(code).arg(own.size())));
        // Taken before the code is set, as this is what "000" has to leave unchanged.
        const QString before = doc.text(description);
        doc.setText(combo, code);
        rules.editingDone(combo);
        // Works out the wording independently of the rule: the three characters after the code are
        // the " - " matched above.
        QCOMPARE(doc.text(description), kept ? before : own.first().mid(code.size() + 3));
        // Catches a line that has a code and nothing behind it, which the comparison above would
        // accept as equal.
        QVERIFY2(!doc.text(description).isEmpty(), qPrintable(code));
    }
}

// Item positions of both intoxication combos and the memo each writes.
void TestFieldRules::intoxicationSentences_data()
{
    // The card's combo object236 writes object336 and the protocol's object453 writes object553,
    // with the same sentences, so both run through one table.
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // Left the combo's item, right the sentence it writes. The empty item writes an empty text,
    // which means that it clears the memo.
    const QString sentences[][2] = {
        {QString(), QString()},
        {u"nie stwierdzono"_s, u"Nie stwierdzono."_s},
        {u"stan nietrzeźwości"_s, kDrunk},
        {u"wpływ środków odurzających"_s,
         u"Stwierdzono, że poszkodowany był pod wpływem środków odurzających w momencie wypadku."_s},
        {u"wpływ substancji psychotropowych"_s,
         u"Stwierdzono, że poszkodowany był pod wpływem środków psychotropowych w momencie wypadku."_s},
        {u"odmowa poddania się badaniu"_s, u"Poszkodowany odmówił poddania się badaniu."_s},
    };
    for (const auto& [combo, memo] : {std::pair{u"object236"_s, u"object336"_s}, {u"object453"_s, u"object553"_s}}) {
        // The bound is the number of pairs in the table above; a sentence added there needs it
        // raised.
        for (int item = 0; item < 6; ++item) {
            QTest::addRow("%s item %d", qPrintable(combo), item)
                << combo << memo << sentences[item][0] << sentences[item][1];
        }
        // A text that is none of the items has no sentence, and the memo keeps what it held.
        QTest::addRow("%s typed text", qPrintable(combo)) << combo << memo << u"nietrzeźwy"_s << kManual;
    }
}

void TestFieldRules::intoxicationSentences()
{
    QFETCH(QString, combo);
    QFETCH(QString, memo);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    Document doc;
    // Needed for the empty item: without an earlier text, setting the combo to empty would be no
    // change and the memo would not be cleared.
    doc.setText(doc.indexOf(combo), u"(poprzedni)"_s);
    FieldRules rules(doc, m_hints);
    doc.setText(doc.indexOf(memo), kManual);
    doc.setText(doc.indexOf(combo), value);
    rules.editingDone(doc.indexOf(combo));
    QCOMPARE(doc.text(doc.indexOf(memo)), expected);
}

// Leaving a field again without changing it keeps what the user added to the written text,
// also after Open and New; a change writes again.
void TestFieldRules::textRulesWriteOnlyAfterAChange_data()
{
    // "opened" must differ from "value". It takes the field's place during Open, and were it
    // equal, the later check could not tell whether Open had renewed the remembered value.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("opened"); // a value that would write something else

    QTest::newRow("code lookup") << u"object001"_s << u"2"_s << u"object101"_s << u"kobieta"_s << u"1"_s;
    QTest::newRow("intoxication, card") << u"object236"_s << u"stan nietrzeźwości"_s << u"object336"_s << kDrunk
                                        << u"nie stwierdzono"_s;
    QTest::newRow("intoxication, protocol")
        << u"object453"_s << u"stan nietrzeźwości"_s << u"object553"_s << kDrunk << u"nie stwierdzono"_s;
    // Here the text itself is copied, from object209 to object246, but the same condition holds as
    // for the codes.
    QTest::newRow("preparer's name") << u"object209"_s << u"Budex sp. z o.o."_s << u"object246"_s
                                     << u"Budex sp. z o.o."_s << u"Inna firma"_s;
}

void TestFieldRules::textRulesWriteOnlyAfterAChange()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, target);
    QFETCH(QString, written);
    QFETCH(QString, opened);

    Document doc;
    // Built on an empty document, so the first value set below counts as a change.
    FieldRules rules(doc, m_hints);
    const int index = doc.indexOf(field);
    const QString added = written + u" 1,2 promila"_s;

    doc.setText(doc.indexOf(field), value);
    rules.editingDone(index);
    QCOMPARE(doc.text(doc.indexOf(target)), written);

    // The target changes but the field does not, so leaving the field a second time has to write
    // nothing.
    doc.setText(doc.indexOf(target), added);
    rules.editingDone(index);
    QCOMPARE(doc.text(doc.indexOf(target)), added);

    // Open sets both fields; leaving the field keeps the file's text.
    doc.setText(doc.indexOf(field), opened);
    // The field now differs from the value remembered since the last editing. Without afterOpen()
    // taking over the new one, the next line would see a change and replace the text from the
    // file.
    doc.setText(doc.indexOf(target), u"z pliku"_s);
    rules.afterOpen();
    rules.editingDone(index);
    QCOMPARE(doc.text(doc.indexOf(target)), u"z pliku"_s);

    // New empties both; a text typed into the target survives leaving the empty field.
    doc.clear();
    // The same for New: the field has gone from a value to empty, which would count as a change
    // and clear the typed text if afterNew() did not remember the empty value.
    rules.afterNew();
    doc.setText(doc.indexOf(target), kManual);
    rules.editingDone(index);
    QCOMPARE(doc.text(doc.indexOf(target)), kManual);

    // The very value used at the start writes again, because New has put an empty one in its
    // place.
    doc.setText(doc.indexOf(field), value);
    rules.editingDone(index);
    QCOMPARE(doc.text(doc.indexOf(target)), written);
}

// The split runs at every editing done: the rules are built after the date is set, so the
// date is unchanged when the field is left.
void TestFieldRules::dateSplit_data()
{
    // The day, month and year go to object036, object037 and object038, with their leading zeros.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("fifth of March") << u"05.03.2021"_s << QStringList{u"05"_s, u"03"_s, u"2021"_s};
    QTest::newRow("last day of the year") << u"31.12.1999"_s << QStringList{u"31"_s, u"12"_s, u"1999"_s};
    QTest::newRow("no date") << Document::BlankDate << QStringList{QString(), QString(), QString()};
    QTest::newRow("empty text") << QString() << QStringList{QString(), QString(), QString()};
    // All or nothing: day and month are complete here, but as long as the whole is no date none of
    // the parts is filled.
    QTest::newRow("typed in part") << u"05.03.20  "_s << QStringList{QString(), QString(), QString()};
    QTest::newRow("no such day") << u"31.02.2021"_s << QStringList{QString(), QString(), QString()};
}

void TestFieldRules::dateSplit()
{
    QFETCH(QString, date);
    QFETCH(QStringList, parts);

    Document doc;
    doc.setText(u"object016", date);
    FieldRules rules(doc, m_hints);
    // Text that is no part of any date, set after the rules are built. It must be gone in every
    // case, so an invalid date has to empty the three fields and not just skip them.
    for (const QString& part : {u"object036"_s, u"object037"_s, u"object038"_s})
        doc.setText(doc.indexOf(part), u"xx"_s);
    rules.editingDone(doc.indexOf(u"object016"));
    QCOMPARE((QStringList{doc.text(u"object036"), doc.text(u"object037"), doc.text(u"object038")}), parts);
}

// The controlling combo holds the value; its dependents start in the opposite state, with a
// text that the rule leaves alone. The combo is unchanged when left: these rules run anyway.
void TestFieldRules::enablingRules_data()
{
    // The comparison with the combo's items is exact, capitals included. A text typed by hand that
    // differs from them counts as any other value.
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("dependents");
    QTest::addColumn<bool>("enabled");

    const QStringList payer{u"object207"_s, u"object208"_s};
    QTest::newRow("206 empty") << u"object206"_s << QString() << payer << true;
    QTest::newRow("206 Dowód osobisty") << u"object206"_s << u"Dowód osobisty"_s << payer << true;
    QTest::newRow("206 Paszport") << u"object206"_s << u"Paszport"_s << payer << true;
    // Disabled for this one choice. A lower-case "brak - firma", in the next line, leaves both
    // fields enabled.
    QTest::newRow("206 Brak - firma") << u"object206"_s << u"Brak - firma"_s << payer << false;
    QTest::newRow("206 typed") << u"object206"_s << u"brak - firma"_s << payer << true;
    // "yes" is the choice that enables the memo, and in both combos it is the negative one: "nie
    // jest" and "NIE JEST". The two differ in their capitals, so neither spelling works for the
    // other.
    for (const auto& [combo, memo, yes, no] : {std::tuple{u"object234"_s, u"object330"_s, u"nie jest"_s, u"jest"_s},
                                               std::tuple{u"object470"_s, u"object472"_s, u"NIE JEST"_s, u"JEST"_s}}) {
        QTest::addRow("%s empty", qPrintable(combo)) << combo << QString() << QStringList{memo} << false;
        QTest::addRow("%s %s", qPrintable(combo), qPrintable(no)) << combo << no << QStringList{memo} << false;
        QTest::addRow("%s %s", qPrintable(combo), qPrintable(yes)) << combo << yes << QStringList{memo} << true;
        // Matches neither combo's spelling and therefore disables, as an empty combo does. For
        // object206 above it is the other way round: an unknown text enables.
        QTest::addRow("%s typed", qPrintable(combo)) << combo << u"Nie jest"_s << QStringList{memo} << false;
    }
}

void TestFieldRules::enablingRules()
{
    QFETCH(QString, combo);
    QFETCH(QString, value);
    QFETCH(QStringList, dependents);
    QFETCH(bool, enabled);

    Document doc;
    doc.setText(doc.indexOf(combo), value);
    FieldRules rules(doc, m_hints);
    for (const QString& name : dependents) {
        // Starting from the opposite state makes a rule that does nothing fail, whichever result
        // is expected.
        doc.setEnabled(doc.indexOf(name), !enabled);
        doc.setText(doc.indexOf(name), kManual);
    }
    rules.editingDone(doc.indexOf(combo));
    for (const QString& name : dependents) {
        QCOMPARE(doc.isEnabled(doc.indexOf(name)), enabled);
        // A disabled field keeps its text, so that it is there again when the choice is taken
        // back.
        QCOMPARE(doc.text(doc.indexOf(name)), kManual);
    }
}

// Open and an import set the three enabled states from the choices; New leaves them.
void TestFieldRules::enablingRulesAfterOpenNewAndImport_data()
{
    // The hook is 0 for afterOpen(), 1 for afterNew() and 2 for afterImport(), as the test below
    // tells them apart.
    QTest::addColumn<int>("hook");
    QTest::addColumn<bool>("applied");
    QTest::newRow("open") << 0 << true;
    QTest::newRow("new") << 1 << false;
    QTest::newRow("import") << 2 << true;
}

void TestFieldRules::enablingRulesAfterOpenNewAndImport()
{
    QFETCH(int, hook);
    QFETCH(bool, applied);

    Document doc;
    FieldRules rules(doc, m_hints);
    // The three values are picked so that each asks for the opposite of the state a new document
    // starts with: object330 is disabled, object472 and the object207 pair are enabled.
    doc.setText(u"object234", u"nie jest"_s);
    doc.setText(u"object470", u"JEST"_s);
    doc.setText(u"object206", u"Brak - firma"_s);
    // Writing the values alone changes nothing: only the user's leaving the combo does.
    QVERIFY(!doc.isEnabled(u"object330"));
    QVERIFY(doc.isEnabled(u"object472"));
    QVERIFY(doc.isEnabled(u"object207"));

    if (hook == 0)
        rules.afterOpen();
    else if (hook == 1)
        rules.afterNew();
    else
        rules.afterImport();
    // Where the rules were applied all four states have turned over; after New they are as checked
    // above.
    QCOMPARE(doc.isEnabled(u"object330"), applied);
    QCOMPARE(doc.isEnabled(u"object472"), !applied);
    QCOMPARE(doc.isEnabled(u"object207"), !applied);
    QCOMPARE(doc.isEnabled(u"object208"), !applied);
}

// A controlling value set (check box checked, group item checked, radio item selected) and
// then cleared (unchecked, the first radio item selected): the dependents follow each change.
void TestFieldRules::followers_data()
{
    // "item" is the position within a group and 0 for a single check box. In a radio group it is
    // the item selected first, before the test goes back to item 0.
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("dependents");
    QTest::addColumn<bool>("whenSet");
    QTest::addColumn<bool>("whenCleared");

    QTest::newRow("object045") << u"object045"_s << 0 << QStringList{u"object051"_s, u"object052"_s, u"object053"_s,
                                                                     u"object151"_s, u"object152"_s, u"object153"_s}
                               << true << false;
    QTest::newRow("o001 inne") << u"o001"_s << 3 << QStringList{u"o002"_s} << true << false;
    // Another item of the same group must have no effect, so the dependent stays disabled through
    // both steps.
    QTest::newRow("o001 another item") << u"o001"_s << 0 << QStringList{u"o002"_s} << false << false;
    QTest::newRow("o003 inne") << u"o003"_s << 3 << QStringList{u"o004"_s} << true << false;
    QTest::newRow("o031 inne") << u"o031"_s << 4 << QStringList{u"o032"_s} << true << false;
    QTest::newRow("o031 fourth item") << u"o031"_s << 3 << QStringList{u"o032"_s} << false << false;
    QTest::newRow("o044 second item") << u"o044"_s << 1 << QStringList{u"o045"_s} << true << false;
    QTest::newRow("o056 w zespole") << u"o056"_s << 1 << QStringList{u"o057"_s} << true << false;
    QTest::newRow("o060 przez") << u"o060"_s << 1 << QStringList{u"o071"_s} << true << false;
    // The one reversed case: checking it disables the field, and clearing it enables the field
    // again.
    QTest::newRow("o091 Brak przyczyn") << u"o091"_s << 0 << QStringList{u"o079"_s} << false << true;
}

void TestFieldRules::followers()
{
    QFETCH(QString, field);
    QFETCH(int, item);
    QFETCH(QStringList, dependents);
    QFETCH(bool, whenSet);
    QFETCH(bool, whenCleared);

    Document doc;
    FieldRules rules(doc, m_hints);
    const int index = doc.indexOf(field);
    // The kind comes from the document, so a line of data need not say which of the two setters
    // applies.
    const bool radio = doc.info(index).kind() == FieldKind::RadioGroup;
    // Returns a bool instead of using QVERIFY inside, which would leave the lambda and not the
    // test. It covers the texts as well as the states, since following a choice must not touch
    // what was typed.
    const auto check = [&](bool expected) {
        for (const QString& name : dependents) {
            if (doc.isEnabled(doc.indexOf(name)) != expected)
                return false;
            if (doc.text(doc.indexOf(name)) != kManual)
                return false;
        }
        return true;
    };
    for (const QString& name : dependents)
        doc.setText(doc.indexOf(name), kManual);

    // No editingDone() follows: the change of the value itself has to reach the rules.
    if (radio)
        QVERIFY(doc.setSelectedIndex(index, item));
    else
        doc.setChecked(index, item, true);
    QVERIFY(check(whenSet));

    // A radio group is cleared by selecting its first item, whereas a check box is simply
    // unchecked.
    if (radio)
        QVERIFY(doc.setSelectedIndex(index, 0));
    else
        doc.setChecked(index, item, false);
    QVERIFY(check(whenCleared));
}

// Values that reach the document before the rules watch it (a file read while the window was
// not yet listening) still give the right states once Open or New is done.
void TestFieldRules::followersFromTheValuesAfterOpenAndNew_data()
{
    // New applies these states as well, unlike the ones that depend on the three combos, which it
    // leaves as they are.
    QTest::addColumn<bool>("open");
    QTest::newRow("open") << true;
    QTest::newRow("new") << false;
}

void TestFieldRules::followersFromTheValuesAfterOpenAndNew()
{
    QFETCH(bool, open);

    Document doc;
    // All four values are set before the rules exist, so none of these changes can be followed.
    doc.setChecked(doc.indexOf(u"object045"), true);
    doc.setChecked(doc.indexOf(u"o001"), 3, true);
    QVERIFY(doc.setSelectedIndex(doc.indexOf(u"o056"), 1));
    doc.setChecked(doc.indexOf(u"o091"), true);

    FieldRules rules(doc, m_hints);
    // Building the rules does not apply them: the states are still those of an empty document,
    // although the boxes are checked.
    QVERIFY(!doc.isEnabled(u"object051"));
    QVERIFY(doc.isEnabled(u"o079"));
    if (open)
        rules.afterOpen();
    else
        rules.afterNew();
    QVERIFY(doc.isEnabled(u"object051"));
    QVERIFY(doc.isEnabled(u"object153"));
    QVERIFY(doc.isEnabled(u"o002"));
    // The group o003 was left unchecked, so its dependent must stay disabled; this shows that the
    // states come from the values and are not simply all switched on.
    QVERIFY(!doc.isEnabled(u"o004"));
    QVERIFY(doc.isEnabled(u"o057"));
    // The reversed field: o091 is checked, so o079 goes from enabled to disabled.
    QVERIFY(!doc.isEnabled(u"o079"));
}

// A field the catalog gives an own change handler has its followers' row, one with an own
// editing-done rule its rule's row; no row names a field without one.
void TestFieldRules::everyOwnEventHasItsRule()
{
    // Compares the catalog's marks with the two rule tables in both directions. A field newly
    // marked Own without a rule fails here, and so does a rule added for a field that is not
    // marked.
    const Catalog& c = Catalog::instance();
    for (int i = 0; i < c.fieldCount(); ++i) {
        // Counted rather than searched, so that a second row for the same field is found too.
        const auto follows = std::count_if(aids::followRules().begin(), aids::followRules().end(),
                                           [&](const aids::FollowRule& r) { return r.controller.index() == i; });
        const auto done = std::count_if(aids::doneRules().begin(), aids::doneRules().end(),
                                        [&](const aids::DoneRule& r) { return r.field.index() == i; });
        // One row where the mark is Own, none for any other mark; the field's name is printed on
        // failure.
        QVERIFY2(follows == (c.field(i).row->change == catalog::OnChange::Own ? 1 : 0), qPrintable(c.field(i).name));
        QVERIFY2(done == (c.field(i).row->done == catalog::OnDone::Own ? 1 : 0), qPrintable(c.field(i).name));
    }
    // The two kinds run under different conditions: a text is written only after a change, while
    // enabling is applied each time the field is left. One rule cannot follow both.
    for (const aids::DoneRule& rule : aids::doneRules())
        QVERIFY(!(rule.writesText && rule.enables));
}

TEREVIN_TEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"

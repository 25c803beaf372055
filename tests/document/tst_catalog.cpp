/*
 * Checks the catalog, which holds the form fields with their tab, kind, name and start state, and
 * how a Document treats an index that belongs to no field. The tests read the shared Catalog
 * instance without changing it, so none depends on another having run; only the last one creates a
 * Document. One data-driven test compares identifier lists written as ranges with the catalog, and
 * others walk the fields by index, gather the exceptional ones and compare them with an exact
 * list. Two orders are in play: field indexes put the object fields first and the o fields after
 * them, while fieldsOf gives a tab's fields in an order of its own.
 */
#include "document/catalog/catalog.h"
#include "document/document.h"
#include "document/fieldid.h"
#include "document/fieldname.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// "object200-object205, object207" → the names it stands for.
QStringList expand(const QString& list)
{
    QStringList names;
    // Entries are parted by a comma and one blank. The longer lists in the table run over several
    // string literals, each broken off after that blank, since a missing blank would leave two
    // entries in one part.
    for (const QString& part : list.split(u", "_s)) {
        // A single name has no hyphen, so the split gives one element that serves as both ends:
        // object241 runs from 241 to 241 and yields itself.
        const QStringList ends = part.split(u'-');
        const auto first = parseFieldName(ends.first());
        const auto last = parseFieldName(ends.last());
        // Both ends are included and the prefix comes from the first one, so object200-object205
        // gives six names. The parse results are dereferenced without a check, which means the
        // lists must hold only names that parseFieldName accepts.
        for (int n = first->number; n <= last->number; ++n)
            names << fieldName(first->isObject, n);
    }
    return names;
}

// Gathers the names of one tab's fields of one kind. They are put in lower case because the
// catalog spells Object044 with a capital while the expected lists don't.
QStringList namesOf(Tab tab, FieldKind kind)
{
    const Catalog& c = Catalog::instance();
    QStringList names;
    for (int index : c.fieldsOf(tab)) {
        if (c.field(index).kind() == kind)
            names << c.field(index).name.toLower();
    }
    // fieldsOf doesn't return names alphabetically, so this list and the expected one are both
    // sorted before they meet. Order is therefore not tested by this comparison.
    names.sort();
    return names;
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT
private slots:
    void identifiersByTabAndKind_data();
    void identifiersByTabAndKind();
    void sweepOrderAndCount();
    void lookupIgnoresCase();
    void startStates();
    void fieldsWithoutChangeEvent();
    void everyCodeComboHasItsPartner();
    void namesInCodeAreTheCatalogs();
    void noFieldReadsEmptyAndTakesNothing();
};

// The identifiers that exist, by tab and kind, as the field tables of the forms give them.
void TestCatalog::identifiersByTabAndKind_data()
{
    // Tab and kind travel through the data table as int and are cast back to their enums in the
    // test.
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("names");
    const auto row = [](const char* tag, Tab tab, FieldKind kind, const QString& names) {
        QTest::newRow(tag) << int(tab) << int(kind) << names;
    };
    row("card edits", Tab::Card, FieldKind::Edit,
        u"object200-object205, object207-object213, object221-object222, object241, object246-object247, "
        "object304, object313, object323, object325, object331, object334, object911-object915"_s);
    row("card memos", Tab::Card, FieldKind::Memo,
        u"object232, object243, object245, object330, object335, object336"_s);
    row("card combos", Tab::Card, FieldKind::Combo, u"object206, object225, object234, object236, object322"_s);
    row("card dates", Tab::Card, FieldKind::DateEdit, u"object223, object231, object242, object244, object341"_s);
    row("protocol edits", Tab::Protocol, FieldKind::Edit,
        u"object400-object401, object410-object416, object420-object423, object427-object430, object515, "
        "object517, object521-object529, object613, object620-object622, object815"_s);
    row("protocol memos", Tab::Protocol, FieldKind::Memo,
        u"object440, object450-object451, object460, object472, object490, object512, object516, object552-object553"_s);
    row("protocol combos", Tab::Protocol, FieldKind::Combo, u"object453, object470-object471, object513, object615"_s);
    row("protocol dates", Tab::Protocol, FieldKind::DateEdit,
        u"object424-object426, object431, object511, object514, object520, object713, object715"_s);
    row("protocol check groups", Tab::Protocol, FieldKind::CheckGroup, u"object480"_s);
    row("statistical edits", Tab::Statistical, FieldKind::Edit,
        u"object002, object005-object007, object010, object012-object015, object017, object029, object036-object038, "
        "object040-object041, object043, object051-object052, object060-object062, object070-object072, object101, "
        "object103-object105, object108-object109, object111, object115, object118-object128, object130-object135, "
        "object142, object151-object153"_s);
    row("statistical combos", Tab::Statistical, FieldKind::Combo,
        u"object001, object003-object004, object008-object009, object011, object018-object028, object030-object035, "
        "object042, object053"_s);
    row("statistical dates", Tab::Statistical, FieldKind::DateEdit, u"object016, object063, object073"_s);
    row("statistical radio groups", Tab::Statistical, FieldKind::RadioGroup, u"object044"_s);
    row("statistical check boxes", Tab::Statistical, FieldKind::CheckBox, u"object045"_s);
    row("circumstances edits", Tab::Circumstances, FieldKind::Edit,
        u"object902, object904, object907, object918-object919, object921-object926, object931-object938, o002, o004, "
        "o006, o008, o010, o013-o018, o021-o022, o032, o045, o054-o055, o057-o058, o071-o077"_s);
    row("circumstances memos", Tab::Circumstances, FieldKind::Memo,
        u"object901, object903, object920, object928, object930, o012, o033, o053"_s);
    row("circumstances combos", Tab::Circumstances, FieldKind::Combo, u"o037, o039, o059"_s);
    row("circumstances dates", Tab::Circumstances, FieldKind::DateEdit, u"object905"_s);
    row("circumstances check groups", Tab::Circumstances, FieldKind::CheckGroup,
        u"object909-object910, o001, o003, o031, o042"_s);
    row("circumstances radio groups", Tab::Circumstances, FieldKind::RadioGroup,
        u"object906, object908, object927, o005, o009, o011, o019-o020, o023-o030, o034-o036, o038, o040-o041, "
        "o043-o044, o046-o052, o056, o060"_s);
    row("circumstances check boxes", Tab::Circumstances, FieldKind::CheckBox, u"o007"_s);
    row("causes edits", Tab::Causes, FieldKind::Edit, u"o079"_s);
    row("causes check groups", Tab::Causes, FieldKind::CheckGroup, u"o080-o090"_s);
    row("causes check boxes", Tab::Causes, FieldKind::CheckBox, u"o091"_s);
}

// Compares complete lists, so a field that is missing, extra or moved to another tab or kind fails
// its row. A field of a kind that has no row for its tab goes unseen here; it raises that tab's
// count in sweepOrderAndCount() instead.
void TestCatalog::identifiersByTabAndKind()
{
    QFETCH(int, tab);
    QFETCH(int, kind);
    QFETCH(QString, names);
    QStringList expected = expand(names);
    expected.sort();
    QCOMPARE(namesOf(Tab(tab), FieldKind(kind)), expected);
}

void TestCatalog::sweepOrderAndCount()
{
    const Catalog& c = Catalog::instance();
    QCOMPARE(c.fieldCount(), 297);
    // Indexed by the numeric value of Tab, so a reordered enum needs this array reordered too. The
    // counts add up to the total above: 45 + 58 + 84 + 97 + 13 = 297.
    const int perTab[TabCount] = {45, 58, 84, 97, 13};
    for (int t = 0; t < TabCount; ++t)
        QCOMPARE(int(c.fieldsOf(Tab(t)).size()), perTab[t]);
    // All "object" fields by ascending number, then all "o" fields.
    for (int i = 1; i < c.fieldCount(); ++i) {
        const FieldInfo& a = c.field(i - 1);
        const FieldInfo& b = c.field(i);
        // As bools, true is greater than false, so the step from the object fields to the o fields
        // passes whatever the numbers are: object938 may stand before o001. Within one family the
        // number must rise strictly, which also rules out duplicates.
        QVERIFY2(a.isObject > b.isObject || (a.isObject == b.isObject && a.number < b.number),
                 qPrintable(a.name + u" before "_s + b.name));
    }
}

void TestCatalog::lookupIgnoresCase()
{
    const Catalog& c = Catalog::instance();
    const int radio = c.indexOf(u"object044");
    QVERIFY(radio >= 0);
    QCOMPARE(c.indexOf(u"OBJECT044"), radio);
    QCOMPARE(c.indexOf(u"Object044"), radio);
    QCOMPARE(c.field(radio).name, u"Object044"_s);
    // objectIndex takes the bare number of an object field and must land on the same index as the
    // lookup by name.
    QCOMPARE(c.objectIndex(44), radio);
    // The prefix is part of the key: number 1 exists in both families, as a combo in one and a
    // check group in the other.
    QVERIFY(c.indexOf(u"object001") != c.indexOf(u"o001"));
    QCOMPARE(c.field(c.indexOf(u"object001")).kind(), FieldKind::Combo);
    QCOMPARE(c.field(c.indexOf(u"o001")).kind(), FieldKind::CheckGroup);
    QCOMPARE(c.indexOf(u""), -1);
    QCOMPARE(c.indexOf(u"object999"), -1);
    // The three digits are part of the name, so the short form is not taken for object044.
    QCOMPARE(c.indexOf(u"object44"), -1);
    // Every field but Object044 is declared in lower case.
    for (int i = 0; i < c.fieldCount(); ++i) {
        if (i != radio)
            QCOMPARE(c.field(i).name, c.field(i).name.toLower());
    }
}

void TestCatalog::startStates()
{
    const Catalog& c = Catalog::instance();
    QStringList disabled, hidden;
    for (int i = 0; i < c.fieldCount(); ++i) {
        if (!c.field(i).row->enabled)
            disabled << c.field(i).name;
        if (!c.field(i).row->visible)
            hidden << c.field(i).name;
    }
    // Sorting by character puts a digit before the letter b, so the o names come ahead of the
    // object names, the reverse of the sweep order.
    disabled.sort();
    QCOMPARE(disabled, QStringList({u"o002"_s, u"o004"_s, u"o032"_s, u"o045"_s, u"o057"_s, u"o071"_s, u"object051"_s,
                                    u"object052"_s, u"object053"_s, u"object151"_s, u"object152"_s, u"object153"_s,
                                    u"object330"_s}));
    // Not sorted: the names stay in the order the loop met them, which is by ascending number.
    QCOMPARE(hidden, QStringList({u"object036"_s, u"object037"_s, u"object038"_s}));

    // Radio groups start on their first item, Object044 on none; combos empty but for the
    // seven rows of item 27 ("-") and the three worksheet combos (their empty first item).
    QStringList startedCombos;
    for (int i = 0; i < c.fieldCount(); ++i) {
        const FieldInfo& f = c.field(i);
        if (f.kind() == FieldKind::RadioGroup)
            QCOMPARE(int(f.row->startIndex), f.name == u"Object044" ? -1 : 0);
        // A negative start index means that no item is selected, and such a combo is passed over.
        // One that does start on an item must start on item 0 and is noted with that item's text,
        // so object027 becomes "object027=-". Reading the first item relies on the combo having
        // items.
        if (f.kind() == FieldKind::Combo && f.row->startIndex >= 0) {
            QCOMPARE(int(f.row->startIndex), 0);
            startedCombos << f.name + u'=' + f.items.first();
        }
    }
    QCOMPARE(startedCombos,
             QStringList({u"object027=-"_s, u"object030=-"_s, u"object031=-"_s, u"object032=-"_s, u"object033=-"_s,
                          u"object034=-"_s, u"object035=-"_s, u"o037="_s, u"o039="_s, u"o059="_s}));
}

void TestCatalog::fieldsWithoutChangeEvent()
{
    const Catalog& c = Catalog::instance();
    QStringList silent;
    for (int i = 0; i < c.fieldCount(); ++i) {
        if (c.field(i).row->change == catalog::OnChange::None)
            silent << c.field(i).name;
    }
    // The list keeps the sweep order, so o017 comes last although it would sort first.
    QCOMPARE(silent, QStringList({u"object004"_s, u"object036"_s, u"object037"_s, u"object038"_s, u"object127"_s,
                                  u"object204"_s, u"object421"_s, u"object430"_s, u"o017"_s}));
}

// The code lookup finds a combo's description edit by raising the hundreds digit.
void TestCatalog::everyCodeComboHasItsPartner()
{
    const Catalog& c = Catalog::instance();
    int lookups = 0;
    for (int i = 0; i < c.fieldCount(); ++i) {
        const FieldInfo& f = c.field(i);
        if (!f.isCodeCombo())
            continue;
        ++lookups;
        QCOMPARE(f.kind(), FieldKind::Combo);
        // Number 18, for example, leads to 118, and object118 is among the statistical edits.
        // objectIndex searches the object family, so a partner can't be an o field.
        const int partner = c.objectIndex(f.number + 100);
        QVERIFY2(partner >= 0, qPrintable(f.name));
        QCOMPARE(c.field(partner).kind(), FieldKind::Edit);
    }
    // Pins how many fields took part. If isCodeCombo() were false for all of them, the loop would
    // check nothing, and this count is what would fail.
    QCOMPARE(lookups, 26);
}

// The names the program's code uses are checked against this list when it is compiled; the
// list must be the catalog's, field for field in sweep order.
void TestCatalog::namesInCodeAreTheCatalogs()
{
    const Catalog& c = Catalog::instance();
    // Compared first because the loop reads FieldNames up to the catalog's count, and a failed
    // QCOMPARE leaves the function.
    QCOMPARE(FieldNameCount, c.fieldCount());
    // Equal positions are what let FieldName::index() serve as a catalog index. A field inserted
    // in one list alone would shift the indexes after it.
    for (int i = 0; i < c.fieldCount(); ++i)
        QCOMPARE(QString::fromUtf16(FieldNames[i]), c.field(i).name);
    constexpr FieldName radio = u"object044"; // any letter case, as the catalog looks names up
    QCOMPARE(radio.index(), c.indexOf(u"Object044"));
    QCOMPARE(FieldName(u"o091").index(), c.indexOf(u"o091"));
}

// A name read at run time that is no field finds nothing: reading gives empty values, writing
// changes nothing, and nothing is read outside the document.
void TestCatalog::noFieldReadsEmptyAndTakesNothing()
{
    Document doc;
    const int none = doc.indexOf(u"objekt211"_s);
    QCOMPARE(none, -1);
    QSignalSpy changes(&doc, &Document::fieldChanged);
    // Covers a failed lookup (-1), the first index past the end, and the index that
    // FieldName::none() carries.
    for (int index : {none, doc.fieldCount(), FieldName::none().index()}) {
        QCOMPARE(doc.text(index), QString());
        QCOMPARE(doc.isChecked(index), false);
        QCOMPARE(doc.selectedIndex(index), -1);
        QCOMPARE(doc.chosenItem(index), -1);
        QCOMPARE(doc.isEnabled(index), false);
        doc.setText(index, u"x"_s);
        doc.setChecked(index, true);
        // This setter reports the refusal through its return value. For the other setters the
        // signal count after the loop shows that no change was announced.
        QVERIFY(!doc.setSelectedIndex(index, 0));
        doc.chooseItem(index, 1);
        doc.setEnabled(index, false);
    }
    QCOMPARE(changes.count(), 0);
}

// Runs the test on a QCoreApplication, so no display is needed. The class with Q_OBJECT is defined
// in this .cpp, which is why its moc file is included at the end.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"

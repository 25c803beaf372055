// The Z-KW tab's catalog against the wording of the statistical card: every field's label and
// items, the page's own texts in their order, and the start states and events of the fields.
#include "document/catalog/catalog.h"
#include "document/fieldid.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using catalog::LabelAt;
using catalog::OnChange;
using catalog::OnDone;
using catalog::Row;
using catalog::RowType;
using catalog::Width;

namespace {

const Catalog& cat()
{
    return Catalog::instance();
}

// "object001, object018 to object028 and object053": every name, ranges with both ends.
QStringList expandNames(QString list)
{
    list.replace(u" and "_s, u", "_s);
    QStringList names;
    for (const QString& part : list.split(u", "_s)) {
        // "object018 to object028" gives two ends and is counted out below, while "object053"
        // gives one and is taken over as written. That is how Object044 keeps its capital O in
        // identifiers_data().
        const QStringList ends = part.split(u" to "_s);
        if (ends.size() == 1) {
            names << part;
            continue;
        }
        // Both ends must be names parseFieldName() can read, since the results are used straight
        // away. The last number is included, so "object005 to object007" yields three names; with
        // the ends swapped the loop would add none.
        const auto first = parseFieldName(ends[0]);
        const auto last = parseFieldName(ends[1]);
        for (int n = first->number; n <= last->number; ++n)
            names << fieldName(true, n);
    }
    return names;
}

// A code list written as on the form, "000, 010, 020", after its first item.
QStringList codes(const QString& first, const QString& list)
{
    // The first item is passed separately because it differs between lists: a dash with "000, 001"
    // gives -, 000, 001. The split needs exactly a comma and a space, so a separator lost where a
    // literal continues on the next line would glue two codes into one item.
    return QStringList{first} + list.split(u", "_s);
}

// One list for the three combos object022, object024 and object026, which texts_data() expects to
// offer the same choices.
QStringList materialAgents()
{
    // The groups have gaps: after 07.99 comes 09.01, without an 08 group, and 99.00 closes the
    // list. The codes therefore cannot be generated by counting up.
    const QString list = u"00.01, 00.02, 01.01, 01.02, 01.03, 01.99, 02.01, 02.02, 02.03, 02.04, 02.05, 02.99, "
                         u"03.01, 03.02, 03.03, 03.99, 04.01, 04.02, 04.03, 04.99, 05.01, 05.02, 05.99, 06.01, "
                         u"06.02, 06.03, 06.04, 06.05, 06.06, 06.07, 06.08, 06.09, 06.10, 06.11, 06.12, 06.13, "
                         u"06.14, 06.15, 06.99, 07.01, 07.02, 07.03, 07.04, 07.05, 07.06, 07.07, 07.08, 07.09, "
                         u"07.10, 07.11, 07.12, 07.13, 07.14, 07.15, 07.16, 07.17, 07.99, 09.01, 09.02, 09.03, "
                         u"09.04, 09.99, 10.01, 10.02, 10.03, 10.04, 10.05, 10.06, 10.07, 10.08, 10.09, 10.10, "
                         u"10.11, 10.12, 10.13, 10.14, 10.15, 10.16, 10.17, 10.18, 10.99, 11.01, 11.02, 11.03, "
                         u"11.04, 11.05, 11.06, 11.07, 11.08, 11.09, 11.99, 12.01, 12.02, 12.03, 12.99, 13.01, "
                         u"13.02, 13.03, 13.04, 13.05, 13.06, 13.07, 13.99, 14.01, 14.02, 14.03, 14.04, 14.05, "
                         u"14.06, 14.07, 14.08, 14.09, 14.10, 14.11, 14.12, 14.99, 15.01, 15.02, 15.03, 15.04, "
                         u"15.05, 15.06, 15.07, 15.08, 15.99, 16.01, 16.02, 16.03, 16.99, 17.01, 17.02, 17.03, "
                         u"17.04, 17.05, 17.06, 17.07, 17.08, 17.99, 18.01, 18.02, 18.03, 18.04, 18.05, 18.06, "
                         u"18.99, 19.01, 19.02, 19.03, 19.99, 20.01, 20.02, 20.03, 20.99, 99.00"_s;
    // The leading item is a null QString. It compares equal to an empty one, so the list matches a
    // blank first entry whichever of the two the catalog holds.
    return codes(QString(), list);
}

// Shared by seven combos, object027 and object030 to object035. The dash in front is more than a
// separator: startAndEvents() expects these combos to start at index 0, which is this entry.
QStringList causes()
{
    const QString list = u"000, 001, 002, 003, 004, 005, 006, 007, 008, 009, 019, 021, 022, 039, 041, 059, 061, "
                         u"062, 063, 079, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 119, "
                         u"121, 122, 123, 124, 125, 126, 139, 141, 142, 143, 144, 145, 146, 147, 148, 159, 161, 162, "
                         u"164, 179, 181, 182, 183, 184, 185, 186, 187, 199, 201, 202, 203, 204, 205, 219, 221, 222, "
                         u"223, 224, 225, 226, 227, 228, 239, 999"_s;
    return codes(u"-"_s, list);
}

// Turns a row into one line of the outline that pageOutline() compares. A field is reduced to its
// name, since texts() checks its label and items. Titles, headings, paragraphs, texts and buttons
// get their type in front, so a heading turned into a paragraph is noticed even with the same
// words.
QString describe(const Row& row)
{
    const QString text = QString::fromUtf16(row.label);
    // Brings its own leading space, so an unnamed paragraph reads "paragraph:" and a named one
    // "paragraph Label164:". Names appear for paragraphs and buttons; on a title, heading or text
    // row a name is left out.
    const QString name = row.name ? u" "_s + QString::fromUtf16(row.name) : QString();
    switch (row.type) {
    case RowType::Field:
        return QString::fromUtf16(row.name);
    case RowType::Title:
        return u"title: "_s + text;
    case RowType::Heading:
        return u"heading: "_s + text;
    case RowType::Paragraph:
        return u"paragraph"_s + name + u": "_s + text;
    case RowType::Text:
        return u"text: "_s + text;
    case RowType::Button:
        return u"button"_s + name + u": "_s + text;
    // These two types have no form in the outline. They end in the question mark below, which
    // matches nothing in the expected list, so such a row on this tab makes pageOutline() fail.
    case RowType::Group:
    case RowType::Page:
        break;
    }
    return u"?"_s;
}

} // namespace

// The tests divide the tab between them: identifiers() takes the kinds, texts() labels and items,
// pageOutline() the order and loose texts, startAndEvents() the behaviour and codeColumns() the
// layout. Adding a field therefore touches several tables.
class TestStatisticalTexts : public QObject {
    Q_OBJECT

private slots:
    void identifiers_data();
    void identifiers();
    void declaredName();
    void texts_data();
    void texts();
    void sharedCodeLists();
    void pageOutline();
    void startAndEvents();
    void codeColumns();
};

// clang-format off
void TestStatisticalTexts::identifiers_data()
{
    // A row is one kind with the names of that kind on the tab: 54 edits, 25 combos, 3 date edits,
    // 1 radio group and 1 check box. That makes 84 fields, as many as texts_data() has rows. A
    // field of another kind matches no row here but would show up in pageOutline(), which lists
    // the tab's rows whatever their kind.
    QTest::addColumn<FieldKind>("kind");
    QTest::addColumn<QString>("names");
    QTest::newRow("edit") << FieldKind::Edit << u"object002, object005 to object007, object010, "
                                                u"object012 to object015, object017, object029, "
                                                u"object036 to object038, object040, object041, object043, "
                                                u"object051, object052, object060 to object062, "
                                                u"object070 to object072, object101, object103 to object105, "
                                                u"object108, object109, object111, object115, "
                                                u"object118 to object128, object130 to object135, object142, "
                                                u"object151 to object153"_s;
    QTest::newRow("combo") << FieldKind::Combo << u"object001, object003, object004, object008, object009, "
                                                  u"object011, object018 to object028, object030 to object035, "
                                                  u"object042, object053"_s;
    QTest::newRow("date edit") << FieldKind::DateEdit << u"object016, object063, object073"_s;
    QTest::newRow("radio group") << FieldKind::RadioGroup << u"Object044"_s;
    QTest::newRow("check box") << FieldKind::CheckBox << u"object045"_s;
}
// clang-format on

// Exactly the identifiers of the tab, each once and of its kind.
void TestStatisticalTexts::identifiers()
{
    QFETCH(FieldKind, kind);
    QFETCH(QString, names);
    QStringList actual;
    for (int i : cat().fieldsOf(Tab::Statistical)) {
        if (cat().field(i).kind() == kind)
            actual << cat().field(i).name;
    }
    QStringList expected = expandNames(names);
    // Sorting both sides takes the page order out of the comparison; pageOutline() checks that.
    // Repeated names stay in the lists, so a field present twice makes them differ.
    actual.sort();
    expected.sort();
    QCOMPARE(actual, expected);
}

// Looking up a name ignores case, yet the catalog keeps the declared spelling. Object044 can show
// this because it is the one field of the tab written with a capital letter.
void TestStatisticalTexts::declaredName()
{
    const int i = cat().indexOf(u"object044");
    // Without this check, a lookup that fails for all three spellings could still pass the
    // comparisons below, as one not-found value would be compared with another.
    QVERIFY(i >= 0);
    QCOMPARE(cat().indexOf(u"OBJECT044"), i);
    QCOMPARE(cat().indexOf(u"Object044"), i);
    QCOMPARE(cat().field(i).name, u"Object044"_s);
}

// clang-format off
void TestStatisticalTexts::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // null where the form has no label
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Object044") << u"Object044"_s << QString()
        << QStringList{u"przy pracy"_s, u"traktowanego na równi z wypadkiem przy pracy"_s};
    QTest::newRow("object043") << u"object043"_s << u"Numer identyfikacyjny - REGON"_s << QStringList();
    QTest::newRow("object040") << u"object040"_s << u"Kolejny nr statystycznej karty wypadku w zakładzie pracy "
                                                    u"od początku roku"_s << QStringList();
    QTest::newRow("object041") << u"object041"_s << u"A (liczba)"_s << QStringList();
    QTest::newRow("object042") << u"object042"_s << u"B (kod)"_s << codes(u""_s, u"0, 1, 2, 3, 4, 5, 9"_s);
    // A description edit, numbered one hundred above its code, repeats the code's label but has no
    // items. The label is in the catalog all the same; codeColumns() expects it to be hidden, so
    // the wording is shown once.
    QTest::newRow("object142") << u"object142"_s << u"B (kod)"_s << QStringList();
    QTest::newRow("object045") << u"object045"_s << u"Czy jednostka spełnia jedno z podanych kryteriów?"_s
        << QStringList{u"Tak"_s};
    QTest::newRow("object051") << u"object051"_s << u"X1. Miejscowość (gmina), na terenie której znajduje się "
                                                    u"jednostka"_s << QStringList();
    QTest::newRow("object151") << u"object151"_s << u"X1. Miejscowość (gmina), na terenie której znajduje się "
                                                    u"jednostka"_s << QStringList();
    QTest::newRow("object052") << u"object052"_s << u"X2. Rodzaj działalności wg PKD"_s << QStringList();
    QTest::newRow("object152") << u"object152"_s << u"X2. Rodzaj działalności wg PKD"_s << QStringList();
    QTest::newRow("object053") << u"object053"_s << u"X3. Forma własności"_s
        << codes(u""_s, u"111, 112, 113, 121, 122, 123, 127, 131, 132, 133, 137, 214, 215, 216, 224, 225, 226, "
                        u"227, 234, 235, 236, 237, 331, 332, 333, 334, 335, 336, 338"_s);
    QTest::newRow("object153") << u"object153"_s << u"X3. Forma własności"_s << QStringList();
    QTest::newRow("object001") << u"object001"_s << u"01. Płeć"_s << codes(u""_s, u"1, 2"_s);
    QTest::newRow("object101") << u"object101"_s << u"01. Płeć"_s << QStringList();
    QTest::newRow("object002") << u"object002"_s << u"02. Rok urodzenia"_s << QStringList();
    QTest::newRow("object003") << u"object003"_s << u"03. Obywatelstwo"_s << codes(u""_s, u"0, 1, 2, 3"_s);
    QTest::newRow("object103") << u"object103"_s << u"03. Obywatelstwo"_s << QStringList();
    QTest::newRow("object004") << u"object004"_s << u"04. Status zatrudnienia"_s
        << codes(u""_s, u"000, 100, 311, 312, 321, 322, 400, 500, 900"_s);
    QTest::newRow("object104") << u"object104"_s << u"04. Status zatrudnienia"_s << QStringList();
    QTest::newRow("object005") << u"object005"_s << u"05. Zawód wykonywany"_s << QStringList();
    QTest::newRow("object105") << u"object105"_s << u"05. Zawód wykonywany"_s << QStringList();
    QTest::newRow("object006") << u"object006"_s << u"06. Staż na zajmowanym stanowisku pracy w zakładzie pracy "
                                                    u"(w latach)"_s << QStringList();
    QTest::newRow("object007") << u"object007"_s << u"07. Godziny przepracowane od podjęcia pracy do chwili "
                                                    u"wypadku"_s << QStringList();
    QTest::newRow("object008") << u"object008"_s << u"08. Rodzaj urazu"_s
        << codes(u""_s, u"000, 010, 020, 030, 040, 050, 060, 070, 080, 090, 100, 110, 120, 999"_s);
    QTest::newRow("object108") << u"object108"_s << u"08. Rodzaj urazu"_s << QStringList();
    QTest::newRow("object009") << u"object009"_s << u"09. Umiejscowienie urazu"_s
        << codes(u""_s, u"00, 11, 12, 13, 14, 15, 18, 19, 20, 30, 41, 42, 43, 48, 49, 51, 52, 53, 54, 55, 58, 59, "
                        u"61, 62, 63, 64, 65, 68, 69, 71, 78, 99"_s);
    QTest::newRow("object109") << u"object109"_s << u"09. Umiejscowienie urazu"_s << QStringList();
    QTest::newRow("object010") << u"object010"_s << u"10. Liczba osób poszkodowanych"_s << QStringList();
    QTest::newRow("object011") << u"object011"_s << u"11. Skutki wypadku"_s << codes(u""_s, u"1, 2, 3"_s);
    QTest::newRow("object111") << u"object111"_s << u"11. Skutki wypadku"_s << QStringList();
    QTest::newRow("object012") << u"object012"_s << u"12. Liczba dni niezdolności do pracy"_s << QStringList();
    QTest::newRow("object013") << u"object013"_s << u"13. Straty czasu pracy innych osób (w roboczogodzinach)"_s
        << QStringList();
    QTest::newRow("object014") << u"object014"_s << u"14. Szacunkowe straty materialne spowodowane wypadkiem - w "
                                                    u"tys. zł, z jednym znakiem po przecinku (bez strat związanych "
                                                    u"ze stratami czasu pracy)"_s << QStringList();
    QTest::newRow("object015") << u"object015"_s << u"15. Położenie geograficzne miejsca wypadku"_s << QStringList();
    QTest::newRow("object115") << u"object115"_s << u"15. Położenie geograficzne miejsca wypadku"_s << QStringList();
    // object036 to object038 have no label, and startAndEvents() expects them to be hidden and
    // without a change event. They still have their place in the outline between items 15 and 16.
    QTest::newRow("object036") << u"object036"_s << QString() << QStringList();
    QTest::newRow("object037") << u"object037"_s << QString() << QStringList();
    QTest::newRow("object038") << u"object038"_s << QString() << QStringList();
    QTest::newRow("object016") << u"object016"_s << u"16. Data wypadku:"_s << QStringList();
    QTest::newRow("object017") << u"object017"_s << u"17. Godzina wypadku (0-23)"_s << QStringList();
    QTest::newRow("object018") << u"object018"_s << u"18. Miejsce powstania wypadku"_s
        << codes(u""_s, u"000, 011, 012, 013, 019, 021, 022, 023, 024, 025, 026, 029, 031, 032, 033, 034, 035, "
                        u"036, 039, 041, 042, 043, 044, 049, 050, 061, 062, 063, 069, 071, 079, 081, 082, 089, 091, "
                        u"092, 093, 099, 101, 102, 103, 109, 111, 112, 119, 121, 122, 129, 999"_s);
    QTest::newRow("object118") << u"object118"_s << u"18. Miejsce powstania wypadku"_s << QStringList();
    QTest::newRow("object019") << u"object019"_s << u"19. Proces pracy"_s
        << codes(u""_s, u"00, 11, 12, 19, 21, 22, 23, 24, 25, 29, 31, 32, 33, 34, 35, 39, 41, 42, 43, 49, 51, 52, "
                        u"53, 54, 55, 59, 61, 62, 69, 99"_s);
    QTest::newRow("object119") << u"object119"_s << u"19. Proces pracy"_s << QStringList();
    QTest::newRow("object020") << u"object020"_s << u"20. Rodzaj miejsca wypadku"_s << codes(u""_s, u"0, 1, 2, 9"_s);
    QTest::newRow("object120") << u"object120"_s << u"20. Rodzaj miejsca wypadku"_s << QStringList();
    QTest::newRow("object021") << u"object021"_s << u"21. Czynność wykonywana przez poszkodowanego w chwili "
                                                    u"wypadku"_s
        << codes(u""_s, u"00, 11, 12, 13, 19, 21, 22, 29, 31, 32, 33, 39, 41, 42, 43, 44, 45, 46, 47, 49, 51, 52, "
                        u"53, 59, 61, 62, 63, 64, 65, 66, 67, 69, 70, 99"_s);
    QTest::newRow("object121") << u"object121"_s << u"21. Czynność wykonywana przez poszkodowanego w chwili "
                                                    u"wypadku"_s << QStringList();
    QTest::newRow("object022") << u"object022"_s << u"22. Czynnik materialny związany z czynnością wykonywaną "
                                                    u"przez poszkodowanego w chwili wypadku"_s << materialAgents();
    QTest::newRow("object122") << u"object122"_s << u"22. Czynnik materialny związany z czynnością wykonywaną "
                                                    u"przez poszkodowanego w chwili wypadku"_s << QStringList();
    QTest::newRow("object023") << u"object023"_s << u"23. Wydarzenie będące odchyleniem od stanu normalnego"_s
        << codes(u""_s, u"00, 11, 12, 13, 14, 19, 21, 22, 23, 24, 29, 31, 32, 33, 34, 35, 39, 41, 42, 43, 44, 45, "
                        u"49, 51, 52, 59, 61, 62, 63, 64, 69, 71, 72, 73, 74, 75, 79, 81, 82, 83, 84, 85, 89, 99"_s);
    QTest::newRow("object123") << u"object123"_s << u"23. Wydarzenie będące odchyleniem od stanu normalnego"_s
        << QStringList();
    QTest::newRow("object024") << u"object024"_s << u"24. Czynnik materialny związany z odchyleniem"_s
        << materialAgents();
    QTest::newRow("object124") << u"object124"_s << u"24. Czynnik materialny związany z odchyleniem"_s << QStringList();
    QTest::newRow("object025") << u"object025"_s << u"25. Wydarzenie powodujące uraz"_s
        << codes(u""_s, u"00, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 29, 31, 32, 39, 41, 42, 43, 44, 45, 49, "
                        u"51, 52, 53, 59, 61, 62, 63, 64, 69, 71, 72, 73, 79, 81, 82, 83, 89, 99"_s);
    QTest::newRow("object125") << u"object125"_s << u"25. Wydarzenie powodujące uraz"_s << QStringList();
    QTest::newRow("object026") << u"object026"_s << u"26. Czynnik materialny będący źródłem urazu"_s
        << materialAgents();
    QTest::newRow("object126") << u"object126"_s << u"26. Czynnik materialny będący źródłem urazu"_s << QStringList();
    QTest::newRow("object027") << u"object027"_s << u"27. Przyczyny wypadku (należy podać wszystkie przyczyny)"_s
        << causes();
    QTest::newRow("object127") << u"object127"_s << u"27. Przyczyny wypadku (należy podać wszystkie przyczyny)"_s
        << QStringList();
    // Further causes for item 27: object030 to object035 offer the same list as object027 but have
    // no label of their own. The numbers skipped in between, object028 and object029, belong to
    // items 28 and 29 in the last part of the card.
    QTest::newRow("object030") << u"object030"_s << QString() << causes();
    QTest::newRow("object130") << u"object130"_s << QString() << QStringList();
    QTest::newRow("object031") << u"object031"_s << QString() << causes();
    QTest::newRow("object131") << u"object131"_s << QString() << QStringList();
    QTest::newRow("object032") << u"object032"_s << QString() << causes();
    QTest::newRow("object132") << u"object132"_s << QString() << QStringList();
    QTest::newRow("object033") << u"object033"_s << QString() << causes();
    QTest::newRow("object133") << u"object133"_s << QString() << QStringList();
    QTest::newRow("object034") << u"object034"_s << QString() << causes();
    QTest::newRow("object134") << u"object134"_s << QString() << QStringList();
    QTest::newRow("object035") << u"object035"_s << QString() << causes();
    QTest::newRow("object135") << u"object135"_s << QString() << QStringList();
    // One label serves the pair object062 and object063, and the name and signature pairs below
    // share theirs in the same way. Here place and date come before the name, while in the closing
    // part object072 and object073 come after it.
    QTest::newRow("object062") << u"object062"_s << u"Miejscowość i data"_s << QStringList();
    QTest::newRow("object063") << u"object063"_s << u"Miejscowość i data"_s << QStringList();
    QTest::newRow("object060") << u"object060"_s << u"Imię i nazwisko osoby wypełniającej oraz numer telefonu"_s
        << QStringList();
    QTest::newRow("object061") << u"object061"_s << u"Imię i nazwisko osoby wypełniającej oraz numer telefonu"_s
        << QStringList();
    QTest::newRow("object028") << u"object028"_s << u"28. Skutki wypadku (znane w momencie wypełniania części II "
                                                    u"karty)"_s << codes(u""_s, u"1, 2, 3"_s);
    QTest::newRow("object128") << u"object128"_s << u"28. Skutki wypadku (znane w momencie wypełniania części II "
                                                    u"karty)"_s << QStringList();
    QTest::newRow("object029") << u"object029"_s << u"29. Liczba dni niezdolności do pracy (znana w momencie "
                                                    u"wypełniania części II karty)"_s << QStringList();
    QTest::newRow("object070") << u"object070"_s << u"Imię i nazwisko osoby wypełniającej oraz numer telefonu"_s
        << QStringList();
    QTest::newRow("object071") << u"object071"_s << u"Imię i nazwisko osoby wypełniającej oraz numer telefonu"_s
        << QStringList();
    QTest::newRow("object072") << u"object072"_s << u"Miejscowość i data"_s << QStringList();
    QTest::newRow("object073") << u"object073"_s << u"Miejscowość i data"_s << QStringList();
}
// clang-format on

void TestStatisticalTexts::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    const int i = cat().indexOf(name);
    QVERIFY(i >= 0);
    const FieldInfo& f = cat().field(i);
    QCOMPARE(f.tab, Tab::Statistical);
    // Needed because indexOf() ignores case: a catalog entry spelled object044 would still be
    // found, and this line tells it from Object044.
    QCOMPARE(f.name, name);
    QCOMPARE(f.label(), label);
    // QString's == takes null and empty as equal, so the line above cannot tell a missing label
    // from an empty one. Here the catalog's pointer must be null exactly when the expected label
    // is null.
    QCOMPARE(f.row->label == nullptr, label.isNull());
    QCOMPARE(f.items, items);
}

// The transcriptions above, counted: 154 material agents and 79 causes after the first item.
void TestStatisticalTexts::sharedCodeLists()
{
    // The 1 is the item that codes() puts in front. The counts catch a code lost or glued to its
    // neighbour in the literals above, which texts() would otherwise report as a difference in the
    // catalog.
    QCOMPARE(materialAgents().size(), 1 + 154);
    QCOMPARE(causes().size(), 1 + 79);
    // removeDuplicates() returns how many entries it dropped, so 0 means that all are distinct,
    // the first item included.
    QCOMPARE(materialAgents().removeDuplicates(), 0);
    QCOMPARE(causes().removeDuplicates(), 0);
}

// Headings, fields and the page's own texts, top to bottom.
void TestStatisticalTexts::pageOutline()
{
    // Written in the format of describe(). The last paragraph has the same words as the one after
    // object061 but carries the name Label164, so swapping the two would be noticed. Items 28 and
    // 29 stand after the first signature paragraph, under a second heading for part II, and thus
    // below object030 to object035.
    const QStringList expected = {
        u"text: Importuj dane:"_s,
        u"button Button2: Z karty wypadku"_s,
        u"button Button3: Z protokołu wypadku"_s,
        u"title: Z-KW STATYSTYCZNA KARTA WYPADKU"_s,
        u"Object044"_s,
        u"object043"_s,
        u"object040"_s,
        u"paragraph: Liczba pracujących (bez przeliczenia na pełny etat)"_s,
        u"object041"_s,
        u"object042"_s,
        u"object142"_s,
        u"object045"_s,
        u"paragraph: nie posiada własnego numeru statystycznego REGON, a posługuje się numerem statystycznym "
        u"jednostki macierzystej i co najmniej jedna z cech identyfikujących jednostkę (województwo, miasto, gmina, "
        u"PKD, FW) jest różna od cech jednostki macierzystej."_s,
        u"paragraph: posiada własny numer statystyczny REGON, lecz od chwili otrzymania tego numeru jednostka "
        u"przeniosła swoją siedzibę do innego województwa (wyróżnik terytorialny w numerze REGON jest inny niż "
        u"wyróżnik terytorialny województwa, na terenie którego znajduje się obecnie siedziba jednostki),"_s,
        u"paragraph: posiada numer statystyczny REGON, w którym nastąpiły zmiany w okresie sprawozdawczym."_s,
        u"heading: CZĘŚĆ I"_s,
        u"heading: Dodatkowe dane o jednostce (np. jej oddziale, filii, sklepie, magazynie), tj. o faktycznym "
        u"miejscu pracy poszkodowanego"_s,
        u"text: Kod lub liczba"_s,
        u"text: Opis"_s,
        u"object051"_s,
        u"object151"_s,
        u"object052"_s,
        u"object152"_s,
        u"object053"_s,
        u"object153"_s,
        u"heading: Poszkodowany"_s,
        u"object001"_s,
        u"object101"_s,
        u"object002"_s,
        u"object003"_s,
        u"object103"_s,
        u"object004"_s,
        u"object104"_s,
        u"object005"_s,
        u"object105"_s,
        u"object006"_s,
        u"object007"_s,
        u"heading: Skutki wypadku (znane w momencie wypełniania karty)"_s,
        u"object008"_s,
        u"object108"_s,
        u"object009"_s,
        u"object109"_s,
        u"object010"_s,
        u"object011"_s,
        u"object111"_s,
        u"heading: CZĘŚĆ II UZUPEŁNIAJĄCA"_s,
        u"object012"_s,
        u"object013"_s,
        u"object014"_s,
        u"heading: Wypadek i jego przebieg"_s,
        u"object015"_s,
        u"object115"_s,
        u"object036"_s,
        u"object037"_s,
        u"object038"_s,
        u"object016"_s,
        u"object017"_s,
        u"object018"_s,
        u"object118"_s,
        u"object019"_s,
        u"object119"_s,
        u"object020"_s,
        u"object120"_s,
        u"object021"_s,
        u"object121"_s,
        u"object022"_s,
        u"object122"_s,
        u"object023"_s,
        u"object123"_s,
        u"object024"_s,
        u"object124"_s,
        u"object025"_s,
        u"object125"_s,
        u"object026"_s,
        u"object126"_s,
        u"object027"_s,
        u"object127"_s,
        u"object030"_s,
        u"object130"_s,
        u"object031"_s,
        u"object131"_s,
        u"object032"_s,
        u"object132"_s,
        u"object033"_s,
        u"object133"_s,
        u"object034"_s,
        u"object134"_s,
        u"object035"_s,
        u"object135"_s,
        u"object062"_s,
        u"object063"_s,
        u"object060"_s,
        u"object061"_s,
        u"paragraph: W tym miejscu po wydrukowaniu powinien znaleźć się podpis i pieczątka pracodawcy"_s,
        u"heading: CZĘŚĆ II UZUPEŁNIAJĄCA (dokończenie)"_s,
        u"object028"_s,
        u"object128"_s,
        u"object029"_s,
        u"object070"_s,
        u"object071"_s,
        u"object072"_s,
        u"object073"_s,
        u"paragraph Label164: W tym miejscu po wydrukowaniu powinien znaleźć się podpis i pieczątka pracodawcy"_s,
    };
    QStringList actual;
    for (const Row& row : cat().rows(Tab::Statistical))
        actual << describe(row);
    QCOMPARE(actual, expected);
}

// Every field's start state and events, by the rules of the card; faults are listed by field.
void TestStatisticalTexts::startAndEvents()
{
    const QStringList codeCombos =
        expandNames(u"object001, object003, object004, object008, object009, object011, object018 to object028, "
                    u"object030 to object035, object042 and object053"_s);
    // Exceptions by name, in lower case to suit the lookups below. object127, beside object027, is
    // the single description edit expected to have no change event, so it must not be treated like
    // its neighbours.
    const QStringList noChangeEvent = {u"object004"_s, u"object036"_s, u"object037"_s, u"object038"_s, u"object127"_s};
    // The codes and descriptions of X1 to X3 start disabled. The three hidden fields are not in
    // this list, so they are expected to be enabled although they are not shown.
    const QStringList disabled = {u"object051"_s, u"object052"_s, u"object053"_s,
                                  u"object151"_s, u"object152"_s, u"object153"_s};
    const QStringList hidden = {u"object036"_s, u"object037"_s, u"object038"_s};
    const QStringList startAtDash = expandNames(u"object027, object030 to object035"_s);
    // Checks the expansion before it is used: object001, 003, 004, 008, 009 and 011 make 6, then
    // come 11 from object018, 6 from object030, and object042 and object053. A list cut short
    // would otherwise lead to misleading faults about the editing-done rule.
    QCOMPARE(codeCombos.size(), 25);

    QStringList faults;
    for (int i : cat().fieldsOf(Tab::Statistical)) {
        const FieldInfo& f = cat().field(i);
        const Row& r = *f.row;
        // Lower case makes Object044 comparable with the lists, whose contains() is
        // case-sensitive, and gives the fault messages one spelling.
        const QString n = f.name.toLower();
        // The first match wins: object045 must have a change rule of its own, object004 none, and
        // a field in neither place, such as object027, Zmieniono.
        const OnChange change = n == u"object045"           ? OnChange::Own
                                : noChangeEvent.contains(n) ? OnChange::None
                                                            : OnChange::Zmieniono;
        const OnDone done = codeCombos.contains(n) ? OnDone::Wybrano : n == u"object016" ? OnDone::Own : OnDone::None;
        // Index 0 is the dash in front of the causes. -1 points at no entry, so the other combos
        // and the radio group are expected to start with nothing chosen.
        const int start = startAtDash.contains(n) ? 0 : -1;
        if (r.change != change)
            faults << n + u": change event"_s;
        if (r.done != done)
            faults << n + u": editing-done rule"_s;
        if (!r.hintOnClick)
            faults << n + u": no klik"_s;
        // Equal means wrong here: the field is enabled although listed as disabled, or disabled
        // without being listed. The check of visible against hidden works the same way.
        if (r.enabled == disabled.contains(n))
            faults << n + u": enabled"_s;
        if (r.visible == hidden.contains(n))
            faults << n + u": visible"_s;
        if ((f.kind() == FieldKind::Combo || f.kind() == FieldKind::RadioGroup) && r.startIndex != start)
            faults << n + u": start index "_s + QString::number(r.startIndex);
    }
    // The fields are all gone through before the test fails, so one run gives a full message such
    // as "object051: enabled; object127: change event".
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

// Each code field stands in the column "Kod lub liczba" with its description edit, numbered one
// hundred higher, right beside it in the column "Opis": the code lookup writes there.
void TestStatisticalTexts::codeColumns()
{
    // Walks the raw rows and not fieldsOf(), because the direct neighbour matters here: a loose
    // text between a code and its description must count as a break.
    const std::span<const Row> rows = cat().rows(Tab::Statistical);
    // These codes are typed into edits. They lack the Wybrano rule by which the loop recognises
    // the combos, so they have to be named.
    const QStringList typedCodes = {u"object005"_s, u"object015"_s, u"object051"_s, u"object052"_s};
    QStringList faults;
    int codeFields = 0;
    bool captions = false;
    for (size_t k = 0; k < rows.size(); ++k) {
        const Row& r = rows[k];
        // Records that the column caption exists and is as narrow as the codes below it. A missing
        // caption leaves the flag false, just as a wrong width does.
        if (r.type == RowType::Text && QString::fromUtf16(r.label) == u"Kod lub liczba")
            captions = r.size == Width::Short;
        if (!r.isField())
            continue;
        const QString n = QString::fromUtf16(r.name);
        // By the rules in startAndEvents() this lets the 25 combos and the 4 typed codes through.
        // Description edits are skipped here and looked at as neighbours of their codes, for
        // example object105 after object005.
        if (r.done != OnDone::Wybrano && !typedCodes.contains(n))
            continue;
        ++codeFields;
        const auto id = parseFieldName(n);
        const QString partner = fieldName(true, id->number + 100);
        if (r.size != Width::Short)
            faults << n + u": code width"_s;
        // The label is tested first because object030 to object035 have none that could be shown.
        if (r.label && r.labelAt == LabelAt::Hidden)
            faults << n + u": label not shown"_s;
        // The order of the conditions matters. The first keeps rows[k + 1] inside the span, which
        // does no bounds check of its own, and the second makes sure the next row is a field
        // before its name is compared.
        if (k + 1 == rows.size() || !rows[k + 1].isField() || QString::fromUtf16(rows[k + 1].name) != partner) {
            faults << n + u": no "_s + partner + u" beside it"_s;
            continue;
        }
        // The description has to be an edit joined to its code, at full width and with its label
        // hidden, since the code already shows the same words. One message covers all four
        // conditions, so a fault means checking the row against each of them.
        const Row& d = rows[k + 1];
        if (d.kind != FieldKind::Edit || !d.joined || d.labelAt != LabelAt::Hidden || d.size != Width::Full)
            faults << partner + u": not a description beside its code"_s;
    }
    QVERIFY(captions);
    // A combo that lost its Wybrano rule would be skipped above without a fault, so this count is
    // what catches it here: 25 combos plus the 4 typed codes.
    QCOMPARE(codeFields, 25 + 4);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

// A QCoreApplication is enough, as the tests read catalog data and create no widgets. The include
// below must come after the class, because the generated code refers to its full definition.
QTEST_GUILESS_MAIN(TestStatisticalTexts)
#include "tst_statisticaltexts.moc"

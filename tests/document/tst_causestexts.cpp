/*
 * Pins the causes tab of the catalog to the form's wording, order and start states. One
 * hand-written list of expected fields feeds the tests: kinds, labels and items are compared field
 * by field, the order of the tab as a whole list, and each field is matched to the caption it
 * stands under. The captions and the explanation between the fields are compared by their full
 * text. The tests only read the catalog and don't depend on each other. A change of wording or
 * order in the catalog has to be made here as well.
 */
#include "document/catalog/catalog.h"
#include "support/catalogtesting.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using catalog::LabelAt;
using catalog::OnChange;
using catalog::OnDone;
using catalog::Row;
using catalog::RowType;
using catalog::Width;
using catalog::testing::fieldOf;
using catalog::testing::str;

namespace {

// The worksheet's fields as the form words them, in on-screen order. The composer copies the
// items into its text as they stand.
struct Expected {
    // Also the tag of the field's data row in fields() and its key in the caption check.
    QString name;
    FieldKind kind;
    // o079 carries the same text as o091, but its label is expected to be hidden; see
    // directCause().
    QString label;
    QStringList items; // a check box: its caption
    // The numbers 0 to 2 must equal the positions in the subCaptions list of captionsInOrder().
    // The value -1 is what indexOf() returns when the caption last seen is none of those three.
    int section;       // the bold sub-caption it stands under: 0 T, 1 O, 2 L; -1 the direct cause
};

// Built on first use and then shared by the tests through a const reference. The order is that of
// the screen and not of the numbers, so o091 and o079 stand ahead of o080.
const QList<Expected>& expectedFields()
{
    // clang-format off
    static const QList<Expected> fields = {
        {u"o091"_s, FieldKind::CheckBox, u"Przyczyna bezpośrednia wypadku:"_s, {u"Brak przyczyn"_s}, -1},
        {u"o079"_s, FieldKind::Edit, u"Przyczyna bezpośrednia wypadku:"_s, {}, -1},
        {u"o080"_s, FieldKind::CheckGroup, u"Wady konstrukcyjne czynnika materialnego będące źródłem zagrożenia:"_s,
         {u"niewłaściwa struktura przestrzenna czynnika materialnego"_s,
          u"nieodpowiednia nośność czynnika materialnego"_s, u"brak stabilności czynnika materialnego"_s,
          u"brak lub niewłaściwe urządzenia zabezpieczające"_s, u"brak lub niewłaściwe środki ochrony zbiorowej"_s,
          u"niewłaściwe elementy sterownicze"_s, u"brak lub niewłaściwa sygnalizacja zagrożeń"_s,
          u"niedostosowanie czynnika materialnego do transportu, konserwacji lub napraw"_s}, 0},
        {u"o081"_s, FieldKind::CheckGroup, u"Niewłaściwe wykonanie czynnika materialnego:"_s,
         {u"zastosowanie materiałów zastępczych"_s, u"niedotrzymanie wymaganych parametrów technicznych"_s,
          u"wykonanie czynnika materialnego z materiałów o nieznanej nośności"_s}, 0},
        {u"o082"_s, FieldKind::CheckGroup, u"Wady materiałowe czynnika materialnego:"_s,
         {u"ukryte wady materiałowe czynnika materialnego"_s}, 0},
        {u"o083"_s, FieldKind::CheckGroup, u"Niewłaściwa eksploatacja czynnika materialnego:"_s,
         {u"nadmierna eksploatacja czynnika materialnego"_s, u"niedostateczna konserwacja czynnika materialnego"_s,
          u"niewłaściwe naprawy i remonty czynnika materialnego"_s}, 0},
        {u"o084"_s, FieldKind::CheckGroup, u"Niewłaściwa ogólna organizacja pracy:"_s,
         {u"nieprawidłowy podział pracy lub rozplanowanie zadań"_s, u"niewłaściwe polecenia przełożonych"_s,
          u"brak nadzoru"_s, u"niewłaściwa koordynacja prac zbiorowych"_s,
          u"wykonywanie, z polecenia osób sprawujących nadzór, prac niewchodzących w zakres obowiązków pracownika"_s,
          u"brak instrukcji posługiwania się czynnikiem materialnym"_s,
          u"dopuszczenie do pracy czynnika materialnego bez wymaganych kontroli, przeglądów"_s,
          u"tolerowanie, przez osoby sprawujące nadzór, odstępstw od przepisów i zasad bezpieczeństwa i higieny "
          u"pracy"_s, u"niedostateczne przygotowanie zawodowe pracownika"_s,
          u"brak lub niewłaściwe przeszkolenie w zakresie bezpieczeństwa i higieny pracy"_s,
          u"tolerowanie, przez osoby sprawujące nadzór, stosowania niewłaściwej technologii"_s,
          u"dopuszczenie do pracy pracownika z przeciwwskazaniami lekarskimi lub bez badań lekarskich"_s,
          u"wykonywanie pracy w zbyt małej obsadzie osobowej"_s,
          u"wykonywanie prac pomimo niewłaściwego zaopatrzenia w narzędzia, surowce"_s,
          u"niewyznaczenie strefy niebezpiecznej"_s}, 1},
        {u"o085"_s, FieldKind::CheckGroup, u"Niewłaściwa organizacja stanowiska pracy:"_s,
         {u"niewłaściwe usytuowanie urządzeń na stanowisku pracy"_s, u"nieodpowiednie przejścia i dojścia"_s,
          u"nieodpowiednie rozmieszczenie i składowanie przedmiotów pracy (surowców, półproduktów, produktów itp.)"_s,
          u"nieusunięcie zbędnych przedmiotów, substancji lub energii (np. odpadów, opakowań, resztek substancji, "
          u"niewyłączenie zasilania itp.)"_s, u"brak środków ochrony indywidualnej"_s,
          u"niewłaściwy dobór środków ochrony indywidualnej"_s}, 1},
        {u"o086"_s, FieldKind::CheckGroup,
         u"Brak lub niewłaściwe posługiwanie się czynnikiem materialnym przez pracownika:"_s,
         {u"używanie nieodpowiedniego do danej pracy czynnika materialnego"_s,
          u"wykonywanie pracy ręcznie zamiast przy użyciu czynnika materialnego"_s,
          u"użycie czynnika materialnego podczas przebywania osób w strefie zagrożenia"_s,
          u"niewłaściwe zabezpieczenie czynnika materialnego (np. niezaciągnięcie hamulca na postoju)"_s,
          u"udostępnienie przez pracownika czynnika materialnego osobie nieupoważnionej"_s,
          u"użycie czynnika materialnego niezgodnie z jego przeznaczeniem"_s,
          u"niewłaściwe uchwycenie, trzymanie czynnika materialnego"_s,
          u"wadliwe zainstalowanie, zamocowanie, zawieszenie czynnika materialnego przez pracownika"_s}, 2},
        {u"o087"_s, FieldKind::CheckGroup, u"Nieużywanie sprzętu ochronnego przez pracownika:"_s,
         {u"nieużywanie przez pracownika środków ochrony indywidualnej"_s,
          u"nieużywanie przez pracownika urządzeń zabezpieczających"_s,
          u"nieużywanie przez pracownika środków ochrony zbiorowej"_s,
          u"niewłaściwe posługiwanie się środkami ochrony indywidualnej"_s}, 2},
        {u"o088"_s, FieldKind::CheckGroup, u"Niewłaściwe samowolne zachowanie się pracownika:"_s,
         {u"wykonywanie pracy niewchodzącej w zakres obowiązków pracownika"_s,
          u"przechodzenie, przejeżdżanie lub przebywanie w miejscach niedozwolonych"_s,
          u"wejście, wjechanie na obszar zagrożony bez upewnienia się, czy nie ma niebezpieczeństwa"_s,
          u"wykonywanie czynności bez usunięcia zagrożenia (np. niewyłączenie maszyny, niewyłączenie napięcia)"_s,
          u"niewłaściwe operowanie kończynami w strefie zagrożenia"_s, u"żarty, bójki"_s}, 2},
        {u"o089"_s, FieldKind::CheckGroup,
         u"Stan psychofizyczny pracownika, nie zapewniający bezpiecznego wykonywania pracy, spowodowany:"_s,
         {u"nagłym zachorowaniem, niedyspozycją fizyczną"_s, u"przewlekłą lub ostrą chorobą psychiczną"_s,
          u"zmęczeniem"_s, u"zdenerwowaniem"_s,
          u"spożyciem alkoholu, środków odurzających lub substancji psychotropowych"_s}, 2},
        {u"o090"_s, FieldKind::CheckGroup, u"Nieprawidłowe zachowanie się pracownika spowodowane:"_s,
         {u"nieznajomością zagrożenia"_s, u"nieznajomością przepisów i zasad bezpieczeństwa i higieny pracy"_s,
          u"lekceważeniem zagrożenia (brawura, ryzykanctwo)"_s, u"lekceważeniem poleceń przełożonych"_s,
          u"niedostateczną koncentracją uwagi na wykonywanej czynności"_s, u"zaskoczeniem niespodziewanym zdarzeniem"_s,
          u"niewłaściwym tempem pracy"_s, u"brakiem doświadczenia"_s}, 2},
    };
    // clang-format on
    return fields;
}

// A view of the tab's whole table, in which caption rows stand between the field rows. The span
// owns nothing, so a reference to one of its rows may be kept after the span itself is gone.
std::span<const Row> rows()
{
    return Catalog::instance().rows(Tab::Causes);
}

} // namespace

class TestCausesTexts : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void exactlyTheseFieldsInOrder();
    void captionsInOrder();
    void directCause();
    void startStatesAndEvents();
};

// One data row per expected field, tagged with its name, so a failure tells which field it
// concerns and the remaining fields are still tested.
void TestCausesTexts::fields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
    for (const Expected& e : expectedFields())
        QTest::newRow(qUtf8Printable(e.name)) << e.name << static_cast<int>(e.kind) << e.label << e.items;
}

void TestCausesTexts::fields()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QStringList, items);

    const FieldInfo& f = fieldOf(name);
    QCOMPARE(f.name, name);
    QCOMPARE(static_cast<int>(f.tab), static_cast<int>(Tab::Causes));
    // Enums are carried and compared as int, as in the data table.
    QCOMPARE(static_cast<int>(f.kind()), kind);
    QCOMPARE(f.label(), label);
    // Compares the lists as a whole, so the number, order and wording of the items all count. For
    // the check box o091 the list holds its caption as the single item.
    QCOMPARE(f.items, items);
    // The check groups of this tab list their items in one column, and the two fields that are not
    // groups carry 1 as well.
    QCOMPARE(static_cast<int>(f.row->columns), 1);
}

// fields() visits only the fields it expects, so a surplus field in the catalog is caught here.
// fieldsOf() must give the on-screen order: o091 comes before o079 although its field index is the
// higher one.
void TestCausesTexts::exactlyTheseFieldsInOrder()
{
    QStringList expected;
    for (const Expected& e : expectedFields())
        expected << e.name;
    QStringList actual;
    for (int index : Catalog::instance().fieldsOf(Tab::Causes))
        actual << Catalog::instance().field(index).name;
    QCOMPARE(actual, expected);
}

// The headings, the ten-line explanation (with its non-breaking spaces and the straight quotation
// mark after „TOL) and the bold sub-captions, each followed by exactly its own check groups.
void TestCausesTexts::captionsInOrder()
{
    // These entries are joined with line feeds into the text of a single paragraph row. The empty
    // entry becomes the blank line between the part on direct causes and the part on indirect
    // ones. The non-breaking spaces are written as escapes because they would look like ordinary
    // blanks in the source.
    const QStringList explanation = {
        u"Przyczynę \u00A0bezpośrednią wypadku - \u00A0jest\u00A0ostatnie wydarzenie bezpośrednio prowadzące do urazu "
        u"np.:"_s,
        u"- uderzenie przez spadający obiekt;"_s,
        u"- upadek z wysokości;"_s,
        u"- kontakt z przedmiotem ostrym (wystające elementy rusztowania itp.);"_s,
        u"- porażenie prądem elektrycznym."_s,
        u""_s,
        u"Przyczyny pośrednie wypadku - \u00A0są to wszelkie braki i nieprawidłowości, które pośrednio przyczyniły "
        u"się\u00A0do powstania wypadku. Najczęściej stosowaną metodą badania przyczyn wypadków jest systematyka "
        u"„TOL\", która dzieli przyczyny pośrednie na trzy grupy:"_s,
        u"- techniczne,"_s,
        u"- organizacyjne,"_s,
        u"- ludzkie."_s,
    };
    // The position in this list is the section number used in Expected, so the order T, O, L must
    // stay. The same strings serve twice: as expected captions, and to find out which section a
    // field belongs to.
    const QStringList subCaptions = {
        u"Możliwe przyczyny techniczne (T) (wybrać co najmniej jedną):"_s,
        u"Możliwe przyczyny organizacyjne (O) (wybrać co najmniej jedną):"_s,
        u"Możliwe przyczyny ludzkie (L) (wybrać co najmniej jedną):"_s,
    };

    struct Layout {
        RowType type;
        QString text;
        bool bold;
    };
    const QList<Layout> expected = {
        {RowType::Heading, u"Podczas ustalania przyczyn wypadków ustalamy:"_s, false},
        {RowType::Paragraph, explanation.join(u'\n'), false},
        {RowType::Heading, u"Przyczyny pośrednie wypadku:"_s, false},
        {RowType::Paragraph, subCaptions[0], true},
        {RowType::Paragraph, subCaptions[1], true},
        {RowType::Paragraph, subCaptions[2], true},
    };

    QList<Layout> actual;
    // Field name to the position of its caption in subCaptions.
    QHash<QString, int> section;
    // One pass over the table does two jobs. Caption rows are collected in order, and a field row
    // is assigned to the caption collected last. For o084 that is the second sub-caption, so it
    // gets 1; o085 follows without a new caption and gets 1 as well.
    for (const Row& row : rows()) {
        if (row.isField()) {
            // Before the first caption there is no last element to read, so a null string is
            // looked up instead, which gives -1.
            section.insert(str(row.name), subCaptions.indexOf(actual.isEmpty() ? QString() : actual.last().text));
            continue;
        }
        actual << Layout{row.type, str(row.label), row.bold};
    }
    // Must come before the loop, which reads both lists by the same index.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(static_cast<int>(actual[i].type), static_cast<int>(expected[i].type));
        QCOMPARE(actual[i].text, expected[i].text);
        QCOMPARE(actual[i].bold, expected[i].bold);
    }
    // The default -2 is no valid section, so a field without a row in the table fails too and
    // isn't mistaken for the direct cause with its -1.
    for (const Expected& e : expectedFields())
        QVERIFY2(section.value(e.name, -2) == e.section, qUtf8Printable(e.name));
}

// "Brak przyczyn" stands right of the bold caption; the direct cause takes the line below it.
void TestCausesTexts::directCause()
{
    const Row& box = *fieldOf(u"o091"_s).row;
    QCOMPARE(static_cast<int>(box.labelAt), static_cast<int>(LabelAt::Before));
    QVERIFY(box.bold);
    const Row& cause = *fieldOf(u"o079"_s).row;
    // Comparing addresses works because the rows of a tab lie next to each other in one table: the
    // edit must be the very next row, with no caption in between.
    QCOMPARE(&cause, &box + 1);
    QCOMPARE(static_cast<int>(cause.labelAt), static_cast<int>(LabelAt::Hidden));
    // A row that isn't joined starts a line of its own, and the full width below lets the edit
    // fill it.
    QVERIFY(!cause.joined);
    QCOMPARE(static_cast<int>(cause.size), static_cast<int>(Width::Full));
}

void TestCausesTexts::startStatesAndEvents()
{
    for (const Expected& e : expectedFields()) {
        const Row& row = *fieldOf(e.name).row;
        // Check groups use Zmieniono2 and the other kinds Zmieniono. With o091 set apart below,
        // o079 is the one field here that is left with Zmieniono.
        OnChange expected = e.kind == FieldKind::CheckGroup ? OnChange::Zmieniono2 : OnChange::Zmieniono;
        if (e.name == u"o091"_s)
            expected = OnChange::Own;
        // Unlike in the circumstances tab, no field here starts disabled or goes without its hint
        // on click.
        QVERIFY2(row.enabled && row.visible && row.hintOnClick, qUtf8Printable(e.name));
        QCOMPARE(static_cast<int>(row.change), static_cast<int>(expected));
        QCOMPARE(static_cast<int>(row.done), static_cast<int>(OnDone::None));
    }
}

QTEST_GUILESS_MAIN(TestCausesTexts)
#include "tst_causestexts.moc"

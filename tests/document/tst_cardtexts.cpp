/*
 * Checks the texts of the accident card tab in the form catalog against expectations written out
 * by hand, so a changed character, order or start state makes a test fail. The on-screen list of
 * field names feeds both the identifier check and the rows of the event check, while field texts,
 * page texts and whole lines have expectations of their own. The data functions put one field or
 * line in each row, and the shared helpers read the catalog and compare. Nothing is filled in or
 * changed, so the tests do not depend on one another's order.
 */
#include "document/catalog/catalog.h"
#include "support/catalogtesting.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::catalog;
using namespace terevin::catalog::testing;

namespace {

// The tab handed to the identifier, page text and line checks. The expectations below are this
// tab's alone, so another value here would fail them.
constexpr Tab kTab = Tab::Card;

// Binds the shared line reader to this tab, so that lines() needs to pass only a name. Its result
// is the whole line on which the named row stands, not just that row's own text.
QString lineOf(const QString& name)
{
    // The qualification is needed: inside this function the plain name finds the one-argument
    // version first and lookup stops there, so a call with two arguments would not compile.
    return testing::lineOf(kTab, name);
}

// The tab's fields in on-screen order, as the form lists them.
const QStringList kOrder = {
    u"object209"_s, u"object210"_s, u"object211"_s, u"object212"_s, u"object213"_s, u"object313"_s, u"object205"_s,
    u"object206"_s, u"object207"_s, u"object208"_s, u"object221"_s, u"object222"_s, u"object322"_s, u"object204"_s,
    u"object304"_s, u"object223"_s, u"object323"_s, u"object911"_s, u"object912"_s, u"object913"_s, u"object914"_s,
    u"object915"_s, u"object225"_s, u"object325"_s, u"object231"_s, u"object331"_s, u"object232"_s, u"object200"_s,
    u"object201"_s, u"object202"_s, u"object203"_s, u"object234"_s, u"object334"_s, u"object330"_s, u"object335"_s,
    u"object236"_s, u"object336"_s, u"object241"_s, u"object341"_s, u"object242"_s, u"object246"_s, u"object247"_s,
    u"object243"_s, u"object244"_s, u"object245"_s};

} // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data fills the table for its namesake, which then runs once per row;
// identifiers() and pageTexts() have no table and run once.
class TestCardTexts : public QObject {
    Q_OBJECT

private slots:
    // The tab holds exactly the identifiers of its form, each with its kind, in on-screen order.
    void identifiers()
    {
        // The kinds are spelled as kindName() returns them. Names within a kind are in ascending
        // order, not screen order, which kOrder gives separately. The groups hold 29, 5, 5 and 6
        // names, together the 45 of kOrder, so a new field has to be entered in both lists.
        const QList<QPair<QString, QStringList>> byKind = {
            {u"edit"_s, {u"object200"_s, u"object201"_s, u"object202"_s, u"object203"_s, u"object204"_s, u"object205"_s,
                         u"object207"_s, u"object208"_s, u"object209"_s, u"object210"_s, u"object211"_s, u"object212"_s,
                         u"object213"_s, u"object221"_s, u"object222"_s, u"object241"_s, u"object246"_s, u"object247"_s,
                         u"object304"_s, u"object313"_s, u"object323"_s, u"object325"_s, u"object331"_s, u"object334"_s,
                         u"object911"_s, u"object912"_s, u"object913"_s, u"object914"_s, u"object915"_s}},
            {u"combo"_s, {u"object206"_s, u"object225"_s, u"object234"_s, u"object236"_s, u"object322"_s}},
            {u"date edit"_s, {u"object223"_s, u"object231"_s, u"object242"_s, u"object244"_s, u"object341"_s}},
            {u"memo"_s,
             {u"object232"_s, u"object243"_s, u"object245"_s, u"object330"_s, u"object335"_s, u"object336"_s}},
        };
        // Both lists go in together: kOrder carries the sequence, byKind the kind of each name.
        compareIdentifiers(kTab, kOrder, byKind);
    }

    // One row per field, in the order of kOrder. The tag is the field's identifier, which no
    // column repeats, so a mistyped tag points the row at another field or at none.
    void fields_data()
    {
        // The columns have to exist before the first newRow(), which QtTest asserts. The values
        // then follow as kind, item number, label and item list; the types must match the columns
        // in that order.
        addFieldTextColumns();

        // object209 and object210 carry the same label, and it is written out for each, so a
        // change to the wording on the form has to be made in both rows.
        QTest::newRow("object209")
            << u"edit"_s << u""_s
            << u"Nazwa i adres podmiotu sporządzającego kartę (nie wypełniać, jeśli podmiot posiada pieczątkę):"_s
            << QStringList();
        QTest::newRow("object210")
            << u"edit"_s << u""_s
            << u"Nazwa i adres podmiotu sporządzającego kartę (nie wypełniać, jeśli podmiot posiada pieczątkę):"_s
            << QStringList();
        // Item numbers start again under each heading: object211, object221 and object231 all have
        // "1.", being the first items of parts I, II and III.
        QTest::newRow("object211") << u"edit"_s << u"1."_s << u"Imię i nazwisko lub nazwa"_s << QStringList();
        QTest::newRow("object212") << u"edit"_s << u"2."_s << u"Adres siedziby"_s << QStringList();
        QTest::newRow("object213") << u"edit"_s << u""_s << u"NIP"_s << QStringList();
        QTest::newRow("object313") << u"edit"_s << u""_s << u"REGON"_s << QStringList();
        QTest::newRow("object205") << u"edit"_s << u""_s << u"PESEL"_s << QStringList();
        // The list opens with an empty entry, which is the state of a combo not yet filled in.
        // This one also offers "Brak - firma", which the otherwise equal list of object322 does
        // not have.
        QTest::newRow("object206") << u"combo"_s << u""_s << u"Dokument tożsamości (dowód osobisty lub paszport)"_s
                                   << QStringList{u""_s, u"Dowód osobisty"_s, u"Paszport"_s, u"Brak - firma"_s};
        QTest::newRow("object207") << u"edit"_s << u""_s << u"Seria"_s << QStringList();
        QTest::newRow("object208") << u"edit"_s << u""_s << u"Numer"_s << QStringList();
        QTest::newRow("object221") << u"edit"_s << u"1."_s << u"Imię i nazwisko lub nazwa"_s << QStringList();
        QTest::newRow("object222") << u"edit"_s << u"2."_s << u"PESEL"_s << QStringList();
        QTest::newRow("object322") << u"combo"_s << u""_s << u"Dokument tożsamości (dowód osobisty lub paszport)"_s
                                   << QStringList{u""_s, u"Dowód osobisty"_s, u"Paszport"_s};
        QTest::newRow("object204") << u"edit"_s << u""_s << u"Seria"_s << QStringList();
        QTest::newRow("object304") << u"edit"_s << u""_s << u"Numer"_s << QStringList();
        // The date and the place share item 3 and its label, but only the first field of the pair
        // has the number; object323 expects an empty one. The pairs from object225, object231 and
        // object236 follow the same pattern.
        QTest::newRow("object223") << u"date edit"_s << u"3."_s << u"Data i miejsce urodzenia"_s << QStringList();
        QTest::newRow("object323") << u"edit"_s << u""_s << u"Data i miejsce urodzenia"_s << QStringList();
        // These address fields have no number because item 4 is a paragraph of the page, checked
        // in pageTexts(). That is why the numbers of the fields go from 3 to 5.
        QTest::newRow("object911") << u"edit"_s << u""_s << u"kod pocztowy:"_s << QStringList();
        QTest::newRow("object912") << u"edit"_s << u""_s << u"miejscowość:"_s << QStringList();
        QTest::newRow("object913") << u"edit"_s << u""_s << u"ulica:"_s << QStringList();
        QTest::newRow("object914") << u"edit"_s << u""_s << u"numer domu:"_s << QStringList();
        QTest::newRow("object915") << u"edit"_s << u""_s << u"numer lokalu:"_s << QStringList();
        // Single digits have a leading space, so " 1" is two characters wide like "10", while "3a"
        // and "6a" have none. The comparison is exact: "1" without the space would fail.
        QTest::newRow("object225")
            << u"combo"_s << u"5."_s
            << u"Tytuł ubezpieczenia wypadkowego (wymienić numer pozycji i pełny tytuł ubezpieczenia społecznego, "
               u"zgodnie z art. 3 ust. 3 ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu "
               u"wypadków przy pracy i chorób zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)"_s
            << QStringList{
                   u""_s,   u" 1"_s, u" 2"_s, u" 3"_s, u"3a"_s, u" 4"_s,  u" 5"_s, u" 6"_s,  u"6a"_s, u" 7"_s,
                   u" 8"_s, u" 9"_s, u"10"_s, u"11"_s, u"12"_s, u"12a"_s, u"13"_s, u"13a"_s, u"14"_s,
               };
        QTest::newRow("object325")
            << u"edit"_s << u""_s
            << u"Tytuł ubezpieczenia wypadkowego (wymienić numer pozycji i pełny tytuł ubezpieczenia społecznego, "
               u"zgodnie z art. 3 ust. 3 ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu "
               u"wypadków przy pracy i chorób zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)"_s
            << QStringList();
        QTest::newRow("object231") << u"date edit"_s << u"1."_s
                                   << u"Data zgłoszenia oraz imię i nazwisko osoby zgłaszającej wypadek"_s
                                   << QStringList();
        QTest::newRow("object331") << u"edit"_s << u""_s
                                   << u"Data zgłoszenia oraz imię i nazwisko osoby zgłaszającej wypadek"_s
                                   << QStringList();
        QTest::newRow("object232")
            << u"memo"_s << u"2."_s
            << u"Informacje dotyczące okoliczności, przyczyn, czasu i miejsca wypadku, rodzaju i umiejscowienia "
               u"urazu"_s
            << QStringList();
        // The witnesses' "1)" and "2)" are part of the label, not item numbers; the number column
        // stays empty because item 3 is a paragraph of its own.
        QTest::newRow("object200") << u"edit"_s << u""_s << u"1) Imię i nazwisko"_s << QStringList();
        QTest::newRow("object201") << u"edit"_s << u""_s << u"miejsce zamieszkania"_s << QStringList();
        QTest::newRow("object202") << u"edit"_s << u""_s << u"2) Imię i nazwisko"_s << QStringList();
        QTest::newRow("object203") << u"edit"_s << u""_s << u"miejsce zamieszkania"_s << QStringList();
        // The labels of object234 and object334 are pieces of one sentence that runs around the
        // two fields. lines_data() checks how the pieces read together.
        QTest::newRow("object234") << u"combo"_s << u"4."_s << u"Wypadek"_s
                                   << QStringList{u""_s, u"jest"_s, u"nie jest"_s};
        QTest::newRow("object334") << u"edit"_s << u""_s << u"wypadkiem przy pracy określonym w art. 3 ust. 3 pkt"_s
                                   << QStringList();
        // The label of this memo is the whole sentence, with runs of spaces where the combo and
        // the edit have their gaps. The spaces count in the comparison, so reformatting the
        // literal would break the test.
        QTest::newRow("object330")
            << u"memo"_s << u""_s
            << u"Wypadek                            wypadkiem przy pracy określonym w art. 3 ust. 3 "
               u"pkt                   ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu "
               u"wypadków przy pracy i chorób zawodowych (uzasadnić i wskazać dowody, jeżeli zdarzenia nie uznano "
               u"za wypadek przy pracy)"_s
            << QStringList();
        QTest::newRow("object335")
            << u"memo"_s << u"5."_s
            << u"Stwierdzono, że wyłączną przyczyną wypadku było udowodnione naruszenie przez poszkodowanego "
               u"przepisów dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek "
               u"rażącego niedbalstwa (wskazać dowody)"_s
            << QStringList();
        QTest::newRow("object236")
            << u"combo"_s << u"6."_s
            << u"Stwierdzono, że poszkodowany, będąc w stanie nietrzeźwości lub pod wpływem środków odurzających "
               u"lub substancji psychotropowych, przyczynił się w znacznym stopniu do spowodowania wypadku (wskazać "
               u"dowody, a w przypadku odmowy przez poszkodowanego poddania się badaniu na zawartość tych "
               u"substancji w organizmie – zamieścić informację o tym fakcie)"_s
            << QStringList{
                   u""_s,
                   u"nie stwierdzono"_s,
                   u"stan nietrzeźwości"_s,
                   u"wpływ środków odurzających"_s,
                   u"wpływ substancji psychotropowych"_s,
                   u"odmowa poddania się badaniu"_s,
               };
        QTest::newRow("object336")
            << u"memo"_s << u""_s
            << u"Stwierdzono, że poszkodowany, będąc w stanie nietrzeźwości lub pod wpływem środków odurzających "
               u"lub substancji psychotropowych, przyczynił się w znacznym stopniu do spowodowania wypadku (wskazać "
               u"dowody, a w przypadku odmowy przez poszkodowanego poddania się badaniu na zawartość tych "
               u"substancji w organizmie – zamieścić informację o tym fakcie)"_s
            << QStringList();
        // Item 1 of part IV is again a paragraph of the page, so object241 and object341 have no
        // number and the first numbered field of this part is object242 with "2.".
        QTest::newRow("object241") << u"edit"_s << u""_s << u"imię i nazwisko poszkodowanego (członka rodziny)"_s
                                   << QStringList();
        QTest::newRow("object341") << u"date edit"_s << u""_s << u"data"_s << QStringList();
        QTest::newRow("object242") << u"date edit"_s << u"2."_s << u"Kartę wypadku sporządzono w dniu"_s
                                   << QStringList();
        QTest::newRow("object246") << u"edit"_s << u""_s
                                   << u"nazwa podmiotu obowiązanego do sporządzenia karty wypadku"_s << QStringList();
        QTest::newRow("object247") << u"edit"_s << u""_s << u"imię i nazwisko sporządzającego kartę wypadku"_s
                                   << QStringList();
        QTest::newRow("object243")
            << u"memo"_s << u"3."_s
            << u"Przeszkody i trudności uniemożliwiające sporządzenie karty wypadku w wymaganym terminie 14 dni"_s
            << QStringList();
        QTest::newRow("object244") << u"date edit"_s << u"4."_s << u"Kartę wypadku odebrano w dniu"_s << QStringList();
        QTest::newRow("object245") << u"memo"_s << u"5."_s << u"Załączniki"_s << QStringList();
    }

    // Every field's kind, item number, label (byte for byte, also when another field shows it)
    // and item list.
    void fields() { compareFieldTexts(); }

    // The page's own texts between the fields: import line, title, headings, item captions,
    // signature lines.
    void pageTexts()
    {
        // Each entry is the row's type, a space and its text; the button adds its name in
        // brackets. The signature sentence stands twice because the page shows it twice. Literals
        // without a comma between them form one entry, so a lost comma would merge two.
        const QStringList expected = {
            u"Text Importuj dane:"_s,
            u"Button Z protokołu wypadku [Button5]"_s,
            u"Title KARTA WYPADKU"_s,
            u"Paragraph Wypełnia się w przypadku stosunku pracy innego niż umowa o pracę zgodnie z art. 3 ust. 3 "
            u"ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób "
            u"zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)"_s,
            u"Heading I. DANE IDENTYFIKACYJNE PŁATNIKA SKŁADEK"_s,
            u"Heading II. DANE IDENTYFIKACYJNE OSOBY POSZKODOWANEJ"_s,
            u"Paragraph 4. Adres zamieszkania"_s,
            u"Heading III. INFORMACJE O WYPADKU"_s,
            u"Paragraph 3. Świadkowie wypadku"_s,
            u"Heading IV. POZOSTAŁE INFORMACJE"_s,
            u"Paragraph 1. Poszkodowanego (członka rodziny) zapoznano z treścią karty wypadku i pouczono o prawie "
            u"zgłaszania uwag i zastrzeżeń do ustaleń zawartych w karcie wypadku"_s,
            u"Paragraph Kartę wypadku w tym miejscu należy podpisać po wydrukowaniu"_s,
            u"Paragraph W tym miejscu po wydrukowaniu powinien pojawić się podpis i pieczątka, jeżeli osoba ją "
            u"posiada"_s,
            u"Paragraph Kartę wypadku w tym miejscu należy podpisać po wydrukowaniu"_s,
        };
        // Comparing whole lists checks order and repetition as well as wording, so a text moved to
        // another place on the page fails even if unchanged.
        QCOMPARE(pageTextsOf(kTab), expected);
    }

    void lines_data()
    {
        // Only the expected line needs a column; the tag names a row on that line, and lineOf()
        // walks back from it to the start of the line.
        QTest::addColumn<QString>("line");

        // A button can be looked up like a field. The line shows its name in brackets, not its
        // caption, which pageTexts() covers.
        QTest::newRow("Button5") << u"Importuj dane: [Button5]"_s;
        QTest::newRow("object213") << u"[object213] [object313] [object205]"_s;
        // The line reads "Rodzaj dokumentu", while the label of object206 in fields_data() is the
        // longer "Dokument tożsamości (dowód osobisty lub paszport)". The two tests check
        // different texts, so one can change without the other.
        QTest::newRow("object206") << u"Rodzaj dokumentu [object206] [object207] [object208]"_s;
        QTest::newRow("object322") << u"Rodzaj dokumentu [object322] [object204] [object304]"_s;
        QTest::newRow("object223") << u"[object223] [object323]"_s;
        QTest::newRow("object911") << u"[object911] [object912]"_s;
        QTest::newRow("object913") << u"[object913] [object914] [object915]"_s;
        QTest::newRow("object225") << u"[object225] [object325]"_s;
        QTest::newRow("object231") << u"[object231] [object331]"_s;
        QTest::newRow("object200") << u"[object200] [object201]"_s;
        QTest::newRow("object202") << u"[object202] [object203]"_s;
        // Traced: the line starts with "4." since the number stands in its margin, then come
        // "Wypadek", the combo, the middle of the sentence, the edit and the rest. The tag
        // object334 would give the same result, being joined to this line.
        QTest::newRow("object234")
            << u"4. Wypadek [object234] wypadkiem przy pracy określonym w art. 3 ust. 3 pkt [object334] ustawy z "
               u"dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób "
               u"zawodowych (uzasadnić i wskazać dowody, jeżeli zdarzenia nie uznano za wypadek przy pracy)"_s;
        // The memo below that sentence is a line of its own and shows no caption here, though
        // fields_data() expects a long label for it.
        QTest::newRow("object330") << u"[object330]"_s;
        QTest::newRow("object241") << u"[object241] [object341]"_s;
        QTest::newRow("object242") << u"2. Kartę wypadku sporządzono w dniu [object242]"_s;
        QTest::newRow("object244") << u"4. Kartę wypadku odebrano w dniu [object244]"_s;
    }

    // Fields that share a line, and the sentences with fields in their gaps, read in order.
    void lines()
    {
        QFETCH(QString, line);
        // The tag serves as the lookup name. An unknown name does not stop the test early:
        // lineOf() returns "(no row ...)", which then differs from the expected line and shows up
        // in the failure message.
        QCOMPARE(lineOf(QString::fromLatin1(QTest::currentDataTag())), line);
    }

    void events_data()
    {
        // The words in these columns are those of changeName() and doneName(). The two differ for
        // special cases: "own handler" for a change, "own rule" for an editing-done rule.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("enabled");

        // Every field has zmieniono, klik and no editing-done rule, except these.
        const QHash<QString, QString> change = {{u"object204"_s, u"none"_s}};
        // Exceptions go by field, not by kind: object322 is a combo like object206 but has no
        // rule, and of the two address lines at the top only object209 has one.
        const QHash<QString, QString> done = {
            {u"object206"_s, u"own rule"_s}, {u"object209"_s, u"own rule"_s}, {u"object225"_s, u"wybrano"_s},
            {u"object234"_s, u"own rule"_s}, {u"object236"_s, u"own rule"_s},
        };
        // The one field that starts disabled is the memo for the reasons under item 4.
        const QStringList disabled = {u"object330"_s};
        // Each name takes its exception or else the default. So object204 gives none, none, true;
        // object225 gives zmieniono, wybrano, true; object330 gives zmieniono, none, false. A name
        // added to kOrder gets a row here by itself, with the defaults.
        for (const QString& name : kOrder)
            QTest::newRow(qPrintable(name))
                << change.value(name, u"zmieniono"_s) << done.value(name, u"none"_s) << !disabled.contains(name);
    }

    // Change handlers, editing-done rules and start states; every field is visible, sends
    // its clicks to klik and (combos) starts empty.
    void events() { compareEvents(); }
};

// A core application is enough, since the tests read catalog data and show no widgets. The moc
// include after it is needed because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TestCardTexts)
#include "tst_cardtexts.moc"

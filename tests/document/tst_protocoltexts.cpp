/*
 * Pins the Protocol tab of the catalog to a hand-written copy of its form: which fields it holds
 * and of what kind, their texts, the loose texts between them, how fields share a line, and how
 * they start and react. The expectations stand here as tables, while most of the reading and
 * comparing is left to helpers from terevin::catalog::testing. Qt Test calls a slot ending in
 * _data before its namesake and then runs the namesake once per row. kOrder feeds both the
 * identifier check and the event rows, so a new field must be entered there as well as in
 * fields_data().
 */
#include "document/catalog/catalog.h"
#include "support/catalogtesting.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::catalog;
using namespace terevin::catalog::testing;

namespace {

constexpr Tab kTab = Tab::Protocol;

QString lineOf(const QString& name)
{
    // The testing:: prefix is needed. Inside this unnamed namespace a bare lineOf finds the
    // one-argument function itself and the lookup stops there, so the two-argument helper brought
    // in by the using directive would stay hidden.
    return testing::lineOf(kTab, name);
}

// The tab's fields in on-screen order, as the form lists them.
const QStringList kOrder = {
    u"object400"_s, u"object401"_s, u"object410"_s, u"object411"_s, u"object412"_s, u"object413"_s, u"object414"_s,
    u"object415"_s, u"object416"_s, u"object420"_s, u"object421"_s, u"object422"_s, u"object423"_s, u"object424"_s,
    u"object425"_s, u"object426"_s, u"object427"_s, u"object428"_s, u"object429"_s, u"object520"_s, u"object521"_s,
    u"object522"_s, u"object523"_s, u"object524"_s, u"object525"_s, u"object526"_s, u"object527"_s, u"object528"_s,
    u"object529"_s, u"object620"_s, u"object621"_s, u"object622"_s, u"object430"_s, u"object431"_s, u"object440"_s,
    u"object450"_s, u"object451"_s, u"object552"_s, u"object453"_s, u"object553"_s, u"object460"_s, u"object470"_s,
    u"object471"_s, u"object472"_s, u"object480"_s, u"object490"_s, u"object511"_s, u"object512"_s, u"object513"_s,
    u"object613"_s, u"object713"_s, u"object514"_s, u"object515"_s, u"object615"_s, u"object715"_s, u"object815"_s,
    u"object516"_s, u"object517"_s};

} // namespace

// Private slots are the test functions and run in the order of declaration. Q_OBJECT makes them
// known by name, which is also how fields_data(), lines_data() and events_data() find their
// partners: renaming one of a pair without the other cuts the link.
class TestProtocolTexts : public QObject {
    Q_OBJECT

private slots:
    // The tab holds exactly the identifiers of its form, each with its kind, in on-screen order.
    void identifiers()
    {
        // The lists hold 33 edits, 9 date edits, 10 memos, 5 combos and 1 check group, together 58
        // names like kOrder. Within a list the names go by number, not by place on the form:
        // object521 follows object515 here, while kOrder has it long before. The on-screen order
        // thus comes from kOrder alone, and a new field needs an entry in both.
        const QList<QPair<QString, QStringList>> byKind = {
            {u"edit"_s, {u"object400"_s, u"object401"_s, u"object410"_s, u"object411"_s, u"object412"_s, u"object413"_s,
                         u"object414"_s, u"object415"_s, u"object416"_s, u"object420"_s, u"object421"_s, u"object422"_s,
                         u"object423"_s, u"object427"_s, u"object428"_s, u"object429"_s, u"object430"_s, u"object515"_s,
                         u"object517"_s, u"object521"_s, u"object522"_s, u"object523"_s, u"object524"_s, u"object525"_s,
                         u"object526"_s, u"object527"_s, u"object528"_s, u"object529"_s, u"object613"_s, u"object620"_s,
                         u"object621"_s, u"object622"_s, u"object815"_s}},
            {u"date edit"_s,
             {u"object424"_s, u"object425"_s, u"object426"_s, u"object431"_s, u"object511"_s, u"object514"_s,
              u"object520"_s, u"object713"_s, u"object715"_s}},
            {u"memo"_s,
             {u"object440"_s, u"object450"_s, u"object451"_s, u"object460"_s, u"object472"_s, u"object490"_s,
              u"object512"_s, u"object516"_s, u"object552"_s, u"object553"_s}},
            {u"combo"_s, {u"object453"_s, u"object470"_s, u"object471"_s, u"object513"_s, u"object615"_s}},
            {u"check group"_s, {u"object480"_s}},
        };
        compareIdentifiers(kTab, kOrder, byKind);
    }

    // A row streams four values in column order: kind, item number, label and items. The row tag
    // is the one place that names the field, so it must be the exact identifier. QStringList()
    // stands for kinds without choices: edits, date edits and memos.
    void fields_data()
    {
        // Has to come before the first newRow(), because Qt Test needs the columns to exist before
        // rows are added. The values of a row must then match them in number, order and type.
        addFieldTextColumns();

        QTest::newRow("object400") << u"edit"_s << u""_s << u"Protokół Nr"_s << QStringList();
        QTest::newRow("object401") << u"edit"_s << u""_s << u"/"_s << QStringList();
        QTest::newRow("object410") << u"edit"_s << u""_s << u"nazwa lub imię i nazwisko pracodawcy"_s << QStringList();
        QTest::newRow("object411") << u"edit"_s << u""_s << u"adres siedziby pracodawcy"_s << QStringList();
        QTest::newRow("object412") << u"edit"_s << u""_s << u"NIP"_s << QStringList();
        QTest::newRow("object413") << u"edit"_s << u""_s << u"REGON"_s << QStringList();
        QTest::newRow("object414") << u"edit"_s << u""_s << u"PESEL"_s << QStringList();
        QTest::newRow("object415")
            << u"edit"_s << u""_s
            << u"Numer dowodu osobistego lub innego dokumentu potwierdzającego tożsamość pracodawcy"_s << QStringList();
        QTest::newRow("object416") << u"edit"_s << u""_s << u"kod PKD"_s << QStringList();
        QTest::newRow("object420") << u"edit"_s << u""_s << u"1) imię i nazwisko"_s << QStringList();
        QTest::newRow("object421") << u"edit"_s << u""_s << u"funkcja"_s << QStringList();
        QTest::newRow("object422") << u"edit"_s << u""_s << u"2) imię i nazwisko"_s << QStringList();
        // Same label as object421. PESEL and NIP occur twice as well, so a label does not identify
        // a field on this form and the row tag has to tell such rows apart.
        QTest::newRow("object423") << u"edit"_s << u""_s << u"funkcja"_s << QStringList();
        // From here to object529 the labels are pieces of one running text with the fields in its
        // gaps, hence fragments as short as "do". The object424 row of lines_data() checks how
        // they join up.
        QTest::newRow("object424") << u"date edit"_s << u""_s << u"dokonał w dniach od"_s << QStringList();
        QTest::newRow("object425") << u"date edit"_s << u""_s << u"do"_s << QStringList();
        QTest::newRow("object426")
            << u"date edit"_s << u""_s
            << u"ustaleń dotyczących okoliczności i przyczyn wypadku przy pracy, jakiemu w dniu"_s << QStringList();
        QTest::newRow("object427") << u"edit"_s << u""_s << u"o godzinie"_s << QStringList();
        QTest::newRow("object428") << u"edit"_s << u""_s << u"uległ(a) Pan(i)"_s << QStringList();
        QTest::newRow("object429") << u"edit"_s << u""_s << u"imię ojca"_s << QStringList();
        QTest::newRow("object520") << u"date edit"_s << u""_s << u"urodzony(a) dnia"_s << QStringList();
        QTest::newRow("object521") << u"edit"_s << u""_s << u"w miejscowości"_s << QStringList();
        QTest::newRow("object522") << u"edit"_s << u""_s << u"zamieszkały(a) w (kod pocztowy)"_s << QStringList();
        QTest::newRow("object523") << u"edit"_s << u""_s << u"(miejscowość)"_s << QStringList();
        QTest::newRow("object524") << u"edit"_s << u""_s << u"(ulica)"_s << QStringList();
        QTest::newRow("object525") << u"edit"_s << u""_s << u"(numer domu)"_s << QStringList();
        QTest::newRow("object526") << u"edit"_s << u""_s << u"(numer lokalu)"_s << QStringList();
        QTest::newRow("object527") << u"edit"_s << u""_s << u"PESEL"_s << QStringList();
        QTest::newRow("object528") << u"edit"_s << u""_s << u"NIP"_s << QStringList();
        QTest::newRow("object529")
            << u"edit"_s << u""_s
            << u"Numer dowodu osobistego lub innego dokumentu potwierdzającego tożsamość poszkodowanego"_s
            << QStringList();
        QTest::newRow("object620") << u"edit"_s << u""_s << u"Zatrudniony(a) w (komórka organizacyjna)"_s
                                   << QStringList();
        QTest::newRow("object621") << u"edit"_s << u""_s << u"na stanowisku (nazwa stanowiska)"_s << QStringList();
        QTest::newRow("object622") << u"edit"_s << u""_s << u"(kod zawodu)"_s << QStringList();
        // Among the fields, item numbers begin at 3. Items 1, 2 and 10 are headed by paragraphs
        // instead of field labels, so their numbers are checked in pageTexts().
        QTest::newRow("object430") << u"edit"_s << u"3."_s << u"Wypadek zgłosił(a)"_s << QStringList();
        QTest::newRow("object431") << u"date edit"_s << u""_s << u"w dniu"_s << QStringList();
        QTest::newRow("object440") << u"memo"_s << u"4."_s << u"Ustalono następujące okoliczności wypadku:"_s
                                   << QStringList();
        QTest::newRow("object450") << u"memo"_s << u"5."_s << u"Ustalono następujące przyczyny wypadku:"_s
                                   << QStringList();
        // The label ends with a space after the colon, as do those of object552, object453 and
        // object553. It is part of the compared text, so trimming the literal changes the
        // expectation.
        QTest::newRow("object451")
            << u"memo"_s << u""_s
            << u"stwierdzono nieprzestrzeganie przez pracodawcę następujących przepisów prawa pracy, w "
               u"szczególności przepisów i zasad bezpieczeństwa i higieny pracy lub innych przepisów dotyczących "
               u"ochrony życia i zdrowia (wskazać dowody): "_s
            << QStringList();
        QTest::newRow("object552")
            << u"memo"_s << u"-"_s
            << u"stwierdzono, że wyłączną przyczyną wypadku było naruszenie przez poszkodowanego pracownika "
               u"przepisów dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek "
               u"rażącego niedbalstwa (wskazać dowody): "_s
            << QStringList();
        // The memo object553 that follows carries the very same label, so a change of wording on
        // both fields has to be made in both literals. The dash in the number column is on the
        // combo's row.
        QTest::newRow("object453")
            << u"combo"_s << u"-"_s
            << u"stwierdzono stan nietrzeźwości albo użycie przez poszkodowanego pracownika środków odurzających "
               u"lub substancji psychotropowych przyczyniające się w znacznym stopniu do powstania wypadku przy "
               u"pracy (wskazać dowody, a w przypadku odmowy przez poszkodowanego poddania się badaniom na "
               u"zawartość tych substancji w organizmie – zamieścić informację o tym fakcie): "_s
            << QStringList{
                   u""_s,
                   u"nie stwierdzono"_s,
                   u"stan nietrzeźwości"_s,
                   u"wpływ środków odurzających"_s,
                   u"wpływ substancji psychotropowych"_s,
                   u"odmowa poddania się badaniu"_s,
               };
        QTest::newRow("object553")
            << u"memo"_s << u""_s
            << u"stwierdzono stan nietrzeźwości albo użycie przez poszkodowanego pracownika środków odurzających "
               u"lub substancji psychotropowych przyczyniające się w znacznym stopniu do powstania wypadku przy "
               u"pracy (wskazać dowody, a w przypadku odmowy przez poszkodowanego poddania się badaniom na "
               u"zawartość tych substancji w organizmie – zamieścić informację o tym fakcie): "_s
            << QStringList();
        QTest::newRow("object460") << u"memo"_s << u"6."_s << u"Skutki wypadku (rodzaj i umiejscowienie urazu):"_s
                                   << QStringList();
        // The combos object470 and object471 and the memo object472 read as one sentence, for
        // example: Stwierdza się, że wypadek JEST wypadkiem przy pracy, co uzasadnia się
        // następująco. The items have to keep the grammatical form that fits.
        QTest::newRow("object470") << u"combo"_s << u"7."_s << u"Stwierdza się, że wypadek"_s
                                   << QStringList{u""_s, u"JEST"_s, u"NIE JEST"_s};
        // No label, because the words leading into this combo are the label of object470 on the
        // same line.
        QTest::newRow("object471") << u"combo"_s << u""_s << QString()
                                   << QStringList{u""_s, u"wypadkiem przy pracy"_s,
                                                  u"traktowany na równi z wypadkiem przy pracy"_s};
        QTest::newRow("object472") << u"memo"_s << u""_s << u"co uzasadnia się następująco:"_s << QStringList();
        // The items of the check group are its boxes, so the list starts with a real choice and
        // lacks the blank first entry that the combos of this tab have.
        QTest::newRow("object480") << u"check group"_s << u"8."_s << u"Rodzaj wypadku"_s
                                   << QStringList{
                                          u"indywidualny"_s,
                                          u"zbiorowy"_s,
                                          u"śmiertelny"_s,
                                          u"ciężki"_s,
                                          u"powodujący czasową niezdolność do pracy"_s,
                                      };
        QTest::newRow("object490") << u"memo"_s << u"9."_s << u"Wnioski i zalecenia profilaktyczne"_s << QStringList();
        QTest::newRow("object511") << u"date edit"_s << u"11."_s << u"Protokół sporządzono dnia:"_s << QStringList();
        QTest::newRow("object512")
            << u"memo"_s << u"12."_s
            << u"Przeszkody lub trudności, które uniemożliwiły sporządzenie protokołu w wymaganym terminie 14 dni:"_s
            << QStringList();
        // The combo supplies the opening word of a sentence that continues in a text of the page:
        // Poszkodowanego zapoznano z niniejszym protokołem. That text is no label, so pageTexts()
        // and the object513 row of lines_data() check it.
        QTest::newRow("object513") << u"combo"_s << u"13."_s << QString()
                                   << QStringList{u""_s, u"Poszkodowanego"_s, u"Członka rodziny"_s};
        QTest::newRow("object613") << u"edit"_s << u""_s
                                   << u"imię i nazwisko poszkodowanego pracownika lub uprawnionego członka rodziny"_s
                                   << QStringList();
        QTest::newRow("object713") << u"date edit"_s << u""_s << u"data"_s << QStringList();
        QTest::newRow("object514") << u"date edit"_s << u"14."_s << u"Protokół zatwierdzono dnia:"_s << QStringList();
        QTest::newRow("object515")
            << u"edit"_s << u"15."_s
            << u"Potwierdzenie odbioru protokołu: (imię i nazwisko poszkodowanego pracownika lub uprawnionego "
               u"członka rodziny)"_s
            << QStringList();
        QTest::newRow("object615") << u"combo"_s << u""_s << u"Data"_s
                                   << QStringList{u""_s, u"doręczenia"_s, u"przesłania"_s};
        QTest::newRow("object715") << u"date edit"_s << u""_s << u"protokołu:"_s << QStringList();
        QTest::newRow("object815")
            << u"edit"_s << u""_s
            << u"Protokół w tym miejscu należy podpisać po wydrukowaniu, lub wpisać numer przesyłki poleconej:"_s
            << QStringList();
        QTest::newRow("object516") << u"memo"_s << u"16."_s << u"Wykaz załączników do protokołu:"_s << QStringList();
        QTest::newRow("object517") << u"edit"_s << u""_s << u"Sąd pracy w:"_s << QStringList();
    }

    // Every field's kind, item number, label (byte for byte, also when another field shows it)
    // and item list.
    void fields() { compareFieldTexts(); }

    // The page's own texts between the fields: import line, title, headings, item captions,
    // signature lines.
    void pageTexts()
    {
        // Entries begin with a word for the row type, and the button ends with its name in
        // brackets. Repeats count: the paragraph about signing after printing stands once after
        // item 10 and once at the end, and neither may be dropped. Literals without a comma
        // between them form one entry, so a lost comma would merge two texts.
        const QStringList expected = {
            u"Text Importuj dane:"_s,
            u"Button Z karty wypadku [Button4]"_s,
            u"Paragraph Protokół wypadku wypełnia się w przypadku gdy poszkodowany jest zatrudniony na umowę o "
            u"pracę zgodnie z art. 3 ust. 3 ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z "
            u"tytułu wypadków przy pracy i chorób zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)"_s,
            u"Paragraph ustalenia okoliczności i przyczyn wypadku przy pracy"_s,
            u"Paragraph 1. Poszkodowany pracownik jest zatrudniony:"_s,
            u"Paragraph 2. Zespół powypadkowy w składzie:"_s,
            u"Paragraph 10. Podpisy członków zespołu powypadkowego uczestniczących w ustaleniu okoliczności i "
            u"przyczyn wypadku:"_s,
            u"Paragraph Protokół w tym miejscu należy podpisać po wydrukowaniu"_s,
            u"Text zapoznano z niniejszym protokołem oraz pouczono o prawie zgłoszenia do protokołu uwag i "
            u"zastrzeżeń (zgłoszone uwagi i zastrzeżenia należy dołączyć do protokołu):"_s,
            u"Paragraph Protokół w tym miejscu należy podpisać po wydrukowaniu"_s,
        };
        QCOMPARE(pageTextsOf(kTab), expected);
    }

    // The tag is the first field or button on the line, and the value is the whole line with names
    // in brackets where the controls stand. The table is a selection; object410, for one, has no
    // row.
    void lines_data()
    {
        QTest::addColumn<QString>("line");

        QTest::newRow("Button4") << u"Importuj dane: [Button4]"_s;
        // The closing "r." is neither a label in fields_data() nor an entry of its own in
        // pageTexts(), so this row is where it is checked.
        QTest::newRow("object400") << u"Protokół Nr [object400] / [object401] r."_s;
        // The labels NIP, REGON and PESEL are not part of the expected line, unlike the labels in
        // the object424 row. The same goes for the labels in the next two rows and for those of
        // object430, object613 and object713.
        QTest::newRow("object412") << u"[object412] [object413] [object414]"_s;
        QTest::newRow("object420") << u"[object420] [object421]"_s;
        QTest::newRow("object422") << u"[object422] [object423]"_s;
        // Sixteen fields on one line. The numbers jump from object429 to object520 in
        // mid-sentence, so the reading order cannot be derived from the names.
        QTest::newRow("object424")
            << u"dokonał w dniach od [object424] do [object425] ustaleń dotyczących okoliczności i przyczyn wypadku "
               u"przy pracy, jakiemu w dniu [object426] o godzinie [object427] uległ(a) Pan(i) [object428] imię "
               u"ojca [object429] urodzony(a) dnia [object520] w miejscowości [object521] zamieszkały(a) w (kod "
               u"pocztowy) [object522] (miejscowość) [object523] (ulica) [object524] (numer domu) [object525] "
               u"(numer lokalu) [object526] PESEL [object527] NIP [object528] Numer dowodu osobistego lub innego "
               u"dokumentu potwierdzającego tożsamość poszkodowanego [object529]"_s;
        QTest::newRow("object620")
            << u"Zatrudniony(a) w (komórka organizacyjna) [object620] na stanowisku (nazwa stanowiska) [object621] "
               u"(kod zawodu) [object622]"_s;
        QTest::newRow("object430") << u"[object430] w dniu [object431]"_s;
        QTest::newRow("object470") << u"7. Stwierdza się, że wypadek [object470] [object471]"_s;
        QTest::newRow("object513")
            << u"13. [object513] zapoznano z niniejszym protokołem oraz pouczono o prawie zgłoszenia do protokołu "
               u"uwag i zastrzeżeń (zgłoszone uwagi i zastrzeżenia należy dołączyć do protokołu):"_s;
        QTest::newRow("object613") << u"[object613] [object713]"_s;
        QTest::newRow("object615") << u"Data [object615] protokołu: [object715]"_s;
        QTest::newRow("object517") << u"Sąd pracy w: [object517]"_s;
    }

    // Fields that share a line, and the sentences with fields in their gaps, read in order.
    void lines()
    {
        // The tag doubles as the name to look up, so it must be a real control name and not a free
        // description of the case.
        QFETCH(QString, line);
        QCOMPARE(lineOf(QString::fromLatin1(QTest::currentDataTag())), line);
    }

    void events_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("done");
        QTest::addColumn<bool>("enabled");

        // Every field has zmieniono, klik and no editing-done rule, except these; the check group
        // object480 has no change handler of its own, so its item click runs zmieniono2.
        const QHash<QString, QString> change = {
            {u"object421"_s, u"none"_s},
            {u"object430"_s, u"none"_s},
            {u"object480"_s, u"zmieniono2"_s},
        };
        // Names missing from a table get the default passed to value(). So object400 becomes
        // zmieniono, none, true; object421 becomes none, none, true; and object453 becomes
        // zmieniono, own rule, true. A new exception needs one entry, not a row of its own.
        const QHash<QString, QString> done = {
            {u"object453"_s, u"own rule"_s},
            {u"object470"_s, u"own rule"_s},
        };
        // No field of the protocol starts disabled.
        for (const QString& name : kOrder)
            QTest::newRow(qPrintable(name))
                << change.value(name, u"zmieniono"_s) << done.value(name, u"none"_s) << true;
    }

    // Change handlers, editing-done rules and start states; every field is visible, sends
    // its clicks to klik and (combos) starts empty.
    void events() { compareEvents(); }
};

// The generated main() sets up a QCoreApplication, so tests in this class must not create widgets.
// The moc file is included after it because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same file.
QTEST_GUILESS_MAIN(TestProtocolTexts)
#include "tst_protocoltexts.moc"

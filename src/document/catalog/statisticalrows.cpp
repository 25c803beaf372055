/*
 * Supplies the whole Z-KW tab as constant data: a private table of rows, two item lists that
 * several combos share, and one function that hands the table out as a read-only view. The
 * builders of row.h make the rows at compile time, and code elsewhere acts on the rules that the
 * rows name. Position carries meaning, since a joined row continues the line of the row just
 * before it. A row holds no link from a code field to its description, so the pair rests on the
 * field numbers and on standing side by side. Rows keep bare pointers to their texts, which must
 * therefore live as long as the program.
 */
#include "document/catalog/tables.h"

// "Statystyczna karta wypadku": the Z-KW card. Each coded item has its code field in the
// column "Kod lub liczba" and its description edit, numbered one hundred higher, in the column
// "Opis"; the code lookup finds the description by that number.
namespace terevin::catalog {

namespace {

using enum Width;
using enum OnDone;

// clang-format off
// Material agents of items 22, 24 and 26 (there is no group 08).
constexpr const char16_t kMaterialAgents[] =
    u"|00.01|00.02|01.01|01.02|01.03|01.99|02.01|02.02|02.03|02.04|02.05|02.99|03.01|03.02|03.03|03.99|04.01|04.02|"
    u"04.03|04.99|05.01|05.02|05.99|06.01|06.02|06.03|06.04|06.05|06.06|06.07|06.08|06.09|06.10|06.11|06.12|06.13|"
    u"06.14|06.15|06.99|07.01|07.02|07.03|07.04|07.05|07.06|07.07|07.08|07.09|07.10|07.11|07.12|07.13|07.14|07.15|"
    u"07.16|07.17|07.99|09.01|09.02|09.03|09.04|09.99|10.01|10.02|10.03|10.04|10.05|10.06|10.07|10.08|10.09|10.10|"
    u"10.11|10.12|10.13|10.14|10.15|10.16|10.17|10.18|10.99|11.01|11.02|11.03|11.04|11.05|11.06|11.07|11.08|11.09|"
    u"11.99|12.01|12.02|12.03|12.99|13.01|13.02|13.03|13.04|13.05|13.06|13.07|13.99|14.01|14.02|14.03|14.04|14.05|"
    u"14.06|14.07|14.08|14.09|14.10|14.11|14.12|14.99|15.01|15.02|15.03|15.04|15.05|15.06|15.07|15.08|15.99|16.01|"
    u"16.02|16.03|16.99|17.01|17.02|17.03|17.04|17.05|17.06|17.07|17.08|17.99|18.01|18.02|18.03|18.04|18.05|18.06|"
    u"18.99|19.01|19.02|19.03|19.99|20.01|20.02|20.03|20.99|99.00";
// Causes of the seven rows of item 27; "-" is the first item, shown at start.
constexpr const char16_t kCauses[] =
    u"-|000|001|002|003|004|005|006|007|008|009|019|021|022|039|041|059|061|062|063|079|101|102|103|104|105|106|107|"
    u"108|109|110|111|112|113|114|119|121|122|123|124|125|126|139|141|142|143|144|145|146|147|148|159|161|162|164|179|"
    u"181|182|183|184|185|186|187|199|201|202|203|204|205|219|221|222|223|224|225|226|227|228|239|999";

// Each combo here ends with Wybrano, so a renumbered code field must keep its partner: object018
// goes with object118. Modifiers apply left to right and the last wins: radios() selects item 0,
// then start(-1) leaves object044 without a choice. In "|1|2" item 0 is empty and item 1 is "1",
// so a combo without start() opens on its empty item. kCauses has no empty item, hence start(0),
// which makes Document::startValue() set "-". Document holds a combo's value as text but a radio
// group's as an index, so swapping the two options of object044 would change what a held selection
// means.
constexpr Row kRows[] = {
    text(u"Importuj dane:"),
    button(u"Button2", u"Z karty wypadku").join(),
    button(u"Button3", u"Z protokołu wypadku").join(),
    title(u"Z-KW STATYSTYCZNA KARTA WYPADKU"),
    radios(u"Object044", nullptr, u"przy pracy|traktowanego na równi z wypadkiem przy pracy").cols(2).start(-1),
    edit(u"object043", u"Numer identyfikacyjny - REGON").width(Short),
    edit(u"object040", u"Kolejny nr statystycznej karty wypadku w zakładzie pracy od początku roku")
        .paragraphLabel().width(Short),
    paragraph(u"Liczba pracujących (bez przeliczenia na pełny etat)"),
    edit(u"object041", u"A (liczba)").width(Short),
    combo(u"object042", u"B (kod)", u"|0|1|2|3|4|5|9").width(Short).onDone(Wybrano),
    edit(u"object142", u"B (kod)").join().hideLabel().width(Full),
    checkbox(u"object045", u"Czy jednostka spełnia jedno z podanych kryteriów?", u"Tak")
        .paragraphLabel().onChange(OnChange::Own),
    paragraph(u"nie posiada własnego numeru statystycznego REGON, a posługuje się numerem statystycznym jednostki "
              u"macierzystej i co najmniej jedna z cech identyfikujących jednostkę (województwo, miasto, gmina, PKD, "
              u"FW) jest różna od cech jednostki macierzystej."),
    paragraph(u"posiada własny numer statystyczny REGON, lecz od chwili otrzymania tego numeru jednostka przeniosła "
              u"swoją siedzibę do innego województwa (wyróżnik terytorialny w numerze REGON jest inny niż wyróżnik "
              u"terytorialny województwa, na terenie którego znajduje się obecnie siedziba jednostki),"),
    paragraph(u"posiada numer statystyczny REGON, w którym nastąpiły zmiany w okresie sprawozdawczym."),
    heading(u"CZĘŚĆ I"),
    heading(u"Dodatkowe dane o jednostce (np. jej oddziale, filii, sklepie, magazynie), tj. o faktycznym miejscu pracy "
            u"poszkodowanego"),
    text(u"Kod lub liczba").width(Short).strong(),
    text(u"Opis").join().strong(),
    // disabled until object045 is checked; the labels follow their fields
    edit(u"object051", u"X1. Miejscowość (gmina), na terenie której znajduje się jednostka")
        .paragraphLabel().width(Short).disabled(),
    edit(u"object151", u"X1. Miejscowość (gmina), na terenie której znajduje się jednostka")
        .join().hideLabel().width(Full).disabled(),
    edit(u"object052", u"X2. Rodzaj działalności wg PKD").paragraphLabel().width(Short).disabled(),
    edit(u"object152", u"X2. Rodzaj działalności wg PKD").join().hideLabel().width(Full).disabled(),
    combo(u"object053", u"X3. Forma własności",
          u"|111|112|113|121|122|123|127|131|132|133|137|214|215|216|224|225|226|227|234|235|236|237|331|332|333|334|"
          u"335|336|338").paragraphLabel().width(Short).disabled().onDone(Wybrano),
    edit(u"object153", u"X3. Forma własności").join().hideLabel().width(Full).disabled(),
    heading(u"Poszkodowany"),
    combo(u"object001", u"01. Płeć", u"|1|2").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object101", u"01. Płeć").join().hideLabel().width(Full),
    edit(u"object002", u"02. Rok urodzenia").paragraphLabel().width(Short),
    combo(u"object003", u"03. Obywatelstwo", u"|0|1|2|3").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object103", u"03. Obywatelstwo").join().hideLabel().width(Full),
    combo(u"object004", u"04. Status zatrudnienia", u"|000|100|311|312|321|322|400|500|900")
        .paragraphLabel().width(Short).noChange().onDone(Wybrano),
    edit(u"object104", u"04. Status zatrudnienia").join().hideLabel().width(Full),
    edit(u"object005", u"05. Zawód wykonywany").paragraphLabel().width(Short),
    edit(u"object105", u"05. Zawód wykonywany").join().hideLabel().width(Full),
    edit(u"object006", u"06. Staż na zajmowanym stanowisku pracy w zakładzie pracy (w latach)")
        .paragraphLabel().width(Short),
    edit(u"object007", u"07. Godziny przepracowane od podjęcia pracy do chwili wypadku").paragraphLabel().width(Short),
    heading(u"Skutki wypadku (znane w momencie wypełniania karty)"),
    combo(u"object008", u"08. Rodzaj urazu", u"|000|010|020|030|040|050|060|070|080|090|100|110|120|999")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object108", u"08. Rodzaj urazu").join().hideLabel().width(Full),
    combo(u"object009", u"09. Umiejscowienie urazu",
          u"|00|11|12|13|14|15|18|19|20|30|41|42|43|48|49|51|52|53|54|55|58|59|61|62|63|64|65|68|69|71|78|99")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object109", u"09. Umiejscowienie urazu").join().hideLabel().width(Full),
    edit(u"object010", u"10. Liczba osób poszkodowanych").paragraphLabel().width(Short),
    combo(u"object011", u"11. Skutki wypadku", u"|1|2|3").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object111", u"11. Skutki wypadku").join().hideLabel().width(Full),
    heading(u"CZĘŚĆ II UZUPEŁNIAJĄCA"),
    edit(u"object012", u"12. Liczba dni niezdolności do pracy").paragraphLabel().width(Short),
    edit(u"object013", u"13. Straty czasu pracy innych osób (w roboczogodzinach)").paragraphLabel().width(Short),
    edit(u"object014", u"14. Szacunkowe straty materialne spowodowane wypadkiem - w tys. zł, z jednym znakiem po "
         u"przecinku (bez strat związanych ze stratami czasu pracy)").paragraphLabel().width(Short),
    heading(u"Wypadek i jego przebieg"),
    edit(u"object015", u"15. Położenie geograficzne miejsca wypadku").paragraphLabel().width(Short),
    edit(u"object115", u"15. Położenie geograficzne miejsca wypadku").join().hideLabel().width(Full),
    // day, month and year of object016, written only by its editing-done rule
    edit(u"object036").hidden().noChange(),
    edit(u"object037").hidden().noChange(),
    edit(u"object038").hidden().noChange(),
    date(u"object016", u"16. Data wypadku:").paragraphLabel().width(Short).onDone(OnDone::Own),
    edit(u"object017", u"17. Godzina wypadku (0-23)").paragraphLabel().width(Short),
    combo(u"object018", u"18. Miejsce powstania wypadku",
          u"|000|011|012|013|019|021|022|023|024|025|026|029|031|032|033|034|035|036|039|041|042|043|044|049|050|061|"
          u"062|063|069|071|079|081|082|089|091|092|093|099|101|102|103|109|111|112|119|121|122|129|999")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object118", u"18. Miejsce powstania wypadku").join().hideLabel().width(Full),
    combo(u"object019", u"19. Proces pracy",
          u"|00|11|12|19|21|22|23|24|25|29|31|32|33|34|35|39|41|42|43|49|51|52|53|54|55|59|61|62|69|99")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object119", u"19. Proces pracy").join().hideLabel().width(Full),
    combo(u"object020", u"20. Rodzaj miejsca wypadku", u"|0|1|2|9").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object120", u"20. Rodzaj miejsca wypadku").join().hideLabel().width(Full),
    combo(u"object021", u"21. Czynność wykonywana przez poszkodowanego w chwili wypadku",
          u"|00|11|12|13|19|21|22|29|31|32|33|39|41|42|43|44|45|46|47|49|51|52|53|59|61|62|63|64|65|66|67|69|70|99")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object121", u"21. Czynność wykonywana przez poszkodowanego w chwili wypadku").join().hideLabel().width(Full),
    combo(u"object022", u"22. Czynnik materialny związany z czynnością wykonywaną przez "
          u"poszkodowanego w chwili wypadku", kMaterialAgents).paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object122", u"22. Czynnik materialny związany z czynnością wykonywaną przez poszkodowanego w chwili wypadku")
        .join().hideLabel().width(Full),
    combo(u"object023", u"23. Wydarzenie będące odchyleniem od stanu normalnego",
          u"|00|11|12|13|14|19|21|22|23|24|29|31|32|33|34|35|39|41|42|43|44|45|49|51|52|59|61|62|63|64|69|71|72|73|74|"
          u"75|79|81|82|83|84|85|89|99").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object123", u"23. Wydarzenie będące odchyleniem od stanu normalnego").join().hideLabel().width(Full),
    combo(u"object024", u"24. Czynnik materialny związany z odchyleniem", kMaterialAgents)
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object124", u"24. Czynnik materialny związany z odchyleniem").join().hideLabel().width(Full),
    combo(u"object025", u"25. Wydarzenie powodujące uraz",
          u"|00|11|12|13|14|15|16|17|19|21|22|23|29|31|32|39|41|42|43|44|45|49|51|52|53|59|61|62|63|64|69|71|72|73|79|"
          u"81|82|83|89|99").paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object125", u"25. Wydarzenie powodujące uraz").join().hideLabel().width(Full),
    combo(u"object026", u"26. Czynnik materialny będący źródłem urazu", kMaterialAgents)
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object126", u"26. Czynnik materialny będący źródłem urazu").join().hideLabel().width(Full),
    // item 27: one caption, seven code rows sharing the hints of object027
    combo(u"object027", u"27. Przyczyny wypadku (należy podać wszystkie przyczyny)", kCauses)
        .paragraphLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object127", u"27. Przyczyny wypadku (należy podać wszystkie przyczyny)")
        .join().hideLabel().width(Full).noChange(),
    combo(u"object030", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object130").join().hideLabel().width(Full),
    combo(u"object031", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object131").join().hideLabel().width(Full),
    combo(u"object032", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object132").join().hideLabel().width(Full),
    combo(u"object033", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object133").join().hideLabel().width(Full),
    combo(u"object034", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object134").join().hideLabel().width(Full),
    combo(u"object035", nullptr, kCauses).hideLabel().width(Short).start(0).onDone(Wybrano),
    edit(u"object135").join().hideLabel().width(Full),
    edit(u"object062", u"Miejscowość i data").paragraphLabel().width(Medium),
    date(u"object063", u"Miejscowość i data").join().hideLabel().width(Short),
    edit(u"object060", u"Imię i nazwisko osoby wypełniającej oraz numer telefonu").paragraphLabel().width(Long),
    edit(u"object061", u"Imię i nazwisko osoby wypełniającej oraz numer telefonu").join().hideLabel().width(Medium),
    paragraph(u"W tym miejscu po wydrukowaniu powinien znaleźć się podpis i pieczątka pracodawcy"),
    heading(u"CZĘŚĆ II UZUPEŁNIAJĄCA (dokończenie)"),
    combo(u"object028", u"28. Skutki wypadku (znane w momencie wypełniania części II karty)", u"|1|2|3")
        .paragraphLabel().width(Short).onDone(Wybrano),
    edit(u"object128", u"28. Skutki wypadku (znane w momencie wypełniania części II karty)")
        .join().hideLabel().width(Full),
    edit(u"object029", u"29. Liczba dni niezdolności do pracy (znana w momencie wypełniania części II karty)")
        .paragraphLabel().width(Short),
    edit(u"object070", u"Imię i nazwisko osoby wypełniającej oraz numer telefonu").paragraphLabel().width(Long),
    edit(u"object071", u"Imię i nazwisko osoby wypełniającej oraz numer telefonu").join().hideLabel().width(Medium),
    edit(u"object072", u"Miejscowość i data").paragraphLabel().width(Medium),
    date(u"object073", u"Miejscowość i data").join().hideLabel().width(Short),
    // the page scrolls down to the bottom of Label164
    paragraph(u"W tym miejscu po wydrukowaniu powinien znaleźć się podpis i pieczątka pracodawcy").named(u"Label164"),
};
// clang-format on

} // namespace

// Gives callers a view of the table rather than a copy. The table sits in an unnamed namespace, so
// other source files reach it through this function. It has static storage and is a compile-time
// constant, so the span and pointers to its rows stay valid for the whole run, and a call made
// while other static objects are still being initialised already sees complete rows. The elements
// are const: what changes while the tab is in use, such as whether a field is enabled, has to be
// held elsewhere, as Document does in m_enabled after copying the row's start state.
std::span<const Row> statisticalRows()
{
    // The array converts to a span that takes its length from the array type, so a row added to or
    // removed from the table changes the size callers see with no count to maintain.
    return kRows;
}

} // namespace terevin::catalog

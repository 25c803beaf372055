/*
 * Describes the accident card form as one constant table, from the import button and the title
 * through the sections on the contribution payer, the injured person and the accident to the
 * closing information. An entry starts as a row of some kind, such as a field with its object name
 * and caption, and may then be adjusted by chained calls for label, width, number or reaction.
 * Captions that are long or used twice stand as named constants above the table. Everything but
 * cardRows() is private to the file, so callers reach the form through that function.
 */
#include "document/catalog/intoxication.h"
#include "document/catalog/tables.h"

namespace terevin::catalog {

namespace {

// clang-format off
constexpr const char16_t kNote[] =
    u"Wypełnia się w przypadku stosunku pracy innego niż umowa o pracę zgodnie z art. 3 ust. 3 ustawy z dnia 30 "
    u"października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób zawodowych (Dz. U. z 2009 "
    u"r. Nr 167, poz. 1322, z późn. zm.)";
// Captions that two fields share (the second field keeps it hidden) and the long captions.
constexpr const char16_t kPreparer[] =
    u"Nazwa i adres podmiotu sporządzającego kartę (nie wypełniać, jeśli podmiot posiada pieczątkę):";
// Shared by the document combos of the payer (object206) and the injured person (object322). Both
// show it, since neither hides its label, and their lists differ: just the payer's offers "Brak -
// firma".
constexpr const char16_t kDocument[] = u"Dokument tożsamości (dowód osobisty lub paszport)";
// One item, two fields: object223 takes the date and shows the caption, object323 takes the rest
// with the label hidden.
constexpr const char16_t kBirth[] = u"Data i miejsce urodzenia";
// Asks for a number and a full title, so it serves two fields: object225, the short combo of item
// numbers, shows it, and object325, the wide edit joined to it, keeps it hidden.
constexpr const char16_t kInsurance[] =
    u"Tytuł ubezpieczenia wypadkowego (wymienić numer pozycji i pełny tytuł ubezpieczenia społecznego, zgodnie z art. "
    u"3 ust. 3 ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób "
    u"zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)";
// Asks for a date and a name, so it is split between object231, which shows it, and object331,
// which hides it.
constexpr const char16_t kReport[] = u"Data zgłoszenia oraz imię i nazwisko osoby zgłaszającej wypadek";
constexpr const char16_t kCircumstances[] =
    u"Informacje dotyczące okoliczności, przyczyn, czasu i miejsca wypadku, rodzaju i umiejscowienia urazu";
constexpr const char16_t kCauses[] =
    u"Stwierdzono, że wyłączną przyczyną wypadku było udowodnione naruszenie przez poszkodowanego przepisów "
    u"dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek rażącego niedbalstwa (wskazać "
    u"dowody)";
// Belongs to the combo object236, which shows it, and to the memo object336 after it, which hides
// it.
constexpr const char16_t kIntoxication[] =
    u"Stwierdzono, że poszkodowany, będąc w stanie nietrzeźwości lub pod wpływem środków odurzających lub substancji "
    u"psychotropowych, przyczynił się w znacznym stopniu do spowodowania wypadku (wskazać dowody, a w przypadku "
    u"odmowy przez poszkodowanego poddania się badaniu na zawartość tych substancji w organizmie – zamieścić "
    u"informację o tym fakcie)";
// Not a field's caption: it is the text of item IV.1, and the fields under it, object241 and
// object341, carry short labels of their own below them.
constexpr const char16_t kAcquainted[] =
    u"Poszkodowanego (członka rodziny) zapoznano z treścią karty wypadku i pouczono o prawie zgłaszania uwag i "
    u"zastrzeżeń do ustaleń zawartych w karcie wypadku";
constexpr const char16_t kObstacles[] =
    u"Przeszkody i trudności uniemożliwiające sporządzenie karty wypadku w wymaganym terminie 14 dni";
// Stands twice in section IV, after the injured person's name and date and after the day of
// collection, so a change of wording shows in both places.
constexpr const char16_t kSignHere[] = u"Kartę wypadku w tym miejscu należy podpisać po wydrukowaniu";
constexpr const char16_t kSignAndStamp[] =
    u"W tym miejscu po wydrukowaniu powinien pojawić się podpis i pieczątka, jeżeli osoba ją posiada";
// Item III.4 is one sentence: object234 and object334 stand in its two gaps.
constexpr const char16_t kSentenceEnd[] =
    u"ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób "
    u"zawodowych (uzasadnić i wskazać dowody, jeżeli zdarzenia nie uznano za wypadek przy pracy)";
// The whole caption of item III.4, its blank runs left for the two fields.
constexpr const char16_t kSentence[] =
    u"Wypadek                            wypadkiem przy pracy określonym w art. 3 ust. 3 pkt                   ustawy "
    u"z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób zawodowych "
    u"(uzasadnić i wskazać dowody, jeżeli zdarzenia nie uznano za wypadek przy pracy)";

// The order here is the order of the form, and the object numbers do not follow it: object209
// comes before object205, so rows cannot be sorted by name. Item III.4 is in the table twice, as
// object234 and object334 with kSentenceEnd after them, and as the disabled object330 with the
// whole kSentence; a change of wording has to reach both. In the combos' literal lists the bar
// separates the choices and also comes first, so "|jest|nie jest" gives an empty choice, then
// "jest" and "nie jest".
constexpr Row kRows[] = {
    text(u"Importuj dane:"),
    button(u"Button5", u"Z protokołu wypadku").join(),

    title(u"KARTA WYPADKU"),
    paragraph(kNote),
    edit(u"object209", kPreparer).paragraphLabel().onRight().onDone(OnDone::Own),
    edit(u"object210", kPreparer).hideLabel().onRight(),

    heading(u"I. DANE IDENTYFIKACYJNE PŁATNIKA SKŁADEK"),
    edit(u"object211", u"Imię i nazwisko lub nazwa").paragraphLabel().num(u"1."),
    edit(u"object212", u"Adres siedziby").paragraphLabel().num(u"2."),
    edit(u"object213", u"NIP").width(Width::Short),
    edit(u"object313", u"REGON").join().width(Width::Short),
    edit(u"object205", u"PESEL").join().width(Width::Medium),
    combo(u"object206", kDocument, u"|Dowód osobisty|Paszport|Brak - firma").paragraphLabel().cell(u"Rodzaj dokumentu")
        .onDone(OnDone::Own),
    edit(u"object207", u"Seria").join().width(Width::Medium),
    edit(u"object208", u"Numer").join().width(Width::Medium),

    heading(u"II. DANE IDENTYFIKACYJNE OSOBY POSZKODOWANEJ"),
    edit(u"object221", u"Imię i nazwisko lub nazwa").paragraphLabel().num(u"1."),
    edit(u"object222", u"PESEL").paragraphLabel().num(u"2.").width(Width::Medium),
    combo(u"object322", kDocument, u"|Dowód osobisty|Paszport").paragraphLabel().cell(u"Rodzaj dokumentu"),
    edit(u"object204", u"Seria").join().width(Width::Medium).noChange(),
    edit(u"object304", u"Numer").join().width(Width::Medium),
    date(u"object223", kBirth).paragraphLabel().num(u"3."),
    edit(u"object323", kBirth).hideLabel().join().width(Width::Full),
    item(u"4.", u"Adres zamieszkania"),
    edit(u"object911", u"kod pocztowy:").width(Width::Short),
    edit(u"object912", u"miejscowość:").join().width(Width::Full),
    edit(u"object913", u"ulica:").width(Width::Medium),
    edit(u"object914", u"numer domu:").join().width(Width::Short),
    edit(u"object915", u"numer lokalu:").join().width(Width::Short),
    combo(u"object225", kInsurance, u"| 1| 2| 3|3a| 4| 5| 6|6a| 7| 8| 9|10|11|12|12a|13|13a|14").paragraphLabel().num(u"5.")
        .width(Width::Short).onDone(OnDone::Wybrano),
    edit(u"object325", kInsurance).hideLabel().join().width(Width::Full),

    heading(u"III. INFORMACJE O WYPADKU"),
    date(u"object231", kReport).paragraphLabel().num(u"1."),
    edit(u"object331", kReport).hideLabel().join().width(Width::Full),
    memo(u"object232", kCircumstances).paragraphLabel().num(u"2.").tall(6),
    item(u"3.", u"Świadkowie wypadku"),
    edit(u"object200", u"1) Imię i nazwisko").width(Width::Long),
    edit(u"object201", u"miejsce zamieszkania").join().width(Width::Full),
    edit(u"object202", u"2) Imię i nazwisko").width(Width::Long),
    edit(u"object203", u"miejsce zamieszkania").join().width(Width::Full),
    combo(u"object234", u"Wypadek", u"|jest|nie jest").inlineLabel().num(u"4.")
        .onDone(OnDone::Own),
    edit(u"object334", u"wypadkiem przy pracy określonym w art. 3 ust. 3 pkt").inlineLabel().join().width(Width::Tiny)
        .then(kSentenceEnd),
    memo(u"object330", kSentence).hideLabel().disabled(),
    memo(u"object335", kCauses).paragraphLabel().num(u"5.").tall(5),
    combo(u"object236", kIntoxication, IntoxicationItems.data()).paragraphLabel().num(u"6.")
        .onDone(OnDone::Own),
    memo(u"object336", kIntoxication).hideLabel(),

    heading(u"IV. POZOSTAŁE INFORMACJE"),
    item(u"1.", kAcquainted),
    edit(u"object241", u"imię i nazwisko poszkodowanego (członka rodziny)").labelBelow().width(Width::Long),
    date(u"object341", u"data").labelBelow().join(),
    paragraph(kSignHere),
    date(u"object242", u"Kartę wypadku sporządzono w dniu").inlineLabel().num(u"2."),
    edit(u"object246", u"nazwa podmiotu obowiązanego do sporządzenia karty wypadku").labelBelow(),
    edit(u"object247", u"imię i nazwisko sporządzającego kartę wypadku").labelBelow().width(Width::Long),
    paragraph(kSignAndStamp),
    memo(u"object243", kObstacles).paragraphLabel().num(u"3."),
    date(u"object244", u"Kartę wypadku odebrano w dniu").inlineLabel().num(u"4."),
    paragraph(kSignHere),
    memo(u"object245", u"Załączniki").paragraphLabel().num(u"5."),
};
// clang-format on

} // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it and no rows are copied; its length comes from the array, so an added row needs no count
// changed.
std::span<const Row> cardRows()
{
    return kRows;
}

} // namespace terevin::catalog

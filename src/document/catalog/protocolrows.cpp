#include "document/catalog/intoxication.h"
#include "document/catalog/tables.h"

namespace terevin::catalog {

namespace {

// clang-format off
constexpr const char16_t kExplanation[] =
    u"Protokół wypadku wypełnia się w przypadku gdy poszkodowany jest zatrudniony na umowę o pracę zgodnie z art. 3 "
    u"ust. 3 ustawy z dnia 30 października 2002 r. o ubezpieczeniu społecznym z tytułu wypadków przy pracy i chorób "
    u"zawodowych (Dz. U. z 2009 r. Nr 167, poz. 1322, z późn. zm.)";
constexpr const char16_t kEmployerDocument[] =
    u"Numer dowodu osobistego lub innego dokumentu potwierdzającego tożsamość pracodawcy";
constexpr const char16_t kInvestigation[] =
    u"ustaleń dotyczących okoliczności i przyczyn wypadku przy pracy, jakiemu w dniu";
constexpr const char16_t kInjuredDocument[] =
    u"Numer dowodu osobistego lub innego dokumentu potwierdzającego tożsamość poszkodowanego";
constexpr const char16_t kEmployerBreaches[] =
    u"stwierdzono nieprzestrzeganie przez pracodawcę następujących przepisów prawa pracy, w szczególności przepisów i "
    u"zasad bezpieczeństwa i higieny pracy lub innych przepisów dotyczących ochrony życia i zdrowia (wskazać dowody): ";
constexpr const char16_t kOwnFault[] =
    u"stwierdzono, że wyłączną przyczyną wypadku było naruszenie przez poszkodowanego pracownika przepisów "
    u"dotyczących ochrony życia i zdrowia, spowodowane przez niego umyślnie lub wskutek rażącego niedbalstwa "
    u"(wskazać dowody): ";
// The combo and the memo of the evidence share this caption; the memo keeps it hidden.
constexpr const char16_t kIntoxication[] =
    u"stwierdzono stan nietrzeźwości albo użycie przez poszkodowanego pracownika środków odurzających lub substancji "
    u"psychotropowych przyczyniające się w znacznym stopniu do powstania wypadku przy pracy (wskazać dowody, a w "
    u"przypadku odmowy przez poszkodowanego poddania się badaniom na zawartość tych substancji w organizmie – "
    u"zamieścić informację o tym fakcie): ";
constexpr const char16_t kAccidentTypes[] =
    u"indywidualny|zbiorowy|śmiertelny|ciężki|powodujący czasową niezdolność do pracy";
constexpr const char16_t kSignatures[] =
    u"Podpisy członków zespołu powypadkowego uczestniczących w ustaleniu okoliczności i przyczyn wypadku:";
constexpr const char16_t kSignHere[] = u"Protokół w tym miejscu należy podpisać po wydrukowaniu";
constexpr const char16_t kObstacles[] =
    u"Przeszkody lub trudności, które uniemożliwiły sporządzenie protokołu w wymaganym terminie 14 dni:";
// Item 13 is one sentence whose subject is the choice of object513.
constexpr const char16_t kAcquainted[] =
    u"zapoznano z niniejszym protokołem oraz pouczono o prawie zgłoszenia do protokołu uwag i zastrzeżeń (zgłoszone "
    u"uwagi i zastrzeżenia należy dołączyć do protokołu):";
constexpr const char16_t kReceipt[] =
    u"Potwierdzenie odbioru protokołu: (imię i nazwisko poszkodowanego pracownika lub uprawnionego członka rodziny)";
constexpr const char16_t kLetter[] =
    u"Protokół w tym miejscu należy podpisać po wydrukowaniu, lub wpisać numer przesyłki poleconej:";

// The combos set no start item, so they open empty, and the leading '|' in their lists lets the
// user go back to an empty choice. For object453 that list is IntoxicationItems, a NUL-terminated
// array with static lifetime, so the row can keep the bare pointer from data(). Item 1 there is
// "nie stwierdzono", whose standard sentence is "Nie stwierdzono."; object553 is the memo beside
// it in the table.
constexpr Row kRows[] = {
    text(u"Importuj dane:"),
    button(u"Button4", u"Z karty wypadku").join(),
    paragraph(kExplanation),

    edit(u"object400", u"Protokół Nr").inlineLabel().strong().width(Width::Short),
    edit(u"object401", u"/").inlineLabel().join().strong().width(Width::Short).then(u"r."),
    paragraph(u"ustalenia okoliczności i przyczyn wypadku przy pracy").strong(),

    item(u"1.", u"Poszkodowany pracownik jest zatrudniony:"),
    edit(u"object410", u"nazwa lub imię i nazwisko pracodawcy"),
    edit(u"object411", u"adres siedziby pracodawcy"),
    edit(u"object412", u"NIP").width(Width::Short),
    edit(u"object413", u"REGON").join().width(Width::Short),
    edit(u"object414", u"PESEL").join().width(Width::Medium),
    edit(u"object415", kEmployerDocument).paragraphLabel().width(Width::Medium),
    edit(u"object416", u"kod PKD").width(Width::Short),

    item(u"2.", u"Zespół powypadkowy w składzie:"),
    edit(u"object420", u"1) imię i nazwisko").width(Width::Long),
    edit(u"object421", u"funkcja").join().width(Width::Medium).noChange(),
    edit(u"object422", u"2) imię i nazwisko").width(Width::Long),
    edit(u"object423", u"funkcja").join().width(Width::Medium),
    // The findings read as one sentence, the fields in its gaps.
    date(u"object424", u"dokonał w dniach od").inlineLabel(),
    date(u"object425", u"do").inlineLabel().join(),
    date(u"object426", kInvestigation).inlineLabel().join(),
    edit(u"object427", u"o godzinie").inlineLabel().join().width(Width::Tiny),
    edit(u"object428", u"uległ(a) Pan(i)").inlineLabel().join().width(Width::Long),
    edit(u"object429", u"imię ojca").inlineLabel().join().width(Width::Medium),
    date(u"object520", u"urodzony(a) dnia").inlineLabel().join(),
    edit(u"object521", u"w miejscowości").inlineLabel().join().width(Width::Medium),
    edit(u"object522", u"zamieszkały(a) w (kod pocztowy)").inlineLabel().join().width(Width::Short),
    edit(u"object523", u"(miejscowość)").inlineLabel().join().width(Width::Medium),
    edit(u"object524", u"(ulica)").inlineLabel().join().width(Width::Medium),
    edit(u"object525", u"(numer domu)").inlineLabel().join().width(Width::Short),
    edit(u"object526", u"(numer lokalu)").inlineLabel().join().width(Width::Short),
    edit(u"object527", u"PESEL").inlineLabel().join().width(Width::Medium),
    edit(u"object528", u"NIP").inlineLabel().join().width(Width::Short),
    edit(u"object529", kInjuredDocument).inlineLabel().join().width(Width::Medium),
    edit(u"object620", u"Zatrudniony(a) w (komórka organizacyjna)").inlineLabel().width(Width::Medium),
    edit(u"object621", u"na stanowisku (nazwa stanowiska)").inlineLabel().join().width(Width::Long),
    edit(u"object622", u"(kod zawodu)").inlineLabel().join().width(Width::Short),

    edit(u"object430", u"Wypadek zgłosił(a)").paragraphLabel().num(u"3.").width(Width::Long).noChange(),
    date(u"object431", u"w dniu").inlineLabel().join(),

    memo(u"object440", u"Ustalono następujące okoliczności wypadku:").paragraphLabel().num(u"4.").tall(6),

    memo(u"object450", u"Ustalono następujące przyczyny wypadku:").paragraphLabel().num(u"5.").tall(5),
    memo(u"object451", kEmployerBreaches).paragraphLabel(),
    memo(u"object552", kOwnFault).paragraphLabel().num(u"-"),
    combo(u"object453", kIntoxication, IntoxicationItems.data()).paragraphLabel().num(u"-")
        .onDone(OnDone::Own),
    memo(u"object553", kIntoxication).hideLabel(),

    memo(u"object460", u"Skutki wypadku (rodzaj i umiejscowienie urazu):").paragraphLabel().num(u"6."),

    combo(u"object470", u"Stwierdza się, że wypadek", u"|JEST|NIE JEST").inlineLabel().num(u"7.")
        .onDone(OnDone::Own),
    // Both combos continue one sentence: "Stwierdza się, że wypadek JEST wypadkiem przy pracy".
    combo(u"object471", nullptr, u"|wypadkiem przy pracy|traktowany na równi z wypadkiem przy pracy")
        .hideLabel().join(),
    memo(u"object472", u"co uzasadnia się następująco:").paragraphLabel(),

    checks(u"object480", u"Rodzaj wypadku", kAccidentTypes).cols(5).num(u"8."),

    memo(u"object490", u"Wnioski i zalecenia profilaktyczne").paragraphLabel().num(u"9.").tall(5),

    item(u"10.", kSignatures),
    paragraph(kSignHere),

    date(u"object511", u"Protokół sporządzono dnia:").paragraphLabel().num(u"11."),

    memo(u"object512", kObstacles).paragraphLabel().num(u"12."),

    combo(u"object513", nullptr, u"|Poszkodowanego|Członka rodziny").hideLabel().num(u"13."),
    text(kAcquainted).join(),
    edit(u"object613", u"imię i nazwisko poszkodowanego pracownika lub uprawnionego członka rodziny")
        .labelBelow().width(Width::Long),
    date(u"object713", u"data").labelBelow().join(),
    paragraph(kSignHere),

    date(u"object514", u"Protokół zatwierdzono dnia:").paragraphLabel().num(u"14."),

    edit(u"object515", kReceipt).paragraphLabel().num(u"15.").width(Width::Long),
    combo(u"object615", u"Data", u"|doręczenia|przesłania").inlineLabel(),
    date(u"object715", u"protokołu:").inlineLabel().join(),
    edit(u"object815", kLetter).paragraphLabel().width(Width::Medium),

    memo(u"object516", u"Wykaz załączników do protokołu:").paragraphLabel().num(u"16."),
    edit(u"object517", u"Sąd pracy w:").inlineLabel().width(Width::Medium),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace so that other files can link to it; the table and its
// captions stay private to this one, which is why the name kRows can be used again elsewhere.
std::span<const Row> protocolRows()
{
    // Converts the array to a span with its full length, so added rows are included by themselves.
    // The array is constant and static, so callers may keep the view but can't alter a row.
    return kRows;
}

} // namespace terevin::catalog

/*
 * Pins the circumstances tab of the catalog to the form: the wording of the fields down to single
 * blanks, their order, the group and page they stand on, their start states and their placement
 * beside other fields. A list of expected fields feeds most of the tests, and a second, short
 * table holds the start states and events that depart from the rule for a field's kind. The tests
 * read the tab either as fields, through fieldsOf and fieldOf, or as raw rows, where group, page
 * and caption rows stand between the fields. The order of those rows carries meaning: a field
 * belongs to the group and page opened last before it.
 */
#include "document/catalog/catalog.h"
#include "support/catalogtesting.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace terevin;
using catalog::LabelAt;
using catalog::OnChange;
using catalog::OnDone;
using catalog::Row;
using catalog::RowType;
using catalog::testing::fieldOf;
using catalog::testing::str;

namespace {

// The worksheet's fields as the form words them, in on-screen order. The composer joins labels,
// items and the texts after the fields without adding blanks, so every blank counts.
struct Expected {
    // Tags the field's data rows and is the key into overrides().
    QString name;
    FieldKind kind;
    QString label; // null: the form shows none
    // Empty for fields without a choice. The check box o007 belongs to these: its caption stands
    // in the label, unlike o091 of the causes tab, whose caption is an item.
    QStringList items;
    // Number of columns the items are laid out in, from 1 to 4 in this list. Fields without items
    // carry 1.
    int columns;
    // Set for o017, o018, o040 and o073 and null for the rest. With 3 typed into o017 the parts
    // read "W dniu wypadku była to 3 godzina pracy. ", where the blanks around the 3 come from the
    // end of the label and the start of this text.
    QString after;   // printed right after the field
    // Counts the Group rows from 0 in the order in which they appear. The same number picks the
    // title from the groups list in groupsPagesAndCaptions().
    int group;       // 0 "Otoczenie wypadku" … 3 "Opis sytuacji wypadkowej"
    // Within a group the fields of the hint page come first, so the flag turns from false to true
    // once per group and is false again when the next group starts.
    bool completion; // on "Metoda uzupełniania" rather than "Metoda podpowiedzi"
};

// Built once, on first use, and shared by const reference. The sequence of the entries is itself
// part of the test, since exactlyTheseFieldsInOrder() compares it with the catalog; a new field
// must be inserted at its place on the screen and not by its number.
const QList<Expected>& expectedFields()
{
    // clang-format off
    static const QList<Expected> fields = {
        {u"object901"_s, FieldKind::Memo, u"Lokalizacja zdarzenia"_s, {}, 1, QString(), 0, false},
        {u"object902"_s, FieldKind::Edit, u"Czas zdarzenia"_s, {}, 1, QString(), 0, false},
        {u"object903"_s, FieldKind::Memo, u"Informacje o otoczeniu i pogodzie"_s, {}, 1, QString(), 0, false},
        {u"object904"_s, FieldKind::Edit, u"Zdarzenie miało miejsce o godzinie "_s, {}, 1, QString(), 0, true},
        {u"object905"_s, FieldKind::DateEdit, u" w dniu "_s, {}, 1, QString(), 0, true},
        {u"object906"_s, FieldKind::RadioGroup, QString(),
         {u" na terenie firmy "_s, u" na budowie "_s}, 1, QString(), 0, true},
        {u"o076"_s, FieldKind::Edit, QString(), {}, 1, QString(), 0, true},
        {u"object907"_s, FieldKind::Edit, u" zlokalizowanej "_s, {}, 1, QString(), 0, true},
        {u"object908"_s, FieldKind::RadioGroup, u"W załączeniu "_s,
         {u"szkic otoczenia. "_s, u"projekt zagospodarowania placu budowy z zaznaczeniem miejsca wypadku. "_s,
          u"zdjęcia pokazujące otoczenie miejsca wypadku. "_s}, 1, QString(), 0, true},
        {u"object909"_s, FieldKind::CheckGroup, u"W dniu"_s,
         {u"było gorąco"_s, u"było zimno"_s, u"było deszczowo"_s, u"padał śnieg"_s, u"było duszno"_s, u"było ciemno"_s,
          u"było oślepiające światło"_s, u"był silny wiatr"_s, u"były nagłe porywy wiatru"_s,
          u"występowało oblodzenie"_s, u"panowały ujemne temperatury"_s}, 3, QString(), 0, true},
        {u"object910"_s, FieldKind::CheckGroup, u"W chwili wypadku wokół rusztowania"_s,
         {u"występował kurz"_s, u"występowało zapylenie"_s, u"występowały nagłe hałasy"_s,
          u"występował ciągły męczący hałas"_s, u"występowały drgania"_s}, 3, QString(), 0, true},
        {u"o001"_s, FieldKind::CheckGroup, u"W sąsiedztwie rusztowania pracowały następujące urządzenia:"_s,
         {u"maszyny budowlane"_s, u"młot pneumatyczny"_s, u"zagęszczarka"_s, u"inne"_s}, 3, QString(), 0, true},
        {u"o002"_s, FieldKind::Edit, QString(), {}, 1, QString(), 0, true},
        {u"o003"_s, FieldKind::CheckGroup, u"Do rusztowania były przymocowane"_s,
         {u"pompa torkretowa"_s, u"zsyp"_s, u"wciągarka"_s, u"inne"_s}, 3, QString(), 0, true},
        {u"o004"_s, FieldKind::Edit, QString(), {}, 1, QString(), 0, true},
        {u"o005"_s, FieldKind::RadioGroup, u" i były użytkowane "_s,
         {u"przed  zdarzeniem. "_s, u"w trakcie zdarzenia. "_s}, 1, QString(), 0, true},
        {u"object919"_s, FieldKind::Edit, u"Do wykonywania prac "_s, {}, 1, QString(), 0, true},
        {u"o006"_s, FieldKind::Edit, u" zastosowano rusztowanie typu "_s, {}, 1, QString(), 0, true},
        {u"o007"_s, FieldKind::CheckBox,
         u"Prowadzono prace na sąsiadujących pomostach roboczych (jeden nad drugim). "_s,
         {}, 1, QString(), 0, true},
        {u"o008"_s, FieldKind::Edit, u"Rusztowanie było odsunięte od ściany budynku na odległość "_s,
         {}, 1, QString(), 0, true},
        {u"o009"_s, FieldKind::RadioGroup, u"Na rusztowaniu "_s,
         {u"użytkowano drobny sprzęt mechaniczny (wiertarka, wkrętarka). "_s,
          u"nie użytkowano drobnego sprzętu mechanicznego (wiertarka, wkrętarka). "_s}, 1, QString(), 0, true},
        {u"o010"_s, FieldKind::Edit, u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowało"_s,
         {}, 1, QString(), 0, true},
        {u"o011"_s, FieldKind::RadioGroup, QString(), {u"osoby"_s, u"osób"_s, u"osoba"_s}, 3, QString(), 0, true},
        {u"object918"_s, FieldKind::Edit,
         u"W dniu wypadku zaszły następujące nietypowe zdarzenia, które mogły negatywnie wpłynąć na poszkodowanego "_s,
         {}, 1, QString(), 0, true},
        {u"o012"_s, FieldKind::Memo, u"Ponadto "_s, {}, 1, QString(), 0, true},
        {u"object920"_s, FieldKind::Memo, u"Informacje o poszkodowanym"_s, {}, 1, QString(), 1, false},
        {u"object921"_s, FieldKind::Edit, u"Poszkodowany "_s, {}, 1, QString(), 1, true},
        {u"object922"_s, FieldKind::Edit, u" pracował w firmie "_s, {}, 1, QString(), 1, true},
        {u"o013"_s, FieldKind::Edit, u" od "_s, {}, 1, QString(), 1, true},
        {u"object923"_s, FieldKind::Edit, u" na podstawie "_s, {}, 1, QString(), 1, true},
        {u"object924"_s, FieldKind::Edit, u" jako "_s, {}, 1, QString(), 1, true},
        {u"o014"_s, FieldKind::Edit, u"Na wymienionym stanowisku pracował od "_s, {}, 1, QString(), 1, true},
        {u"o015"_s, FieldKind::Edit, u"natomiast w zespole poszkodowany pracował od "_s, {}, 1, QString(), 1, true},
        {u"o016"_s, FieldKind::Edit, u"Wiek poszkodowanego w chwili wypadku - "_s, {}, 1, QString(), 1, true},
        {u"o017"_s, FieldKind::Edit, u"W dniu wypadku była to "_s, {}, 1, u" godzina pracy. "_s, 1, true},
        {u"o018"_s, FieldKind::Edit, u"Przed zaistnieniem zdarzenia przez "_s, {}, 1, u"godzin"_s, 1, true},
        {u"o077"_s, FieldKind::Edit, u"nieprzerwanie wykonywał następujące czynności"_s, {}, 1, QString(), 1, true},
        {u"o019"_s, FieldKind::RadioGroup, u"Do wypadku doszło w godzinach "_s,
         {u"nominalnych "_s, u"nadliczbowych "_s}, 1, QString(), 1, true},
        {u"o020"_s, FieldKind::RadioGroup, QString(), {u"w dzień"_s, u"w nocy"_s}, 1, QString(), 1, true},
        {u"o021"_s, FieldKind::Edit, u"Spośród wymienionych czynności następujące były powtarzalne:  "_s,
         {}, 1, QString(), 1, true},
        {u"object925"_s, FieldKind::Edit, u"W dniu zdarzenia poszkodowany miał przerwę w rytmie pracy o długości "_s,
         {}, 1, QString(), 1, true},
        {u"object926"_s, FieldKind::Edit, QString(), {}, 1, QString(), 1, true},
        {u"o022"_s, FieldKind::Edit, u" godzin przed wypadkiem z powodu "_s, {}, 1, QString(), 1, true},
        {u"o023"_s, FieldKind::RadioGroup, u"Poszkodowany w dniu wypadku "_s,
         {u"posiadał aktualne badania lekarskie dopuszczające do pracy. "_s,
          u"nie posiadał aktualnych badań lekarskich dopuszczających do pracy. "_s}, 1, QString(), 1, true},
        {u"o024"_s, FieldKind::RadioGroup, u"Poszkodowany w dniu wypadku "_s,
         {u"posiadał aktualne przeszkolenie do wykonywania pracy, przy której nastąpił wypadek. "_s,
          u"nie posiadał aktualnego przeszkolenia do wykonywania pracy, przy której nastąpił wypadek. "
          u""_s}, 1, QString(), 1, true},
        {u"o025"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"został zapoznany z instrukcją bezpiecznego wykonania robót. "_s,
          u"nie został zapoznany z instrukcją bezpiecznego wykonania robót. "_s}, 1, QString(), 1, true},
        {u"o026"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. "_s,
          u"nie został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. "_s}, 1, QString(), 1, true},
        {u"o027"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"został wyposażony w odzież ochronną i roboczą. "_s,
          u"nie został wyposażony w odzież ochronną i roboczą. "_s}, 1, QString(), 1, true},
        {u"o028"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"został wyposażony w wymagane środki ochrony indywidualnej. "_s,
          u"nie został wyposażony w wymagane środki ochrony indywidualnej. "_s}, 1, QString(), 1, true},
        {u"o029"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"stosował odzież ochronną i roboczą. "_s,
          u"nie stosował odzieży ochronnej i roboczej. "_s}, 1, QString(), 1, true},
        {u"o030"_s, FieldKind::RadioGroup, u"Poszkodowany "_s,
         {u"stosował środki ochrony indywidualnej. "_s,
          u"nie stosował środków ochrony indywidualnej. "_s}, 1, QString(), 1, true},
        {u"object927"_s, FieldKind::RadioGroup, u"Poszkodowany w ostatnim okresie "_s,
         {u"nie przebywał na urlopie ani zwolnieniu. "_s, u"przebywał na urlopie. "_s,
          u"przebywał na zwolnieniu chorobowym do 7 dni. "_s,
          u"przebywał na zwolnieniu chorobowym dłuższym niż 7 dni. "_s}, 1, QString(), 1, true},
        {u"o031"_s, FieldKind::CheckGroup, u"W dniu wypadku"_s,
         {u"zachowywał się nietypowo"_s, u"wspominał o złym samopoczuciu"_s, u"był zdenerwowany"_s,
          u"był rozkojarzony"_s, u"inne"_s}, 4, QString(), 1, true},
        {u"o032"_s, FieldKind::Edit, QString(), {}, 1, QString(), 1, true},
        {u"o033"_s, FieldKind::Memo, u"Ponadto "_s, {}, 1, QString(), 1, true},
        {u"object928"_s, FieldKind::Memo, QString(), {}, 1, QString(), 2, false},
        {u"o034"_s, FieldKind::RadioGroup, u"Do zdarzenia doszło "_s,
         {u"podczas użytkowania rusztowania. "_s, u"w otoczeniu rusztowania. "_s}, 1, QString(), 2, true},
        {u"o035"_s, FieldKind::RadioGroup, u"Rusztowanie "_s,
         {u"zostało zmontowane przez osoby do tego uprawnione. "_s,
          u"nie zostało zmontowane przez osoby do tego uprawnione. "_s}, 1, QString(), 2, true},
        {u"o036"_s, FieldKind::RadioGroup, u"Rusztowanie "_s,
         {u"zostało dopuszczone do użytkowania. "_s,
          u"nie zostało dopuszczone do użytkowania. "_s}, 1, QString(), 2, true},
        {u"o037"_s, FieldKind::Combo, u"Ogólny stan zużycia rusztowania można ocenić na "_s,
         {u""_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, 1, QString(), 2, true},
        {u"o038"_s, FieldKind::RadioGroup, u"Rusztowanie "_s,
         {u"zostało "_s, u"nie zostało "_s}, 2, QString(), 2, true},
        {u"o039"_s, FieldKind::Combo, u"zmontowane na podstawie "_s,
         {u""_s, u"dokumentacji producenta. "_s, u"instrukcji montażu. "_s,
          u"projektu indywidualnego. "_s}, 1, QString(), 2, true},
        {u"o040"_s, FieldKind::RadioGroup, u"Rusztowanie"_s,
         {u"zostało "_s, u"nie zostało "_s}, 2, u"zmontowane zgodnie z wymienioną dokumentacją. "_s, 2, true},
        {u"o041"_s, FieldKind::RadioGroup, u"Na rusztowaniu "_s,
         {u"wywieszono  tablicę z informacją o wykonawcy montażu i dopuszczalnym obciążeniu pomostów i konstrukcji "
          u"rusztowania. "_s,
          u"nie wywieszono tablicy z informacją o wykonawcy montażu i dopuszczalnym obciążeniu pomostów i konstrukcji "
          u"rusztowania. "_s}, 1, QString(), 2, true},
        {u"o042"_s, FieldKind::CheckGroup, QString(),
         {u"Czy rusztowanie było prawidłowo posadowione? "_s, u"Czy rusztowanie było prawidłowo zakotwione? "_s,
          u"Czy odległość w świetle pomiędzy rusztowaniem a ścianą jest mniejsza lub równa 0,2 m? "_s,
          u"Czy rusztowanie jest wyposażone w poręcze zewnętrzne? "_s,
          u"Czy rusztowanie jest wyposażone w poręcze wewnętrzne? (w przypadku odsunięcia rusztowania na odległość "
          u"większą niż 0,2m od ściany budynku) "_s, u"Czy rusztowanie jest wyposażone w poręcze czołowe? "_s,
          u"Czy rusztowanie jest wyposażone w bortnice (krawężniki) zewnętrzne? "_s,
          u"Czy rusztowanie jest wyposażone w bortnice (krawężniki) wewnętrzne? (w przypadku odsunięcia rusztowania na "
          u"odległość większą niż 0,2m od ściany budynku) "_s,
          u"Czy rusztowanie jest wyposażone w bortnice (krawężniki) czołowe? "_s,
          u"Czy rusztowanie jest wyposażone w pion komunikacyjny? "_s,
          u"Czy odległości pomiędzy pionem komunikacyjnym a stanowiskami pracy są większe niż 20m? "_s,
          u"Czy w trakcie wykonywania prac włazy komunikacyjne były zamknięte? "_s,
          u"Czy poziomy robocze są wypełnione pomostami? "_s,
          u"Czy pomosty były odpowiednio dobrane dla pracowników, narzędzi i stosowanych materiałów? "_s,
          u"Czy pomosty były poziome i równe oraz trwale umocowane do elementów rusztowania? "_s,
          u"Czy pomost rusztowania nie wystawał poza ramy rusztowania? "_s,
          u"Czy na rusztowaniu składowane były materiały budowlane? "_s}, 1, QString(), 2, true},
        {u"o043"_s, FieldKind::RadioGroup, u"W trakcie poruszania się po rusztowaniu "_s,
         {u"odczuwa się ruch rusztowania. "_s, u"nie odczuwa się ruchu rusztowania. "_s}, 2, QString(), 2, true},
        {u"o044"_s, FieldKind::RadioGroup, u"W konstrukcji rusztowania "_s,
         {u"nie zauważono elementów konstrukcji lub wyposażenia rusztowania utrudniających pracę lub przemieszczanie "
          u"się pracowników."_s,
          u"zauważono elementy konstrukcji lub wyposażenia rusztowania utrudniające pracę lub przemieszczanie się "
          u"pracowników: "_s}, 1, QString(), 2, true},
        {u"o045"_s, FieldKind::Edit, QString(), {}, 1, QString(), 2, true},
        {u"o046"_s, FieldKind::RadioGroup, u"Na rusztowaniu "_s,
         {u"znajdowały się "_s, u"nie znajdowały się "_s}, 1, QString(), 2, true},
        {u"o047"_s, FieldKind::RadioGroup, QString(),
         {u"materiały utrudniające pracę lub przemieszczanie się pracowników. "_s,
          u"narzędzia utrudniające pracę lub przemieszczanie się pracowników. "_s}, 1, QString(), 2, true},
        {u"o048"_s, FieldKind::RadioGroup, u"Usytuowanie rusztowania "_s,
         {u"stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w otoczeniu rusztowania. "_s,
          u"nie stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w otoczeniu rusztowania. "
          u""_s}, 1, QString(), 2, true},
        {u"o049"_s, FieldKind::RadioGroup, u"Strefa niebezpieczna wokół rusztowania "_s,
         {u"została prawidłowo wydzielona i zabezpieczona. "_s,
          u"nie została prawidłowo wydzielona i zabezpieczona. "_s}, 1, QString(), 2, true},
        {u"o050"_s, FieldKind::RadioGroup, u"Rusztowanie "_s,
         {u"było wyposażone "_s, u"nie było wyposażone "_s}, 1, QString(), 2, true},
        {u"o051"_s, FieldKind::RadioGroup, QString(),
         {u"w siatkę ochronną zabezpieczającą przed spadającymi przedmiotami. "_s,
          u"w plandekę zabezpieczającą przed spadającymi przedmiotami. "_s}, 1, QString(), 2, true},
        {u"o052"_s, FieldKind::RadioGroup, u"Rusztowanie "_s,
         {u"było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z wysokości. "_s,
          u"nie było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z wysokości. "
          u""_s}, 1, QString(), 2, true},
        {u"o053"_s, FieldKind::Memo, u"Ponadto "_s, {}, 1, QString(), 2, true},
        {u"object930"_s, FieldKind::Memo, QString(), {}, 1, QString(), 3, false},
        {u"o054"_s, FieldKind::Edit, u"W dniu wypadku poszkodowany "_s, {}, 1, QString(), 3, true},
        {u"o055"_s, FieldKind::Edit, u" rozpoczął pracę o godz. "_s, {}, 1, QString(), 3, true},
        {u"o056"_s, FieldKind::RadioGroup, u"Poszkodowany pracował "_s,
         {u"sam."_s, u"w zespole, w którego skład wchodzili: "_s}, 1, QString(), 3, true},
        {u"o057"_s, FieldKind::Edit, QString(), {}, 1, QString(), 3, true},
        {u"o058"_s, FieldKind::Edit, u"Prace polegały na "_s, {}, 1, QString(), 3, true},
        {u"o059"_s, FieldKind::Combo, u"Prace były wykonywane "_s,
         {u""_s, u"w otoczeniu rusztowania. "_s, u"na rusztowaniu. "_s,
          u"poza rusztowaniem. "_s}, 1, QString(), 3, true},
        {u"o060"_s, FieldKind::RadioGroup, u"Sposób wykonywania prac został określony "_s,
         {u"w IBWR. "_s, u"przez "_s}, 1, QString(), 3, true},
        {u"o071"_s, FieldKind::Edit, QString(), {}, 1, QString(), 3, true},
        {u"o072"_s, FieldKind::Edit, u"Nadzór nad pracownikami sprawował "_s, {}, 1, QString(), 3, true},
        {u"o073"_s, FieldKind::Edit, u"W chwili zdarzenia na rusztowaniu przebywało "_s, {}, 1, u"osób. "_s, 3, true},
        {u"o074"_s, FieldKind::Edit, u"Poszkodowany wszedł na rusztowanie przed zdarzeniem w celu "_s,
         {}, 1, QString(), 3, true},
        {u"object931"_s, FieldKind::Edit, u"W chwili wypadku poszkodowany "_s, {}, 1, QString(), 3, true},
        {u"object932"_s, FieldKind::Edit, u"w ramach "_s, {}, 1, QString(), 3, true},
        {u"object933"_s, FieldKind::Edit, u"W związku z wykonywanymi czynnościami poszkodowany "_s,
         {}, 1, QString(), 3, true},
        {u"object934"_s, FieldKind::Edit, u"Podczas wykonywanych prac "_s, {}, 1, QString(), 3, true},
        {u"o075"_s, FieldKind::Edit, u"W momencie, gdy "_s, {}, 1, QString(), 3, true},
        {u"object935"_s, FieldKind::Edit, u" nastąpiło "_s, {}, 1, QString(), 3, true},
        {u"object936"_s, FieldKind::Edit, QString(), {}, 1, QString(), 3, true},
        {u"object937"_s, FieldKind::Edit, u"W wyniku zdarzenia poszkodowany doznał urazu "_s,
         {}, 1, QString(), 3, true},
        {u"object938"_s, FieldKind::Edit, u"W efekcie "_s, {}, 1, QString(), 3, true},
    };
    // clang-format on
    return fields;
}

// Start states and events that differ from those of the field's kind.
struct Override {
    // An unset member means that the rule for the kind applies, so a table entry names only what
    // differs. For this member the rule is true.
    std::optional<bool> enabled = {};
    // Rule: true.
    std::optional<bool> hintOnClick = {};
    // Rule: Zmieniono2 for a check group, Zmieniono for the other kinds.
    std::optional<OnChange> change = {};
    // Rule: 0, the first item, for a radio group and -1, nothing selected, for the other kinds.
    std::optional<int> start = {};
};

// Fields missing from this table follow the rules throughout. Six entries with OnChange::Own are
// groups, and directly after each of them on the screen comes an edit that starts disabled: o001
// and o002, o003 and o004, o031 and o032, o044 and o045, o056 and o057, o060 and o071. The
// designated initialisers must keep the order in which Override declares its members.
const QHash<QString, Override>& overrides()
{
    static const QHash<QString, Override> o = {
        {u"o001"_s, {.change = OnChange::Own}},
        {u"o002"_s, {.enabled = false}},
        {u"o003"_s, {.change = OnChange::Own}},
        {u"o004"_s, {.enabled = false}},
        {u"o017"_s, {.change = OnChange::None}},
        {u"o019"_s, {.hintOnClick = false}},
        {u"o020"_s, {.hintOnClick = false}},
        {u"o023"_s, {.hintOnClick = false}},
        {u"o024"_s, {.hintOnClick = false}},
        {u"o031"_s, {.change = OnChange::Own}},
        {u"o032"_s, {.enabled = false, .hintOnClick = false}},
        {u"o037"_s, {.start = 0}},
        {u"o039"_s, {.start = 0}},
        {u"o042"_s, {.hintOnClick = false}},
        {u"o044"_s, {.change = OnChange::Own}},
        {u"o045"_s, {.enabled = false}},
        {u"o056"_s, {.change = OnChange::Own}},
        {u"o057"_s, {.enabled = false}},
        {u"o059"_s, {.start = 0}},
        {u"o060"_s, {.change = OnChange::Own}},
        {u"o071"_s, {.enabled = false}},
    };
    return o;
}

// The raw rows of the tab, including the group, page and caption rows that fieldsOf() leaves out.
// The span is only a view, so references to its rows remain usable after the temporary span has
// ended.
std::span<const Row> rows()
{
    return Catalog::instance().rows(Tab::Circumstances);
}

// Finds a row by name and returns its position in the tab's table, which is not the catalog index
// of a field. Named caption rows such as Label185 are found as well. The tests use the position to
// reach the neighbouring rows.
int rowOf(const QString& name)
{
    const auto all = rows();
    for (size_t i = 0; i < all.size(); ++i) {
        // Compares with letter case, unlike the catalog's own lookup: "Label185" and "label191"
        // have to be written exactly as the table has them.
        if (str(all[i].name) == name)
            return static_cast<int>(i);
    }
    // Callers that use the result as an index must rule this value out first, because cast to
    // size_t it would become a huge number.
    return -1;
}

} // namespace

class TestCircumstancesTexts : public QObject {
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void exactlyTheseFieldsInOrder();
    void groupsPagesAndCaptions();
    void startStatesAndEvents_data();
    void startStatesAndEvents();
    void placement_data();
    void placement();
};

// Group and page are left out of these columns: they can't be read from a single field and are
// worked out from the row order in groupsPagesAndCaptions().
void TestCircumstancesTexts::fields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("after");
    for (const Expected& e : expectedFields()) {
        // The name as tag makes a failure point to its field, and the other fields are still
        // tested.
        QTest::newRow(qUtf8Printable(e.name))
            << e.name << static_cast<int>(e.kind) << e.label << e.items << e.columns << e.after;
    }
}

void TestCircumstancesTexts::fields()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, label);
    QFETCH(QStringList, items);
    QFETCH(int, columns);
    QFETCH(QString, after);

    const FieldInfo& f = fieldOf(name);
    QCOMPARE(f.name, name);
    QCOMPARE(static_cast<int>(f.tab), static_cast<int>(Tab::Circumstances));
    QCOMPARE(static_cast<int>(f.kind()), kind);
    // The comparison includes leading and trailing blanks, for instance the one on either side of
    // " w dniu ".
    QCOMPARE(f.label(), label);
    // QString's == treats a null and an empty string as equal, so the line above can't tell a
    // field without a label from one whose label is empty. This check keeps the two apart.
    QCOMPARE(f.label().isNull(), label.isNull());
    QCOMPARE(f.items, items);
    QCOMPARE(static_cast<int>(f.row->columns), columns);
    // The text after the field is read from the raw row through str(). As with the label, null is
    // checked separately on the next line.
    QCOMPARE(str(f.row->after), after);
    QCOMPARE(str(f.row->after).isNull(), after.isNull());
}

// fields() looks up only what the expected list names. Comparing the complete lists also catches a
// field that the catalog has in surplus, one listed twice and two that changed places.
void TestCircumstancesTexts::exactlyTheseFieldsInOrder()
{
    QStringList expected;
    for (const Expected& e : expectedFields())
        expected << e.name;
    QStringList actual;
    for (int index : Catalog::instance().fieldsOf(Tab::Circumstances))
        actual << Catalog::instance().field(index).name;
    QCOMPARE(actual, expected);
}

// The tab's own texts and controls, in order, and each field on the page of its group.
void TestCircumstancesTexts::groupsPagesAndCaptions()
{
    // Four lines that are joined with line feeds into the text of one paragraph row. The trailing
    // blank of the last line belongs to the text.
    const QStringList explanation = {
        u"Okoliczności wypadku dzielą się na 4 grupy. Każdą grupę można wypełnić na dwa różne sposoby:"_s,
        u"- korzystając z podpowiedzi,"_s,
        u"- korzystając z gotowej treści, z polami do uzupełnienia."_s,
        u"Aby przekształcić wstawione dane do Karty lub Protokołu wypadku należy pozostawić aktywną każdą z czterech "
        u"kart (\"Metoda podpowiedzi\" lub \"Metoda uzupełniania\") a następnie nacisnąć przycisk zatwierdź. "_s,
    };
    // Titles in the order of the group numbers in Expected. The third one ends in a blank, which
    // is compared too.
    const QStringList groups = {
        u"Otoczenie wypadku"_s,
        u"Poszkodowany"_s,
        u"Ocena rusztowania w chwili wypadku "_s,
        u"Opis sytuacji wypadkowej"_s,
    };
    const QString hintPage = u"Metoda podpowiedzi"_s;
    const QString completionPage = u"Metoda uzupełniania"_s;
    const QString scale = u" w skali od 1 do 5 (1 - bardzo duże zużycie, 5- nowe rusztowanie). "_s;
    const QString intro = u"Pozostałe informacje o rusztowaniu zawiera poniższe zestawienie:"_s;

    // What identifies a row that is not a field. The page rows are expected to have no name, so
    // they are told apart by their text and their place in the sequence.
    struct Layout {
        RowType type;
        QString name;
        QString text;
    };
    // The expected sequence is put together in step with the form: the explanation, then for each
    // group its own row and its two pages. With the two extra rows of the third group this makes 1
    // + 4 × 3 + 2 = 15 rows.
    QList<Layout> expected = {{RowType::Paragraph, u"Label184"_s, explanation.join(u'\n')}};
    for (int g = 0; g < 4; ++g) {
        // The names of the group rows start at 2, so group 0 is PageControl2 and group 3 is
        // PageControl5.
        expected << Layout{RowType::Group, u"PageControl%1"_s.arg(g + 2), groups[g]}
                 << Layout{RowType::Page, QString(), hintPage} << Layout{RowType::Page, QString(), completionPage};
        // The scale sentence and the introduction belong to the group on the scaffold. They follow
        // both page rows because they stand on the completion page.
        if (g == 2) {
            expected << Layout{RowType::Text, u"Label185"_s, scale} << Layout{RowType::Paragraph, u"label191"_s, intro};
        }
    }

    QHash<QString, std::pair<int, bool>> placedOn; // field → group, completion page
    QList<Layout> actual;
    // No group has been opened yet. The first Group row raises this to 0, which matches the
    // numbering in Expected.
    int group = -1;
    int pagesSeen = 0;
    // The nesting isn't stored in the rows but follows from their order, so the loop keeps the
    // current group and page while it walks. At the first Group row the group becomes 0, and the
    // first Page row makes pagesSeen 1, so object901 is noted as {0, false}. The second Page row
    // makes it 2, and object904 is noted as {0, true}.
    for (const Row& row : rows()) {
        if (row.isField()) {
            // The completion page is the second page of a group, hence the comparison with 2.
            placedOn.insert(str(row.name), {group, pagesSeen == 2});
            continue;
        }
        actual << Layout{row.type, str(row.name), str(row.label)};
        if (row.type == RowType::Group) {
            ++group;
            // Pages are counted anew in each group. Without the reset the count would run past 2
            // and the fields of later groups would no longer be recognised as standing on a
            // completion page.
            pagesSeen = 0;
        } else if (row.type == RowType::Page) {
            ++pagesSeen;
        }
    }
    // Checked before the loop, because the loop uses one index for both lists.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(static_cast<int>(actual[i].type), static_cast<int>(expected[i].type));
        QCOMPARE(actual[i].name, expected[i].name);
        QCOMPARE(actual[i].text, expected[i].text);
    }

    for (const Expected& e : expectedFields()) {
        // A field without a row yields {-1, false}. No expected field has group -1, so a missing
        // field fails here as well.
        QVERIFY2(placedOn.value(e.name, {-1, false}) == std::make_pair(e.group, e.completion), qUtf8Printable(e.name));
    }
    // The scale sentence continues the line of o037 on a line of its own; label191 introduces o042.
    QCOMPARE(rowOf(u"Label185"_s), rowOf(u"o037"_s) + 1);
    QVERIFY(!rows()[static_cast<size_t>(rowOf(u"Label185"_s))].joined);
    // The introduction must be the row directly before the check group; another row in between
    // would part the sentence from its list.
    QCOMPARE(rowOf(u"label191"_s) + 1, rowOf(u"o042"_s));
}

// Works out the complete expectation for each field by laying its entry in overrides() over the
// rules for its kind, so the test itself needs no special cases.
void TestCircumstancesTexts::startStatesAndEvents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hintOnClick");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("start");
    for (const Expected& e : expectedFields()) {
        // For a name that isn't in the table, value() returns a default Override with its members
        // unset, and value_or() below then falls back to the rules.
        const Override o = overrides().value(e.name);
        const OnChange byKind = e.kind == FieldKind::CheckGroup ? OnChange::Zmieniono2 : OnChange::Zmieniono;
        // A radio group starts on its first item. The combos o037, o039 and o059 start on item 0
        // too, but through overrides(), since the rule for combos is -1.
        const int startByKind = e.kind == FieldKind::RadioGroup ? 0 : -1;
        // Example: o032 becomes disabled, without hint, Zmieniono and -1, the first two from its
        // override and the others from the rules for an edit. The group o031 before it stays
        // enabled with its hint and gets Own and -1.
        QTest::newRow(qUtf8Printable(e.name))
            << e.name << o.enabled.value_or(true) << o.hintOnClick.value_or(true)
            << static_cast<int>(o.change.value_or(byKind)) << o.start.value_or(startByKind);
    }
}

void TestCircumstancesTexts::startStatesAndEvents()
{
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    QFETCH(bool, hintOnClick);
    QFETCH(int, change);
    QFETCH(int, start);

    const Row& row = *fieldOf(name).row;
    QCOMPARE(row.enabled, enabled);
    // Visibility has no column in the data because no field of this tab starts hidden.
    QVERIFY(row.visible);
    QCOMPARE(row.hintOnClick, hintOnClick);
    QCOMPARE(static_cast<int>(row.change), change);
    QCOMPARE(static_cast<int>(row.startIndex), start);
    // The same for the whole tab, so it is a constant here and not a column.
    QCOMPARE(static_cast<int>(row.done), static_cast<int>(OnDone::None));
}

// Fields that stand beside an item of the group before them, and labels on a line of their own.
void TestCircumstancesTexts::placement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group"); // the group the field stands in; empty for none
    // Zero-based position of the item in that group, or -1 for a field that stands beside none.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("labelAt");

    // In these first six rows the field stands beside the last item of its group: item 1 of the
    // two in object906, item 3 of the four in o001, item 4 of the five in o031. An item added to
    // the end of such a group moves what this number has to be.
    QTest::newRow("o076") << u"o076"_s << u"object906"_s << 1 << int(LabelAt::Above);
    QTest::newRow("o002") << u"o002"_s << u"o001"_s << 3 << int(LabelAt::Above);
    QTest::newRow("o004") << u"o004"_s << u"o003"_s << 3 << int(LabelAt::Above);
    QTest::newRow("o032") << u"o032"_s << u"o031"_s << 4 << int(LabelAt::Above);
    QTest::newRow("o057") << u"o057"_s << u"o056"_s << 1 << int(LabelAt::Above);
    QTest::newRow("o071") << u"o071"_s << u"o060"_s << 1 << int(LabelAt::Above);
    // These three stand beside no item. Their labels are expected to be laid out as a paragraph,
    // apart from the edit.
    QTest::newRow("o010") << u"o010"_s << QString() << -1 << int(LabelAt::Paragraph);
    QTest::newRow("object918") << u"object918"_s << QString() << -1 << int(LabelAt::Paragraph);
    QTest::newRow("o077") << u"o077"_s << QString() << -1 << int(LabelAt::Paragraph);
}

// Checks a field against the row before it. The table gives only an item number, so the group that
// number refers to is the one directly above the field; moving either row alone would break the
// link.
void TestCircumstancesTexts::placement()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(int, item);
    QFETCH(int, labelAt);

    const int at = rowOf(name);
    // Greater than 0 and not merely found, because the row before this one is read further down.
    QVERIFY(at > 0);
    const Row& row = rows()[static_cast<size_t>(at)];
    QCOMPARE(static_cast<int>(row.besideItem), item);
    QCOMPARE(static_cast<int>(row.labelAt), labelAt);
    // Without a group the field must begin a line of its own, and there is no neighbour to
    // compare, so the test ends here.
    if (group.isEmpty()) {
        QVERIFY(!row.joined);
        return;
    }
    const Row& before = rows()[static_cast<size_t>(at - 1)];
    QCOMPARE(str(before.name), group);
    // The raw row keeps its items in one piece, and splitItems() takes them apart. The item number
    // must lie inside the list: for o002 that is 3 < 4, while 4 would point past the last item of
    // o001.
    QVERIFY(item < Catalog::splitItems(before.items).size());
}

// A QCoreApplication is enough, as the tests read tables and create no widgets.
QTEST_GUILESS_MAIN(TestCircumstancesTexts)
#include "tst_circumstancestexts.moc"

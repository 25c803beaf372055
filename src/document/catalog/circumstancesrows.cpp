#include "document/catalog/tables.h"

namespace terevin::catalog {

// The two pages of every circumstance group: the user's own text, or the ready-made sentences.
constexpr const char16_t kHintPage[] = u"Metoda podpowiedzi";
// The opening paragraph of kRows quotes both page captions as literal text, so a new caption here
// must be repeated there or the instructions will name a page that does not exist. The same
// caption serves all four groups, so it identifies a page only together with its group. Labels and
// items on these pages carry their own spaces and full stops, because they are pieces of
// sentences: with 10 typed into object904, that field and object905 read "Zdarzenie miało miejsce
// o godzinie 10 w dniu ". Trimming a label would run words together.
constexpr const char16_t kCompletionPage[] = u"Metoda uzupełniania";

// clang-format off
constexpr Row kRows[] = {
    paragraph(u"Okoliczności wypadku dzielą się na 4 grupy. Każdą grupę można wypełnić na dwa różne sposoby:\n"
              u"- korzystając z podpowiedzi,\n"
              u"- korzystając z gotowej treści, z polami do uzupełnienia.\n"
              u"Aby przekształcić wstawione dane do Karty lub Protokołu wypadku należy pozostawić aktywną każdą z "
              u"czterech kart (\"Metoda podpowiedzi\" lub \"Metoda uzupełniania\") a następnie nacisnąć przycisk "
              u"zatwierdź. ").named(u"Label184").hinted(),

    group(u"PageControl2", u"Otoczenie wypadku"),
    page(kHintPage),
    memo(u"object901", u"Lokalizacja zdarzenia").tall(5),
    edit(u"object902", u"Czas zdarzenia"),
    memo(u"object903", u"Informacje o otoczeniu i pogodzie").tall(5),
    page(kCompletionPage),
    edit(u"object904", u"Zdarzenie miało miejsce o godzinie ").inlineLabel().width(Width::Tiny),
    date(u"object905", u" w dniu ").inlineLabel().join(),
    radios(u"object906", nullptr, u" na terenie firmy | na budowie ").join(),
    // read only after " na terenie firmy ", but level with the second item
    edit(u"o076").beside(1).width(Width::Medium),
    edit(u"object907", u" zlokalizowanej ").inlineLabel().join(),
    radios(u"object908", u"W załączeniu ",
           u"szkic otoczenia. "
           u"|projekt zagospodarowania placu budowy z zaznaczeniem miejsca wypadku. "
           u"|zdjęcia pokazujące otoczenie miejsca wypadku. ").inlineLabel(),
    checks(u"object909", u"W dniu",
           u"było gorąco|było zimno|było deszczowo|padał śnieg|było duszno|było ciemno|było oślepiające światło"
           u"|był silny wiatr|były nagłe porywy wiatru|występowało oblodzenie|panowały ujemne temperatury").cols(3),
    checks(u"object910", u"W chwili wypadku wokół rusztowania",
           u"występował kurz|występowało zapylenie|występowały nagłe hałasy|występował ciągły męczący hałas"
           u"|występowały drgania").cols(3),
    checks(u"o001", u"W sąsiedztwie rusztowania pracowały następujące urządzenia:",
           u"maszyny budowlane|młot pneumatyczny|zagęszczarka|inne").cols(3).onChange(OnChange::Own),
    edit(u"o002").beside(3).disabled(),
    checks(u"o003", u"Do rusztowania były przymocowane",
           u"pompa torkretowa|zsyp|wciągarka|inne").cols(3).onChange(OnChange::Own),
    edit(u"o004").beside(3).disabled(),
    radios(u"o005", u" i były użytkowane ", u"przed  zdarzeniem. |w trakcie zdarzenia. ").inlineLabel().join(),
    edit(u"object919", u"Do wykonywania prac ").inlineLabel().width(Width::Medium),
    edit(u"o006", u" zastosowano rusztowanie typu ").inlineLabel().join(),
    checkbox(u"o007", u"Prowadzono prace na sąsiadujących pomostach roboczych (jeden nad drugim). "),
    edit(u"o008", u"Rusztowanie było odsunięte od ściany budynku na odległość ").inlineLabel().width(Width::Short),
    radios(u"o009", u"Na rusztowaniu ",
           u"użytkowano drobny sprzęt mechaniczny (wiertarka, wkrętarka). "
           u"|nie użytkowano drobnego sprzętu mechanicznego (wiertarka, wkrętarka). ").inlineLabel(),
    // the user picks the noun form in o011 to agree with this number
    edit(u"o010", u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowało").paragraphLabel().width(Width::Tiny),
    radios(u"o011", nullptr, u"osoby|osób|osoba").cols(3).join(),
    edit(u"object918",
         u"W dniu wypadku zaszły następujące nietypowe zdarzenia, które mogły negatywnie wpłynąć na poszkodowanego ")
        .paragraphLabel().width(Width::Full),
    memo(u"o012", u"Ponadto ").inlineLabel().width(Width::Full).tall(3),

    group(u"PageControl3", u"Poszkodowany"),
    page(kHintPage),
    memo(u"object920", u"Informacje o poszkodowanym").tall(5),
    page(kCompletionPage),
    edit(u"object921", u"Poszkodowany ").inlineLabel().width(Width::Long),
    edit(u"object922", u" pracował w firmie ").inlineLabel().join().width(Width::Long),
    edit(u"o013", u" od ").inlineLabel().join().width(Width::Short),
    edit(u"object923", u" na podstawie ").inlineLabel().join().width(Width::Medium),
    edit(u"object924", u" jako ").inlineLabel().join().width(Width::Medium),
    edit(u"o014", u"Na wymienionym stanowisku pracował od ").inlineLabel().join().width(Width::Short),
    edit(u"o015", u"natomiast w zespole poszkodowany pracował od ").inlineLabel().join().width(Width::Short),
    edit(u"o016", u"Wiek poszkodowanego w chwili wypadku - ").inlineLabel().width(Width::Tiny),
    edit(u"o017", u"W dniu wypadku była to ").inlineLabel().width(Width::Tiny).then(u" godzina pracy. ").noChange(),
    edit(u"o018", u"Przed zaistnieniem zdarzenia przez ").inlineLabel().width(Width::Tiny).then(u"godzin"),
    edit(u"o077", u"nieprzerwanie wykonywał następujące czynności").paragraphLabel().width(Width::Full),
    radios(u"o019", u"Do wypadku doszło w godzinach ", u"nominalnych |nadliczbowych ").inlineLabel().noHintOnClick(),
    radios(u"o020", nullptr, u"w dzień|w nocy").join().noHintOnClick(),
    edit(u"o021", u"Spośród wymienionych czynności następujące były powtarzalne:  ").inlineLabel(),
    edit(u"object925", u"W dniu zdarzenia poszkodowany miał przerwę w rytmie pracy o długości ")
        .inlineLabel().width(Width::Short),
    edit(u"object926").width(Width::Tiny), // a number of hours: " godzin przed wypadkiem" follows
    edit(u"o022", u" godzin przed wypadkiem z powodu ").inlineLabel().join(),
    radios(u"o023", u"Poszkodowany w dniu wypadku ",
           u"posiadał aktualne badania lekarskie dopuszczające do pracy. "
           u"|nie posiadał aktualnych badań lekarskich dopuszczających do pracy. ").inlineLabel().noHintOnClick(),
    radios(u"o024", u"Poszkodowany w dniu wypadku ",
           u"posiadał aktualne przeszkolenie do wykonywania pracy, przy której nastąpił wypadek. "
           u"|nie posiadał aktualnego przeszkolenia do wykonywania pracy, przy której nastąpił wypadek. ")
        .inlineLabel().noHintOnClick(),
    radios(u"o025", u"Poszkodowany ",
           u"został zapoznany z instrukcją bezpiecznego wykonania robót. "
           u"|nie został zapoznany z instrukcją bezpiecznego wykonania robót. ").inlineLabel(),
    radios(u"o026", u"Poszkodowany ",
           u"został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. "
           u"|nie został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. ").inlineLabel(),
    radios(u"o027", u"Poszkodowany ",
           u"został wyposażony w odzież ochronną i roboczą. "
           u"|nie został wyposażony w odzież ochronną i roboczą. ").inlineLabel(),
    radios(u"o028", u"Poszkodowany ",
           u"został wyposażony w wymagane środki ochrony indywidualnej. "
           u"|nie został wyposażony w wymagane środki ochrony indywidualnej. ").inlineLabel(),
    radios(u"o029", u"Poszkodowany ",
           u"stosował odzież ochronną i roboczą. "
           u"|nie stosował odzieży ochronnej i roboczej. ").inlineLabel(),
    radios(u"o030", u"Poszkodowany ",
           u"stosował środki ochrony indywidualnej. "
           u"|nie stosował środków ochrony indywidualnej. ").inlineLabel(),
    radios(u"object927", u"Poszkodowany w ostatnim okresie ",
           u"nie przebywał na urlopie ani zwolnieniu. "
           u"|przebywał na urlopie. "
           u"|przebywał na zwolnieniu chorobowym do 7 dni. "
           u"|przebywał na zwolnieniu chorobowym dłuższym niż 7 dni. ").inlineLabel(),
    checks(u"o031", u"W dniu wypadku",
           u"zachowywał się nietypowo|wspominał o złym samopoczuciu|był zdenerwowany|był rozkojarzony|inne")
        .cols(4).onChange(OnChange::Own),
    edit(u"o032").beside(4).disabled().noHintOnClick(),
    memo(u"o033", u"Ponadto ").inlineLabel().width(Width::Full).tall(3),

    group(u"PageControl4", u"Ocena rusztowania w chwili wypadku "),
    page(kHintPage),
    memo(u"object928").width(Width::Full).tall(5),
    page(kCompletionPage),
    radios(u"o034", u"Do zdarzenia doszło ",
           u"podczas użytkowania rusztowania. |w otoczeniu rusztowania. ").inlineLabel(),
    radios(u"o035", u"Rusztowanie ",
           u"zostało zmontowane przez osoby do tego uprawnione. "
           u"|nie zostało zmontowane przez osoby do tego uprawnione. ").inlineLabel(),
    radios(u"o036", u"Rusztowanie ",
           u"zostało dopuszczone do użytkowania. |nie zostało dopuszczone do użytkowania. ").inlineLabel(),
    combo(u"o037", u"Ogólny stan zużycia rusztowania można ocenić na ", u"|1|2|3|4|5").inlineLabel().start(0),
    text(u" w skali od 1 do 5 (1 - bardzo duże zużycie, 5- nowe rusztowanie). ").named(u"Label185").hinted(),
    radios(u"o038", u"Rusztowanie ", u"zostało |nie zostało ").inlineLabel().cols(2),
    combo(u"o039", u"zmontowane na podstawie ",
          u"|dokumentacji producenta. |instrukcji montażu. |projektu indywidualnego. ").inlineLabel().join().start(0),
    radios(u"o040", u"Rusztowanie",
           u"zostało |nie zostało ").inlineLabel().cols(2).then(u"zmontowane zgodnie z wymienioną dokumentacją. "),
    radios(u"o041", u"Na rusztowaniu ",
           u"wywieszono  tablicę z informacją o wykonawcy montażu i dopuszczalnym obciążeniu pomostów i konstrukcji "
           u"rusztowania. "
           u"|nie wywieszono tablicy z informacją o wykonawcy montażu i dopuszczalnym obciążeniu pomostów i "
           u"konstrukcji rusztowania. ").inlineLabel(),
    // the line that introduces the same table in the composed text
    paragraph(u"Pozostałe informacje o rusztowaniu zawiera poniższe zestawienie:").named(u"label191").hinted(),
    // checked means yes
    checks(u"o042", nullptr,
           u"Czy rusztowanie było prawidłowo posadowione? "
           u"|Czy rusztowanie było prawidłowo zakotwione? "
           u"|Czy odległość w świetle pomiędzy rusztowaniem a ścianą jest mniejsza lub równa 0,2 m? "
           u"|Czy rusztowanie jest wyposażone w poręcze zewnętrzne? "
           u"|Czy rusztowanie jest wyposażone w poręcze wewnętrzne? (w przypadku odsunięcia rusztowania na odległość "
           u"większą niż 0,2m od ściany budynku) "
           u"|Czy rusztowanie jest wyposażone w poręcze czołowe? "
           u"|Czy rusztowanie jest wyposażone w bortnice (krawężniki) zewnętrzne? "
           u"|Czy rusztowanie jest wyposażone w bortnice (krawężniki) wewnętrzne? (w przypadku odsunięcia rusztowania "
           u"na odległość większą niż 0,2m od ściany budynku) "
           u"|Czy rusztowanie jest wyposażone w bortnice (krawężniki) czołowe? "
           u"|Czy rusztowanie jest wyposażone w pion komunikacyjny? "
           u"|Czy odległości pomiędzy pionem komunikacyjnym a stanowiskami pracy są większe niż 20m? "
           u"|Czy w trakcie wykonywania prac włazy komunikacyjne były zamknięte? "
           u"|Czy poziomy robocze są wypełnione pomostami? "
           u"|Czy pomosty były odpowiednio dobrane dla pracowników, narzędzi i stosowanych materiałów? "
           u"|Czy pomosty były poziome i równe oraz trwale umocowane do elementów rusztowania? "
           u"|Czy pomost rusztowania nie wystawał poza ramy rusztowania? "
           u"|Czy na rusztowaniu składowane były materiały budowlane? ").noHintOnClick(),
    radios(u"o043", u"W trakcie poruszania się po rusztowaniu ",
           u"odczuwa się ruch rusztowania. |nie odczuwa się ruchu rusztowania. ").inlineLabel().cols(2),
    radios(u"o044", u"W konstrukcji rusztowania ",
           u"nie zauważono elementów konstrukcji lub wyposażenia rusztowania utrudniających pracę lub przemieszczanie "
           u"się pracowników."
           u"|zauważono elementy konstrukcji lub wyposażenia rusztowania utrudniające pracę lub przemieszczanie się "
           u"pracowników: ").inlineLabel().onChange(OnChange::Own),
    edit(u"o045").disabled(),
    radios(u"o046", u"Na rusztowaniu ", u"znajdowały się |nie znajdowały się ").inlineLabel(),
    radios(u"o047", nullptr,
           u"materiały utrudniające pracę lub przemieszczanie się pracowników. "
           u"|narzędzia utrudniające pracę lub przemieszczanie się pracowników. ").join(),
    radios(u"o048", u"Usytuowanie rusztowania ",
           u"stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w otoczeniu rusztowania. "
           u"|nie stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w otoczeniu rusztowania. ")
        .inlineLabel(),
    radios(u"o049", u"Strefa niebezpieczna wokół rusztowania ",
           u"została prawidłowo wydzielona i zabezpieczona. "
           u"|nie została prawidłowo wydzielona i zabezpieczona. ").inlineLabel(),
    radios(u"o050", u"Rusztowanie ", u"było wyposażone |nie było wyposażone ").inlineLabel(),
    radios(u"o051", nullptr,
           u"w siatkę ochronną zabezpieczającą przed spadającymi przedmiotami. "
           u"|w plandekę zabezpieczającą przed spadającymi przedmiotami. ").join(),
    radios(u"o052", u"Rusztowanie ",
           u"było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z wysokości. "
           u"|nie było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z wysokości. ")
        .inlineLabel(),
    memo(u"o053", u"Ponadto ").inlineLabel().width(Width::Full).tall(3),

    group(u"PageControl5", u"Opis sytuacji wypadkowej"),
    page(kHintPage),
    memo(u"object930").width(Width::Full).tall(5),
    page(kCompletionPage),
    edit(u"o054", u"W dniu wypadku poszkodowany ").inlineLabel().width(Width::Long),
    edit(u"o055", u" rozpoczął pracę o godz. ").inlineLabel().join().width(Width::Tiny),
    radios(u"o056", u"Poszkodowany pracował ",
           u"sam.|w zespole, w którego skład wchodzili: ").inlineLabel().onChange(OnChange::Own),
    edit(u"o057").beside(1).disabled().width(Width::Long),
    edit(u"o058", u"Prace polegały na ").inlineLabel(),
    combo(u"o059", u"Prace były wykonywane ",
          u"|w otoczeniu rusztowania. |na rusztowaniu. |poza rusztowaniem. ").inlineLabel().start(0),
    radios(u"o060", u"Sposób wykonywania prac został określony ",
           u"w IBWR. |przez ").inlineLabel().onChange(OnChange::Own),
    edit(u"o071").beside(1).disabled().width(Width::Long),
    edit(u"o072", u"Nadzór nad pracownikami sprawował ").inlineLabel().width(Width::Long),
    edit(u"o073", u"W chwili zdarzenia na rusztowaniu przebywało ").inlineLabel().width(Width::Tiny).then(u"osób. "),
    edit(u"o074", u"Poszkodowany wszedł na rusztowanie przed zdarzeniem w celu ").inlineLabel(),
    edit(u"object931", u"W chwili wypadku poszkodowany ").inlineLabel().width(Width::Long),
    edit(u"object932", u"w ramach ").inlineLabel().join(),
    edit(u"object933", u"W związku z wykonywanymi czynnościami poszkodowany ").inlineLabel(),
    edit(u"object934", u"Podczas wykonywanych prac ").inlineLabel(),
    edit(u"o075", u"W momencie, gdy ").inlineLabel().width(Width::Long),
    edit(u"object935", u" nastąpiło ").inlineLabel().join(),
    edit(u"object936").width(Width::Full), // a sentence of its own
    edit(u"object937", u"W wyniku zdarzenia poszkodowany doznał urazu ").inlineLabel(),
    edit(u"object938", u"W efekcie ").inlineLabel(),
};
// clang-format on

std::span<const Row> circumstancesRows()
{
    // The span takes its length from the array, which lives as long as the program, so new rows
    // need no count. Item numbers start at 0: o001 has "maszyny budowlane" 0, "młot pneumatyczny"
    // 1, "zagęszczarka" 2 and "inne" 3, so beside(3) puts o002 level with "inne", and an item
    // inserted earlier means a new number there. The leading '|' of o037 makes item 0 empty, so
    // start(0) shows no rating and rating 4 is item 4. Radio groups start at item 0, so an
    // untouched one already states its first sentence.
    return kRows;
}

} // namespace terevin::catalog

#include "document/catalog/tables.h"

namespace terevin::catalog {

// clang-format off
constexpr Row kRows[] = {
    heading(u"Podczas ustalania przyczyn wypadków ustalamy:"),
    paragraph(u"Przyczynę \u00A0bezpośrednią wypadku - \u00A0jest\u00A0ostatnie wydarzenie bezpośrednio prowadzące "
              u"do urazu np.:\n"
              u"- uderzenie przez spadający obiekt;\n"
              u"- upadek z wysokości;\n"
              u"- kontakt z przedmiotem ostrym (wystające elementy rusztowania itp.);\n"
              u"- porażenie prądem elektrycznym.\n"
              u"\n"
              u"Przyczyny pośrednie wypadku - \u00A0są to wszelkie braki i nieprawidłowości, które pośrednio "
              u"przyczyniły się\u00A0do powstania wypadku. Najczęściej stosowaną metodą badania przyczyn wypadków "
              u"jest systematyka „TOL\", która dzieli przyczyny pośrednie na trzy grupy:\n"
              u"- techniczne,\n"
              u"- organizacyjne,\n"
              u"- ludzkie."),
    checkbox(u"o091", u"Przyczyna bezpośrednia wypadku:", u"Brak przyczyn")
        .inlineLabel().strong().onChange(OnChange::Own),
    edit(u"o079", u"Przyczyna bezpośrednia wypadku:").hideLabel().width(Width::Full), // o091 shows the shared label

    heading(u"Przyczyny pośrednie wypadku:"),

    paragraph(u"Możliwe przyczyny techniczne (T) (wybrać co najmniej jedną):").strong(),
    checks(u"o080", u"Wady konstrukcyjne czynnika materialnego będące źródłem zagrożenia:",
           u"niewłaściwa struktura przestrzenna czynnika materialnego"
           u"|nieodpowiednia nośność czynnika materialnego"
           u"|brak stabilności czynnika materialnego"
           u"|brak lub niewłaściwe urządzenia zabezpieczające"
           u"|brak lub niewłaściwe środki ochrony zbiorowej"
           u"|niewłaściwe elementy sterownicze"
           u"|brak lub niewłaściwa sygnalizacja zagrożeń"
           u"|niedostosowanie czynnika materialnego do transportu, konserwacji lub napraw"),
    checks(u"o081", u"Niewłaściwe wykonanie czynnika materialnego:",
           u"zastosowanie materiałów zastępczych"
           u"|niedotrzymanie wymaganych parametrów technicznych"
           u"|wykonanie czynnika materialnego z materiałów o nieznanej nośności"),
    checks(u"o082", u"Wady materiałowe czynnika materialnego:", u"ukryte wady materiałowe czynnika materialnego"),
    checks(u"o083", u"Niewłaściwa eksploatacja czynnika materialnego:",
           u"nadmierna eksploatacja czynnika materialnego"
           u"|niedostateczna konserwacja czynnika materialnego"
           u"|niewłaściwe naprawy i remonty czynnika materialnego"),

    paragraph(u"Możliwe przyczyny organizacyjne (O) (wybrać co najmniej jedną):").strong(),
    checks(u"o084", u"Niewłaściwa ogólna organizacja pracy:",
           u"nieprawidłowy podział pracy lub rozplanowanie zadań"
           u"|niewłaściwe polecenia przełożonych"
           u"|brak nadzoru"
           u"|niewłaściwa koordynacja prac zbiorowych"
           u"|wykonywanie, z polecenia osób sprawujących nadzór, prac niewchodzących w zakres obowiązków pracownika"
           u"|brak instrukcji posługiwania się czynnikiem materialnym"
           u"|dopuszczenie do pracy czynnika materialnego bez wymaganych kontroli, przeglądów"
           u"|tolerowanie, przez osoby sprawujące nadzór, odstępstw od przepisów i zasad bezpieczeństwa i higieny pracy"
           u"|niedostateczne przygotowanie zawodowe pracownika"
           u"|brak lub niewłaściwe przeszkolenie w zakresie bezpieczeństwa i higieny pracy"
           u"|tolerowanie, przez osoby sprawujące nadzór, stosowania niewłaściwej technologii"
           u"|dopuszczenie do pracy pracownika z przeciwwskazaniami lekarskimi lub bez badań lekarskich"
           u"|wykonywanie pracy w zbyt małej obsadzie osobowej"
           u"|wykonywanie prac pomimo niewłaściwego zaopatrzenia w narzędzia, surowce"
           u"|niewyznaczenie strefy niebezpiecznej"),
    checks(u"o085", u"Niewłaściwa organizacja stanowiska pracy:",
           u"niewłaściwe usytuowanie urządzeń na stanowisku pracy"
           u"|nieodpowiednie przejścia i dojścia"
           u"|nieodpowiednie rozmieszczenie i składowanie przedmiotów pracy (surowców, półproduktów, produktów itp.)"
           u"|nieusunięcie zbędnych przedmiotów, substancji lub energii (np. odpadów, opakowań, resztek substancji, "
           u"niewyłączenie zasilania itp.)"
           u"|brak środków ochrony indywidualnej"
           u"|niewłaściwy dobór środków ochrony indywidualnej"),

    paragraph(u"Możliwe przyczyny ludzkie (L) (wybrać co najmniej jedną):").strong(),
    checks(u"o086", u"Brak lub niewłaściwe posługiwanie się czynnikiem materialnym przez pracownika:",
           u"używanie nieodpowiedniego do danej pracy czynnika materialnego"
           u"|wykonywanie pracy ręcznie zamiast przy użyciu czynnika materialnego"
           u"|użycie czynnika materialnego podczas przebywania osób w strefie zagrożenia"
           u"|niewłaściwe zabezpieczenie czynnika materialnego (np. niezaciągnięcie hamulca na postoju)"
           u"|udostępnienie przez pracownika czynnika materialnego osobie nieupoważnionej"
           u"|użycie czynnika materialnego niezgodnie z jego przeznaczeniem"
           u"|niewłaściwe uchwycenie, trzymanie czynnika materialnego"
           u"|wadliwe zainstalowanie, zamocowanie, zawieszenie czynnika materialnego przez pracownika"),
    checks(u"o087", u"Nieużywanie sprzętu ochronnego przez pracownika:",
           u"nieużywanie przez pracownika środków ochrony indywidualnej"
           u"|nieużywanie przez pracownika urządzeń zabezpieczających"
           u"|nieużywanie przez pracownika środków ochrony zbiorowej"
           u"|niewłaściwe posługiwanie się środkami ochrony indywidualnej"),
    checks(u"o088", u"Niewłaściwe samowolne zachowanie się pracownika:",
           u"wykonywanie pracy niewchodzącej w zakres obowiązków pracownika"
           u"|przechodzenie, przejeżdżanie lub przebywanie w miejscach niedozwolonych"
           u"|wejście, wjechanie na obszar zagrożony bez upewnienia się, czy nie ma niebezpieczeństwa"
           u"|wykonywanie czynności bez usunięcia zagrożenia (np. niewyłączenie maszyny, niewyłączenie napięcia)"
           u"|niewłaściwe operowanie kończynami w strefie zagrożenia"
           u"|żarty, bójki"),
    checks(u"o089", u"Stan psychofizyczny pracownika, nie zapewniający bezpiecznego wykonywania pracy, spowodowany:",
           u"nagłym zachorowaniem, niedyspozycją fizyczną"
           u"|przewlekłą lub ostrą chorobą psychiczną"
           u"|zmęczeniem"
           u"|zdenerwowaniem"
           u"|spożyciem alkoholu, środków odurzających lub substancji psychotropowych"),
    checks(u"o090", u"Nieprawidłowe zachowanie się pracownika spowodowane:",
           u"nieznajomością zagrożenia"
           u"|nieznajomością przepisów i zasad bezpieczeństwa i higieny pracy"
           u"|lekceważeniem zagrożenia (brawura, ryzykanctwo)"
           u"|lekceważeniem poleceń przełożonych"
           u"|niedostateczną koncentracją uwagi na wykonywanej czynności"
           u"|zaskoczeniem niespodziewanym zdarzeniem"
           u"|niewłaściwym tempem pracy"
           u"|brakiem doświadczenia"),
};
// clang-format on

std::span<const Row> causesRows()
{
    // A view of the static table, without a copy. In the check groups a "|" and not a new literal
    // starts an item: the list of o085 is written as seven literals but has five bars, so it
    // splits into six items, the fourth made of two literals. A bar added at such a line break
    // would cut one cause in two. These lists have no leading bar, unlike the card's combos, so
    // index 0 is already a real cause. Items carry no key besides their position, so inserting one
    // in the middle shifts the index of those after it.
    return kRows;
}

} // namespace terevin::catalog

/*
 * Checks the text that composeCircumstances builds from a Document and four page flags, character
 * by character. In the table-driven part, compose_data pairs the flags with a setup function and
 * the expected text, and compose runs the setup on a fresh Document before comparing. The helpers
 * rebuild expected texts from headings, line lists and CR LF joins, and the variants of one worked
 * example edit a copied list by position. Two further tests fill the worksheet through the catalog
 * with markers, to show that completion pages read their own fields and hint pages ignore them.
 */
#include "aids/circumstancescomposer.h"
#include "document/document.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace terevin;
using aids::GroupPages;

using Setup = std::function<void(Document&)>;
// The setup functions and page flags travel as cells of the test table, which stores its values by
// meta type. The macro specializes a Qt template, so both declarations have to stay at global
// scope.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(terevin::aids::GroupPages)

namespace {

const QString Crlf = u"\r\n"_s;
// The first heading carries no line breaks because it opens the text and group 1 brings its own
// leading break on either page. The other three headings hold the empty line before them and the
// break after them.
const QString Heading1 = u"OTOCZENIE WYPADKU"_s;
const QString Heading2 = u"\r\n\r\nPOSZKODOWANY\r\n"_s;
const QString Heading3 = u"\r\n\r\nOCENA RUSZTOWANIA W CHWILI WYPADKU\r\n"_s;
const QString Heading4 = u"\r\n\r\nOPIS SYTUACJI WYPADKOWEJ\r\n"_s;
// With empty memos the labels still appear, each with its blank after the colon. Groups 2 to 4
// have no such labels, so their empty hint pages contribute nothing but the heading.
const QString EmptyHints1 = u"\r\nOtoczenie wypadku: \r\nCzas zdarzenia: \r\nInformacje o otoczeniu i pogodzie: "_s;

// One flag per group, in text order: false takes the hint page, true the completion page. A row
// that sets a single flag keeps the other three groups at their constant hint text, so a mismatch
// points at the group under test.
constexpr GroupPages HintPages = {false, false, false, false};
constexpr GroupPages Group1 = {true, false, false, false};
constexpr GroupPages Group2 = {false, true, false, false};
constexpr GroupPages Group3 = {false, false, true, false};
constexpr GroupPages Group4 = {false, false, false, true};
constexpr GroupPages AllCompletion = {true, true, true, true};

// The whole text from the four group texts, the groups not named taking their empty hint pages.
QString whole(const QString& g1 = EmptyHints1, const QString& g2 = {}, const QString& g3 = {}, const QString& g4 = {})
{
    // The groups are glued on without separators. With the default arguments Heading2 is directly
    // followed by Heading3, which leaves two empty lines between those headings; an expected text
    // must not be tidied there.
    return Heading1 + g1 + Heading2 + g2 + Heading3 + g3 + Heading4 + g4;
}

QString lines(const QStringList& list)
{
    // Breaks go between the lines only: two lines "a" and "b" give "a", CR LF, "b". Where the
    // composer ends a group with a break, the row has to add Crlf itself.
    return list.join(Crlf);
}

// Items count from 0, and those not listed keep their state. Passing false therefore takes single
// ticks away from the worked example without clearing the rest of the group.
void tick(Document& d, QStringView name, const QList<int>& items, bool checked = true)
{
    for (int item : items)
        d.setChecked(d.indexOf(name), item, checked);
}

void pick(Document& d, QStringView name, int item)
{
    // A failed QVERIFY returns from this helper alone; the calling setup runs on and the text
    // comparison still follows. An index of -1 clears the selection and has to be accepted too.
    QVERIFY(d.setSelectedIndex(d.indexOf(name), item));
}

// The worked example of "Otoczenie wypadku"; every other field keeps its start value.
void workedExample(Document& d)
{
    d.setText(u"object904", u"10:30"_s);
    d.setText(u"object905", u"12.03.2020"_s);
    // Item 0 of object906 is the choice that brings the firm from o076 into the first sentence;
    // the next item reads "na budowie" and leaves o076 out.
    pick(d, u"object906", 0);
    d.setText(u"o076", u"Alfa"_s);
    d.setText(u"object907", u"w Krakowie"_s);
    tick(d, u"object909", {1, 3});
    // Item 2 is "zagęszczarka". Item 3 prints no name of its own but brings in the text of o002,
    // so these two ticks give "zagęszczarka, koparka".
    tick(d, u"o001", {2, 3});
    d.setText(u"o002", u"koparka"_s);
    d.setText(u"object919", u"tynkarskich"_s);
    d.setText(u"o006", u"ramowego"_s);
    d.setText(u"o008", u"0,3 m"_s);
    pick(d, u"o009", 1);
    d.setText(u"o010", u"3"_s);
    // o011 chooses the grammatical form around the number in o010: item 0 gives "pracowały 3
    // osoby", item 1 "pracowało 3 osób", item 2 "pracowała 1 osoba".
    pick(d, u"o011", 0);
}

const QStringList WorkedLines = {
    u"Zdarzenie miało miejsce o godz. 10:30 w dniu 12.03.2020 na terenie firmy Alfa zlokalizowanej w Krakowie."_s,
    u"W załączeniu szkic otoczenia. "_s,
    u"W dniu było zimno, padał śnieg."_s,
    u"W sąsiedztwie rusztowania pracowały następujące urządzenia: zagęszczarka, koparka."_s,
    u"Do wykonywania prac tynkarskich zastosowano rusztowanie typu ramowego."_s,
    u"Rusztowanie było odsunięte od ściany budynku na odległość 0,3 m"_s,
    u"Na rusztowaniu nie użytkowano drobnego sprzętu mechanicznego (wiertarka, wkrętarka). "_s,
    u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowały 3 osoby."_s,
};

// Group 1 by the completion method: every line begins with a line break.
QString completed1(const QStringList& list)
{
    // lines() puts breaks only between entries, so one more in front gives the first line its
    // break as well. It also separates the group from Heading1, which ends without one.
    return Crlf + lines(list);
}

Setup worked(const Setup& change = {})
{
    // The change is captured by value because the returned function is stored in the table and
    // runs later, when the argument of worked() no longer exists.
    return [change](Document& d) {
        // The example goes in first so that the change can overwrite or untick parts of it. In the
        // opposite order the example would undo the variant.
        workedExample(d);
        // The default argument is an empty std::function, and calling one throws, so it is tested
        // first.
        if (change)
            change(d);
    };
}

// The yes/no table of o042, "TAK" on the checked questions.
QStringList yesNoTable(const QList<int>& yes)
{
    const Document d;
    QStringList table;
    // The questions come from the catalog, so rewording one needs no edit here, but this table
    // then proves only the answers and the order of the lines, not the wording.
    const QStringList questions = d.info(d.indexOf(u"o042")).items;
    // Nothing is put between question and answer; a separator has to be part of the item text.
    // yesNoTable({0, 16}) gives "TAK" on the first and last of the 17 lines and "NIE" on the 15
    // between.
    for (int i = 0; i < questions.size(); ++i)
        table << questions[i] + (yes.contains(i) ? u"TAK"_s : u"NIE"_s);
    return table;
}

// Group 3 at its start values, up to the table and after it.
const QStringList Scaffold3Start = {
    u"Do zdarzenia doszło podczas użytkowania rusztowania. Rusztowanie zostało zmontowane przez osoby do tego "
    u"uprawnione. Rusztowanie zostało dopuszczone do użytkowania. "_s,
    u"Ogólny stan zużycia rusztowania można ocenić na  w skali od 1 do 5 (1 - bardzo duże zużycie, 5- nowe "
    u"rusztowanie). Rusztowanie zostało zmontowane na podstawie Rusztowanie zostało zmontowane zgodnie z wymienioną "
    u"dokumentacją. Na rusztowaniu wywieszono  tablicę z informacją o wykonawcy montażu i dopuszczalnym obciążeniu "
    u"pomostów i konstrukcji rusztowania. "_s,
    u"Pozostałe informacje o rusztowaniu zawiera poniższe zestawienie:"_s,
};
// Entry 1 ends in a full stop without naming anything, because at the start values o045 is not
// read. There is no entry for o053 either: its sentence appears only once that field is filled.
const QStringList Scaffold3End = {
    u"W trakcie poruszania się po rusztowaniu odczuwa się ruch rusztowania. "_s,
    u"W konstrukcji rusztowania nie zauważono elementów konstrukcji lub wyposażenia rusztowania utrudniających pracę "
    u"lub przemieszczanie się pracowników."_s,
    u"Na rusztowaniu znajdowały się materiały utrudniające pracę lub przemieszczanie się pracowników. "_s,
    u"Usytuowanie rusztowania stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w otoczeniu "
    u"rusztowania. "_s,
    u"Strefa niebezpieczna wokół rusztowania została prawidłowo wydzielona i zabezpieczona. "_s,
    u"Rusztowanie było wyposażone w siatkę ochronną zabezpieczającą przed spadającymi przedmiotami. "_s,
    u"Rusztowanie było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z wysokości. "_s,
};

// Which page of its group each field of the worksheet stands on: true for the completion page.
QHash<QString, bool> fieldPages()
{
    QHash<QString, bool> pages;
    // Fields met before the first page row count as standing on a hint page.
    bool completion = false;
    // The rows are read in catalog order: a page row sets the state and the fields after it
    // inherit that state until the next page row. Rows that are neither page nor field change
    // nothing.
    for (const catalog::Row& row : Catalog::instance().rows(Tab::Circumstances)) {
        if (row.type == catalog::RowType::Page)
            completion = QStringView(row.label) == u"Metoda uzupełniania";
        else if (row.isField())
            pages.insert(QString::fromUtf16(row.name), completion);
    }
    return pages;
}

bool holdsText(FieldKind kind)
{
    // These are the kinds that take a marker as their text. Radio and check groups are left out,
    // since they show up in the composed text through the wording of their items and have to be
    // checked by full comparison.
    return kind == FieldKind::Edit || kind == FieldKind::Memo || kind == FieldKind::Combo;
}

QString marker(const QString& name)
{
    // The braces keep one name from being found inside a longer one or inside ordinary wording,
    // which the counting of markers relies on.
    return u'{' + name + u'}';
}

} // namespace

class TestCircumstancesComposer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot to fill the table for the slot of the same name without "_data",
    // then runs that slot once per row.
    void compose_data();
    void compose();
    void everyFieldWhereItsStepPutsIt();
    void hintPagesIgnoreCompletionFields();
};

void TestCircumstancesComposer::compose_data()
{
    // The cells of a row must follow in the order and with the types of these columns. That is why
    // the lambdas are wrapped in Setup: a bare lambda has a type of its own and would not match.
    QTest::addColumn<GroupPages>("pages");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");

    // Hint pages.
    QTest::newRow("hint pages with empty memos") << HintPages << Setup([](Document&) {}) << whole();
    // The memos mix their line ends on purpose. The bare line feed in object901 comes out as CR
    // LF, the CR LF in object920 is not doubled, and the line feed closing object930 stays as a
    // final CR LF.
    QTest::newRow("hint pages: memo lines end in CR LF")
        << HintPages << Setup([](Document& d) {
               d.setText(u"object901", u"hala B\nwejście od północy"_s);
               d.setText(u"object902", u"10:30"_s);
               d.setText(u"object903", u"mróz"_s);
               d.setText(u"object920", u"Jan Kowalski\r\nmurarz"_s);
               d.setText(u"object928", u"rusztowanie ramowe"_s);
               d.setText(u"object930", u"upadek\n"_s);
           })
        << whole(u"\r\nOtoczenie wypadku: hala B\r\nwejście od północy\r\nCzas zdarzenia: 10:30"
                 u"\r\nInformacje o otoczeniu i pogodzie: mróz"_s,
                 u"Jan Kowalski\r\nmurarz"_s, u"rusztowanie ramowe"_s, u"upadek\r\n"_s);

    // Group 1 by the completion method.
    QTest::newRow("worked example") << Group1 << worked() << whole(completed1(WorkedLines));
    {
        QStringList l = WorkedLines;
        // A ticked item is enough to keep the sentence. With item 3 alone and o002 empty there is
        // nothing to list, so the full stop follows straight after the colon and its blank.
        l[3] = u"W sąsiedztwie rusztowania pracowały następujące urządzenia: ."_s;
        QTest::newRow("inne alone with an empty o002") << Group1 << worked([](Document& d) {
            tick(d, u"o001", {2}, false);
            d.setText(u"o002", {});
        }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        // Text in o002 counts only while item 3 is ticked. "koparka" is still in the field here,
        // yet it must not be printed.
        l[3] = u"W sąsiedztwie rusztowania pracowały następujące urządzenia: zagęszczarka."_s;
        QTest::newRow("o002 filled, inne unchecked")
            << Group1 << worked([](Document& d) { tick(d, u"o001", {3}, false); }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        // Without a tick in object909 the sentence goes together with its line break, so no empty
        // line stays behind.
        l.removeAt(2);
        QTest::newRow("no object909 item") << Group1 << worked([](Document& d) {
            tick(d, u"object909", {1, 3}, false);
        }) << whole(completed1(l));
    }
    // The ticks of o003 decide on the whole sentence: the text in o004 and the choice in o005 are
    // set, and the result still equals the unchanged example.
    QTest::newRow("nothing in o003: neither its sentence nor o005") << Group1 << worked([](Document& d) {
        d.setText(u"o004", u"silos"_s);
        pick(d, u"o005", 1);
    }) << whole(completed1(WorkedLines));
    {
        QStringList l = WorkedLines;
        // The sentence lands between the devices (index 3) and the plastering works. Item 0 gives
        // "pompa torkretowa", item 3 is replaced by the text of o004, and item 1 of o005 supplies
        // the ending with its closing blank.
        l.insert(
            4, u"Do rusztowania były przymocowane: pompa torkretowa, silos i były użytkowane w trakcie zdarzenia. "_s);
        QTest::newRow("o003 with inne, then o005") << Group1 << worked([](Document& d) {
            tick(d, u"o003", {0, 3});
            d.setText(u"o004", u"silos"_s);
            pick(d, u"o005", 1);
        }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        l[0] = u"Zdarzenie miało miejsce o godz. 10:30 w dniu 12.03.2020 na budowie zlokalizowanej w Krakowie."_s;
        QTest::newRow("second item of object906: no o076")
            << Group1 << worked([](Document& d) { pick(d, u"object906", 1); }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        // The composer does not fit the wording to the number: o010 still holds 3, and item 1 of
        // o011 gives "pracowało 3 osób" all the same.
        l[7] = u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowało 3 osób."_s;
        QTest::newRow("o011 osób") << Group1 << worked([](Document& d) { pick(d, u"o011", 1); })
                                   << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        l[7] = u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowała 1 osoba."_s;
        QTest::newRow("o011 osoba") << Group1 << worked([](Document& d) {
            pick(d, u"o011", 2);
            d.setText(u"o010", u"1"_s);
        }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        // The higher index goes in first, so that 5 still means the place before the distance
        // line. Inserting at 3 first would push that line to 6 and put this sentence one place too
        // early.
        l.insert(5, u"Prowadzono prace na sąsiadujących pomostach roboczych (jeden nad drugim)."_s);
        l.insert(3, u"W chwili wypadku wokół rusztowania występował kurz."_s);
        // The object918 line gets no full stop. The two-line memo o012 is spread over two lines,
        // with "Ponadto" before the first and the full stop after the last.
        l << u"W dniu wypadku zaszły następujące nietypowe zdarzenia, które mogły negatywnie wpłynąć na "
             u"poszkodowanego: awaria dźwigu"_s
          << u"Ponadto wiał wiatr"_s << u"lało."_s;
        QTest::newRow("object910, o007, object918 and a two-line o012") << Group1 << worked([](Document& d) {
            tick(d, u"object910", {0});
            d.setChecked(d.indexOf(u"o007"), true);
            d.setText(u"object918", u"awaria dźwigu"_s);
            d.setText(u"o012", u"wiał wiatr\nlało"_s);
        }) << whole(completed1(l));
    }
    {
        QStringList l = WorkedLines;
        // Clearing object906 does not cut this sentence: it reads as with the second item, without
        // the firm. The other cleared groups leave the fixed beginning of their sentence and
        // nothing of the choice.
        l[0] = u"Zdarzenie miało miejsce o godz. 10:30 w dniu 12.03.2020 na budowie zlokalizowanej w Krakowie."_s;
        l[1] = u"W załączeniu "_s;
        l.insert(4, u"Do rusztowania były przymocowane: zsyp i były użytkowane "_s);
        l[7] = u"Na rusztowaniu "_s;
        l[8] = u"W bezpośrednim sąsiedztwie miejsca zdarzenia "_s;
        QTest::newRow("group 1: radio groups without a selection") << Group1 << worked([](Document& d) {
            tick(d, u"o003", {1});
            for (QStringView name : {u"object906", u"object908", u"o005", u"o009", u"o011"})
                pick(d, name, -1);
        }) << whole(completed1(l));
    }

    // Group 2.
    const QStringList injuredStart = {
        u"Poszkodowany  pracował w firmie  od  na podstawie  jako . Na wymienionym stanowisku pracował od , "
        u"natomiast w zespole poszkodowany pracował od ."_s,
        u"Wiek poszkodowanego w chwili wypadku - ."_s,
        u"W dniu wypadku była to 3 godzina pracy."_s,
        u"Do wypadku doszło w godzinach nominalnych w dzień."_s,
        u"Poszkodowany w dniu wypadku posiadał aktualne badania lekarskie dopuszczające do pracy. "_s,
        u"Poszkodowany w dniu wypadku posiadał aktualne przeszkolenie do wykonywania pracy, przy której nastąpił "
        u"wypadek. "_s,
        u"Poszkodowany został zapoznany z instrukcją bezpiecznego wykonania robót. "_s,
        u"Poszkodowany został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. "_s,
        u"Poszkodowany został wyposażony w odzież ochronną i roboczą. "_s,
        u"Poszkodowany został wyposażony w wymagane środki ochrony indywidualnej. "_s,
        u"Poszkodowany stosował odzież ochronną i roboczą. "_s,
        u"Poszkodowany stosował środki ochrony indywidualnej. "_s,
        u"Poszkodowany nie przebywał na urlopie ani zwolnieniu. "_s,
    };
    // An empty leading field drops its sentence even when the dependents are filled: o018 goes
    // with o077, and object926 and o022 go with object925. The text in o032 stays out because only
    // item 0 of o031 is ticked.
    QTest::newRow("o077, o021 and object925 empty; o032 without inne") << Group2 << Setup([](Document& d) {
        d.setText(u"o017", u"3"_s);
        d.setText(u"o018", u"8"_s);
        d.setText(u"object926", u"2"_s);
        d.setText(u"o022", u"awarii"_s);
        tick(d, u"o031", {0});
        d.setText(u"o032", u"kulał"_s);
    }) << whole(EmptyHints1, lines(injuredStart) + Crlf + u"W dniu wypadku zachowywał się nietypowo."_s);
    {
        QStringList l = injuredStart;
        // Only the wording of o019 is missing; "w dzień" comes from another choice and stays. The
        // blank on either side closes up to one.
        l[3] = u"Do wypadku doszło w godzinach w dzień."_s;
        l[4] = u"Poszkodowany w dniu wypadku "_s;
        l[12] = u"Poszkodowany "_s;
        // The break before the o031 sentence is written even when no item is ticked, so the group
        // ends in CR LF here.
        QTest::newRow("group 2: no o031 item, radio groups without a selection") << Group2 << Setup([](Document& d) {
            d.setText(u"o017", u"3"_s);
            for (QStringView name : {u"o019", u"o023", u"object927"})
                pick(d, name, -1);
        }) << whole(EmptyHints1, lines(l) + Crlf);
    }

    // Group 3.
    QTest::newRow("o039 empty, the 17-line table, o045 without its item") << Group3 << Setup([](Document& d) {
        // The first and last of the 17 questions are ticked, which would expose an answer shifted
        // by one line or a table cut short.
        tick(d, u"o042", {0, 16});
        d.setText(u"o045", u"rura"_s);
    }) << whole(EmptyHints1, {}, lines(Scaffold3Start + yesNoTable({0, 16}) + Scaffold3End) + Crlf);
    {
        QStringList start = Scaffold3Start;
        // The wording of o034 carries its own full stop and blank. Without it the fixed beginning
        // runs straight into the next sentence.
        start[0] = u"Do zdarzenia doszło Rusztowanie zostało zmontowane przez osoby do tego uprawnione. Rusztowanie "
                   u"zostało dopuszczone do użytkowania. "_s;
        QStringList end = Scaffold3End;
        end[1] = u"W konstrukcji rusztowania "_s;
        end[2] = u"Na rusztowaniu "_s;
        QTest::newRow("group 3: radio groups without a selection, o053 after an empty line")
            << Group3 << Setup([](Document& d) {
                   // Four cleared groups change only three lines, start[0], end[1] and end[2],
                   // because one of those lines is built from two choices.
                   for (QStringView name : {u"o034", u"o044", u"o046", u"o047"})
                       pick(d, name, -1);
                   d.setText(u"o045", u"rura"_s);
                   // The first CR LF after the list closes the last line and the second makes the
                   // empty one before "Ponadto". Without o053 the group stops after the first, as
                   // in the row above.
                   d.setText(u"o053", u"brak"_s);
               })
            << whole(EmptyHints1, {}, lines(start + yesNoTable({}) + end) + Crlf + Crlf + u"Ponadto brak."_s);
    }

    // Group 4.
    QTest::newRow("object931 and o075 empty, dependents without their items")
        << Group4 << Setup([](Document& d) {
               // object932 and object935 depend on object931 and o075, which are empty, so their
               // sentences are dropped. object933 needs no partner: its sentence appears alone on
               // the line it would otherwise share.
               d.setText(u"object932", u"zmiany"_s);
               d.setText(u"object935", u"upadek"_s);
               d.setText(u"o057", u"Jan"_s);
               d.setText(u"o071", u"kierownika"_s);
               d.setText(u"object933", u"spadł"_s);
           })
        << whole(EmptyHints1, {}, {},
                 lines({
                     u"W dniu wypadku poszkodowany  rozpoczął pracę o godz. ."_s,
                     u"Poszkodowany pracował sam. Prace polegały na ."_s,
                     u"Prace były wykonywane Sposób wykonywania prac został określony w IBWR. "_s,
                     u"Nadzór nad pracownikami sprawował "_s,
                     u"W chwili zdarzenia na rusztowaniu przebywało  osób."_s,
                     u"W związku z wykonywanymi czynnościami poszkodowany spadł. "_s,
                 }));
    QTest::newRow("group 4: radio groups without a selection")
        << Group4 << Setup([](Document& d) {
               // Without a choice in o056 the fixed text breaks off after "pracował " and the next
               // sentence follows after one more blank, hence the two blanks. The names in o057
               // and o071 stay unread, as with the start choices.
               pick(d, u"o056", -1);
               pick(d, u"o060", -1);
               d.setText(u"o057", u"Jan"_s);
               d.setText(u"o071", u"kierownika"_s);
           })
        << whole(EmptyHints1, {}, {},
                 lines({
                     u"W dniu wypadku poszkodowany  rozpoczął pracę o godz. ."_s,
                     u"Poszkodowany pracował  Prace polegały na ."_s,
                     u"Prace były wykonywane Sposób wykonywania prac został określony "_s,
                     u"Nadzór nad pracownikami sprawował "_s,
                     u"W chwili zdarzenia na rusztowaniu przebywało  osób."_s,
                 }) + Crlf);
}

void TestCircumstancesComposer::compose()
{
    QFETCH(GroupPages, pages);
    QFETCH(Setup, setup);
    QFETCH(QString, text);

    // A new Document per row, so no value set for one row can reach the next.
    Document document;
    setup(document);
    QCOMPARE(aids::composeCircumstances(document, pages), text);
}

// Every field holds a marker of its own (texts "{name}", radio groups a chosen item, check groups
// some items), all four groups on their completion pages: the whole text puts each where its step
// says, and every completion field of the catalog is there exactly once.
void TestCircumstancesComposer::everyFieldWhereItsStepPutsIt()
{
    Document d;
    // Going through the catalog gives a text field added later its marker at once, so the check at
    // the end covers it without an edit here.
    for (int index : d.catalog().fieldsOf(Tab::Circumstances)) {
        const FieldInfo& f = d.info(index);
        if (holdsText(f.kind()))
            d.setText(index, marker(f.name));
        else if (f.kind() == FieldKind::RadioGroup)
            d.setSelectedIndex(index, d.itemCount(index) - 1); // the last item, not the start one
    }
    // object905 gets a date in place of a marker, so its position is proved by the first expected
    // line of group 1.
    d.setText(u"object905", u"24.06.2021"_s);
    // The marker stays in the first line for the count below, and the second line shows the memo
    // being split inside its sentence.
    d.setText(u"o012", u"{o012}\ndruga linia"_s);
    pick(d, u"object906", 0); // the only item that reads o076
    // The loop left o011 on its last item, which gives the singular "osoba"; item 1 gives the
    // "osób" expected here.
    pick(d, u"o011", 1);
    tick(d, u"object909", {1, 3, 10});
    tick(d, u"object910", {0, 4});
    // Item 3 is needed in o001 and o003, as item 4 is in o031: these are the items that bring in
    // o002, o004 and o032. Without them those markers would be missing and the count at the end
    // would fail.
    tick(d, u"o001", {0, 3});
    tick(d, u"o003", {2, 3});
    d.setChecked(d.indexOf(u"o007"), true);
    tick(d, u"o031", {1, 4});
    tick(d, u"o042", {0, 2, 16});

    const QStringList group1 = {
        u"Zdarzenie miało miejsce o godz. {object904} w dniu 24.06.2021 na terenie firmy {o076} zlokalizowanej "
        u"{object907}."_s,
        u"W załączeniu zdjęcia pokazujące otoczenie miejsca wypadku. "_s,
        u"W dniu było zimno, padał śnieg, panowały ujemne temperatury."_s,
        u"W chwili wypadku wokół rusztowania występował kurz, występowały drgania."_s,
        u"W sąsiedztwie rusztowania pracowały następujące urządzenia: maszyny budowlane, {o002}."_s,
        u"Do rusztowania były przymocowane: wciągarka, {o004} i były użytkowane w trakcie zdarzenia. "_s,
        u"Do wykonywania prac {object919} zastosowano rusztowanie typu {o006}."_s,
        u"Prowadzono prace na sąsiadujących pomostach roboczych (jeden nad drugim)."_s,
        u"Rusztowanie było odsunięte od ściany budynku na odległość {o008}"_s,
        u"Na rusztowaniu nie użytkowano drobnego sprzętu mechanicznego (wiertarka, wkrętarka). "_s,
        u"W bezpośrednim sąsiedztwie miejsca zdarzenia pracowało {o010} osób."_s,
        u"W dniu wypadku zaszły następujące nietypowe zdarzenia, które mogły negatywnie wpłynąć na poszkodowanego: "
        u"{object918}"_s,
        u"Ponadto {o012}"_s,
        u"druga linia."_s,
    };
    const QStringList group2 = {
        u"Poszkodowany {object921} pracował w firmie {object922} od {o013} na podstawie {object923} jako "
        u"{object924}. Na wymienionym stanowisku pracował od {o014}, natomiast w zespole poszkodowany pracował od "
        u"{o015}."_s,
        u"Wiek poszkodowanego w chwili wypadku - {o016}."_s,
        u"W dniu wypadku była to {o017} godzina pracy."_s,
        u"Przed zaistnieniem zdarzenia przez {o018} godzin nieprzerwanie wykonywał następujące czynności: {o077}."_s,
        u"Do wypadku doszło w godzinach nadliczbowych w nocy."_s,
        u"Spośród wymienionych czynności następujące były powtarzalne: {o021}."_s,
        u"W dniu zdarzenia poszkodowany miał przerwę w rytmie pracy o długości {object925}, {object926} godzin przed "
        u"wypadkiem z powodu {o022}."_s,
        u"Poszkodowany w dniu wypadku nie posiadał aktualnych badań lekarskich dopuszczających do pracy. "_s,
        u"Poszkodowany w dniu wypadku nie posiadał aktualnego przeszkolenia do wykonywania pracy, przy której "
        u"nastąpił wypadek. "_s,
        u"Poszkodowany nie został zapoznany z instrukcją bezpiecznego wykonania robót. "_s,
        u"Poszkodowany nie został zapoznany z oceną ryzyka zawodowego dla stanowiska pracy. "_s,
        u"Poszkodowany nie został wyposażony w odzież ochronną i roboczą. "_s,
        u"Poszkodowany nie został wyposażony w wymagane środki ochrony indywidualnej. "_s,
        u"Poszkodowany nie stosował odzieży ochronnej i roboczej. "_s,
        u"Poszkodowany nie stosował środków ochrony indywidualnej. "_s,
        u"Poszkodowany przebywał na zwolnieniu chorobowym dłuższym niż 7 dni. "_s,
        u"W dniu wypadku wspominał o złym samopoczuciu, {o032}."_s,
        u"Ponadto {o033}."_s,
    };
    // The empty entry before the last becomes the empty line in front of the o053 sentence once
    // the list is joined. No blank follows {o039}, since the composer sets the next sentence
    // directly against it.
    const QStringList group3 =
        QStringList{
            u"Do zdarzenia doszło w otoczeniu rusztowania. Rusztowanie nie zostało zmontowane przez osoby do tego "
            u"uprawnione. Rusztowanie nie zostało dopuszczone do użytkowania. "_s,
            u"Ogólny stan zużycia rusztowania można ocenić na {o037} w skali od 1 do 5 (1 - bardzo duże zużycie, 5- "
            u"nowe rusztowanie). Rusztowanie nie zostało zmontowane na podstawie {o039}Rusztowanie nie zostało "
            u"zmontowane zgodnie z wymienioną dokumentacją. Na rusztowaniu nie wywieszono tablicy z informacją o "
            u"wykonawcy montażu i dopuszczalnym obciążeniu pomostów i konstrukcji rusztowania. "_s,
            u"Pozostałe informacje o rusztowaniu zawiera poniższe zestawienie:"_s,
        } +
        yesNoTable({0, 2, 16}) +
        QStringList{
            u"W trakcie poruszania się po rusztowaniu nie odczuwa się ruchu rusztowania. "_s,
            u"W konstrukcji rusztowania zauważono elementy konstrukcji lub wyposażenia rusztowania utrudniające pracę "
            u"lub przemieszczanie się pracowników: {o045}."_s,
            u"Na rusztowaniu nie znajdowały się narzędzia utrudniające pracę lub przemieszczanie się pracowników. "_s,
            u"Usytuowanie rusztowania nie stwarzało utrudnienia w pracy lub przemieszczanie się pracowników w "
            u"otoczeniu rusztowania. "_s,
            u"Strefa niebezpieczna wokół rusztowania nie została prawidłowo wydzielona i zabezpieczona. "_s,
            u"Rusztowanie nie było wyposażone w plandekę zabezpieczającą przed spadającymi przedmiotami. "_s,
            u"Rusztowanie nie było wyposażone w siatki ochronne zabezpieczające pracowników przed upadkiem z "
            u"wysokości. "_s,
            u""_s,
            u"Ponadto {o053}."_s,
        };
    // Two fields are followed by neither blank nor full stop: {o059} touches the next sentence and
    // {o072} ends its line. Both sentences about object931 and object933 share one line.
    const QStringList group4 = {
        u"W dniu wypadku poszkodowany {o054} rozpoczął pracę o godz. {o055}."_s,
        u"Poszkodowany pracował w zespole, w którego skład wchodzili: {o057}. Prace polegały na {o058}."_s,
        u"Prace były wykonywane {o059}Sposób wykonywania prac został określony przez {o071}."_s,
        u"Nadzór nad pracownikami sprawował {o072}"_s,
        u"W chwili zdarzenia na rusztowaniu przebywało {o073} osób."_s,
        u"Poszkodowany wszedł na rusztowanie przed zdarzeniem w celu {o074}."_s,
        u"W chwili wypadku poszkodowany {object931} w ramach {object932}. W związku z wykonywanymi czynnościami "
        u"poszkodowany {object933}. Podczas wykonywanych prac {object934}."_s,
        u"W momencie, gdy {o075} nastąpiło {object935}."_s,
        u"{object936}."_s,
        u"W wyniku zdarzenia poszkodowany doznał urazu {object937}."_s,
        u"W efekcie {object938}."_s,
    };

    const QString text = aids::composeCircumstances(d, AllCompletion);
    // Only group 1 takes the leading break; the other headings already end in one. With their last
    // sentences present, the groups end without a trailing break.
    QCOMPARE(text, whole(completed1(group1), lines(group2), lines(group3), lines(group4)));

    // A field the catalog gains later and the composer leaves out shows up here.
    const QHash<QString, bool> pages = fieldPages();
    for (int index : d.catalog().fieldsOf(Tab::Circumstances)) {
        const FieldInfo& f = d.info(index);
        // A completion field must appear exactly once, a hint field not at all: object901 is
        // filled as well, but its marker has to stay out. A name that fieldPages() does not know
        // counts as a hint field.
        if (holdsText(f.kind()))
            QVERIFY2(text.count(marker(f.name)) == (pages.value(f.name) ? 1 : 0), qPrintable(f.name));
    }
}

// The page shown decides alone: the hint texts go in, checked items and marked texts of the
// completion pages stay out.
void TestCircumstancesComposer::hintPagesIgnoreCompletionFields()
{
    Document d;
    for (int index : d.catalog().fieldsOf(Tab::Circumstances)) {
        const FieldInfo& f = d.info(index);
        // One tick per check group is enough to bring out a sentence of a completion page if the
        // flags were ignored, and the exact comparison below would fail on it.
        if (holdsText(f.kind()))
            d.setText(index, marker(f.name));
        else if (f.kind() == FieldKind::CheckGroup)
            tick(d, f.name, {0});
    }
    d.setChecked(d.indexOf(u"o007"), true);

    QCOMPARE(aids::composeCircumstances(d, HintPages),
             whole(u"\r\nOtoczenie wypadku: {object901}\r\nCzas zdarzenia: {object902}"
                   u"\r\nInformacje o otoczeniu i pogodzie: {object903}"_s,
                   u"{object920}"_s, u"{object928}"_s, u"{object930}"_s));
}

// The test needs no windows, so it runs on a core application and works without a display.
QTEST_GUILESS_MAIN(TestCircumstancesComposer)
#include "tst_circumstancescomposer.moc"

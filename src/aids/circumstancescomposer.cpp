/*
 * Builds the circumstances text of the worksheet in four headed sections, each taken either from
 * the hint page or from the completion page. composeCircumstances writes the headings and picks
 * the source of each section; the section functions append their sentences to one shared
 * Composition, which reads the document and collects the text. Because text is only ever appended,
 * the order of calls is the order of the output. The sections differ in whether they begin or end
 * with a line break, so moving a sentence between them, or making one conditional, can join lines
 * or leave blank ones.
 */
#include "aids/circumstancescomposer.h"

#include "document/document.h"

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

constexpr QStringView Crlf = u"\r\n";

// The worksheet as the composer reads it, and the text it builds.
class Composition {
public:
    explicit Composition(const Document& document)
        : m_document(document)
    {}

    // The fold appends the pieces from left to right. Each view is used only inside this call, so
    // passing a temporary QString such as the result of text() is fine: it lives until the whole
    // call statement ends, and its characters are copied into m_text.
    template <typename... Pieces> void add(const Pieces&... pieces) { (m_text.append(QStringView(pieces)), ...); }

    // A memo's lines are joined by "\n" in the document; the composed text keeps CR LF throughout.
    QString text(FieldName name) const
    {
        const int index = name.index();
        QString value = m_document.text(index);
        // Only memos are converted: "a\nb" becomes "a\r\nb". Fields of other kinds are returned
        // unchanged.
        if (m_document.info(index).kind() == FieldKind::Memo)
            value.replace(u'\n', Crlf.toString());
        return value;
    }
    // Compares with the empty string without trimming, so a value made of blanks counts as filled
    // and its sentence is written.
    bool filled(FieldName name) const { return !m_document.text(name).isEmpty(); }
    QString item(FieldName name) const { return m_document.selectedItem(name); }
    bool selected(FieldName name, int item) const { return m_document.selectedIndex(name) == item; }
    bool checked(FieldName name, int item = 0) const { return m_document.isChecked(name, item); }
    bool anyChecked(FieldName name) const { return m_document.anyChecked(name); }

    // The checked captions joined by ", "; when the group's last item is "inne", the dependent
    // edit's text stands in for it.
    QString list(FieldName group, FieldName other = FieldName::none()) const
    {
        const int index = group.index();
        const QStringList& items = m_document.info(index).items;
        // With five items and a dependent edit, captioned is 4: items 0 to 3 add their captions
        // and item 4 adds the edit's text. Without a dependent edit the last item is an ordinary
        // caption. A group passed with one must therefore have at least one item, the last being
        // the one the edit belongs to.
        const qsizetype captioned = other.isNone() ? items.size() : items.size() - 1;
        QStringList parts;
        for (qsizetype i = 0; i < captioned; ++i) {
            if (m_document.isChecked(index, static_cast<int>(i)))
                parts << items[i];
        }
        if (!other.isNone() && m_document.isChecked(index, static_cast<int>(captioned)))
            parts << text(other);
        return parts.join(u", "_s);
    }

    // One line per question of the group, checked or not: the caption ends in a blank.
    void addYesNo(FieldName group)
    {
        // Since the caption ends in a blank, a checked question "Q " gives the line "Q TAK" and an
        // unchecked one "Q NIE".
        const int index = group.index();
        const QStringList& questions = m_document.info(index).items;
        for (qsizetype i = 0; i < questions.size(); ++i)
            add(questions[i], m_document.isChecked(index, static_cast<int>(i)) ? u"TAK" : u"NIE", Crlf);
    }

    QString result() const { return m_text; }

private:
    const Document& m_document;
    QString m_text;
};

// The worksheet shows the table's introduction too; the text is taken from there.
QString tableCaption()
{
    // The name is tested for null before it is compared, as a row may have none. If no row
    // matches, the caption is empty and scaffold still writes its line break.
    for (const catalog::Row& row : Catalog::instance().rows(Tab::Circumstances)) {
        if (row.name && QStringView(row.name) == u"label191")
            return QString::fromUtf16(row.label);
    }
    return {};
}

// These lines start with a line break rather than end with one, because the first heading is
// written without a break after it. The same holds for surroundings.
void surroundingsHints(Composition& c)
{
    c.add(Crlf, u"Otoczenie wypadku: ", c.text(u"object901"));
    c.add(Crlf, u"Czas zdarzenia: ", c.text(u"object902"));
    c.add(Crlf, u"Informacje o otoczeniu i pogodzie: ", c.text(u"object903"));
}

void surroundings(Composition& c)
{
    c.add(Crlf, u"Zdarzenie miało miejsce o godz. ", c.text(u"object904"), u" w dniu ", c.text(u"object905"));
    if (c.selected(u"object906", 0))
        c.add(u" na terenie firmy ", c.text(u"o076"));
    else
        c.add(u" na budowie"); // the second item or none: any other selection
    c.add(u" zlokalizowanej ", c.text(u"object907"), u".");
    c.add(Crlf, u"W załączeniu ", c.item(u"object908"));
    if (c.anyChecked(u"object909"))
        c.add(Crlf, u"W dniu ", c.list(u"object909"), u".");
    if (c.anyChecked(u"object910"))
        c.add(Crlf, u"W chwili wypadku wokół rusztowania ", c.list(u"object910"), u".");
    if (c.anyChecked(u"o001"))
        c.add(Crlf, u"W sąsiedztwie rusztowania pracowały następujące urządzenia: ", c.list(u"o001", u"o002"), u".");
    // No full stop is added after the caption chosen in o005, so any ending of this sentence has
    // to come from the item itself. The same goes for o009 below.
    if (c.anyChecked(u"o003"))
        c.add(Crlf, u"Do rusztowania były przymocowane: ", c.list(u"o003", u"o004"), u" i były użytkowane ",
              c.item(u"o005"));
    c.add(Crlf, u"Do wykonywania prac ", c.text(u"object919"), u" zastosowano rusztowanie typu ", c.text(u"o006"),
          u".");
    if (c.checked(u"o007"))
        c.add(Crlf, u"Prowadzono prace na sąsiadujących pomostach roboczych (jeden nad drugim).");
    c.add(Crlf, u"Rusztowanie było odsunięte od ściany budynku na odległość ", c.text(u"o008"));
    c.add(Crlf, u"Na rusztowaniu ", c.item(u"o009"));
    // The user picks the noun form in o011; the verb agrees with it, whatever number o010 holds.
    c.add(Crlf, u"W bezpośrednim sąsiedztwie miejsca zdarzenia ");
    // Item 0 with "3" in o010 gives "pracowały 3 osoby.", item 1 with "5" gives "pracowało 5
    // osób.". Without a selection the line stops after the introductory phrase.
    if (c.selected(u"o011", 0))
        c.add(u"pracowały ", c.text(u"o010"), u" osoby.");
    else if (c.selected(u"o011", 1))
        c.add(u"pracowało ", c.text(u"o010"), u" osób.");
    else if (c.selected(u"o011", 2))
        c.add(u"pracowała ", c.text(u"o010"), u" osoba.");
    if (c.filled(u"object918"))
        c.add(Crlf,
              u"W dniu wypadku zaszły następujące nietypowe zdarzenia, które mogły negatywnie wpłynąć na "
              u"poszkodowanego: ",
              c.text(u"object918"));
    if (c.filled(u"o012"))
        c.add(Crlf, u"Ponadto ", c.text(u"o012"), u".");
}

void injured(Composition& c)
{
    c.add(u"Poszkodowany ", c.text(u"object921"), u" pracował w firmie ", c.text(u"object922"), u" od ",
          c.text(u"o013"), u" na podstawie ", c.text(u"object923"), u" jako ", c.text(u"object924"), u". ",
          u"Na wymienionym stanowisku pracował od ", c.text(u"o014"),
          u", natomiast w zespole poszkodowany pracował od ", c.text(u"o015"), u".", Crlf);
    c.add(u"Wiek poszkodowanego w chwili wypadku - ", c.text(u"o016"), u".", Crlf);
    c.add(u"W dniu wypadku była to ", c.text(u"o017"), u" godzina pracy.", Crlf);
    // o077 decides for the whole sentence: the hours in o018 are left out when no activities are
    // given.
    if (c.filled(u"o077"))
        c.add(u"Przed zaistnieniem zdarzenia przez ", c.text(u"o018"),
              u" godzin nieprzerwanie wykonywał następujące czynności: ", c.text(u"o077"), u".", Crlf);
    c.add(u"Do wypadku doszło w godzinach ", c.item(u"o019"), c.item(u"o020"), u".", Crlf);
    if (c.filled(u"o021"))
        c.add(u"Spośród wymienionych czynności następujące były powtarzalne: ", c.text(u"o021"), u".", Crlf);
    // Only object925 is tested; object926 and o022 are read as parts of its sentence and are
    // dropped with it.
    if (c.filled(u"object925"))
        c.add(u"W dniu zdarzenia poszkodowany miał przerwę w rytmie pracy o długości ", c.text(u"object925"), u", ",
              c.text(u"object926"), u" godzin przed wypadkiem z powodu ", c.text(u"o022"), u".", Crlf);
    c.add(u"Poszkodowany w dniu wypadku ", c.item(u"o023"), Crlf);
    c.add(u"Poszkodowany w dniu wypadku ", c.item(u"o024"), Crlf);
    // The order here is the order of the lines. Each name gives a line even when nothing is
    // selected in its group.
    static constexpr FieldName sentences[] = {u"o025", u"o026", u"o027", u"o028", u"o029", u"o030", u"object927"};
    for (FieldName name : sentences)
        c.add(u"Poszkodowany ", c.item(name), Crlf);
    // From here on the sentences leave their line open, and the next one starts with the break.
    // The caller's two breaks before the next heading then end the line and add a blank one.
    if (c.anyChecked(u"o031"))
        c.add(u"W dniu wypadku ", c.list(u"o031", u"o032"), u".");
    if (c.filled(u"o033"))
        c.add(Crlf, u"Ponadto ", c.text(u"o033"), u".");
}

void scaffold(Composition& c)
{
    // The next word follows each chosen caption directly, so the blank or full stop between them
    // must be part of the caption. Changing a caption's ending in the catalog changes this line.
    c.add(u"Do zdarzenia doszło ", c.item(u"o034"), u"Rusztowanie ", c.item(u"o035"), u"Rusztowanie ", c.item(u"o036"),
          Crlf);
    c.add(u"Ogólny stan zużycia rusztowania można ocenić na ", c.text(u"o037"),
          u" w skali od 1 do 5 (1 - bardzo duże zużycie, 5- nowe rusztowanie). ", u"Rusztowanie ", c.item(u"o038"),
          u"zmontowane na podstawie ", c.text(u"o039"), u"Rusztowanie ", c.item(u"o040"),
          u"zmontowane zgodnie z wymienioną dokumentacją. ", u"Na rusztowaniu ", c.item(u"o041"), Crlf);
    c.add(tableCaption(), Crlf);
    c.addYesNo(u"o042");
    c.add(u"W trakcie poruszania się po rusztowaniu ", c.item(u"o043"), Crlf);
    c.add(u"W konstrukcji rusztowania ", c.item(u"o044"));
    // o045 completes the second item of o044 and is read only with that one selected. The line is
    // closed below in either case, which is why no break is added here.
    if (c.selected(u"o044", 1))
        c.add(c.text(u"o045"), u".");
    c.add(Crlf, u"Na rusztowaniu ", c.item(u"o046"), c.item(u"o047"), Crlf);
    c.add(u"Usytuowanie rusztowania ", c.item(u"o048"), Crlf);
    c.add(u"Strefa niebezpieczna wokół rusztowania ", c.item(u"o049"), Crlf);
    c.add(u"Rusztowanie ", c.item(u"o050"), c.item(u"o051"), Crlf);
    c.add(u"Rusztowanie ", c.item(u"o052"), Crlf);
    if (c.filled(u"o053"))
        c.add(Crlf, u"Ponadto ", c.text(u"o053"), u".");
}

void situation(Composition& c)
{
    c.add(u"W dniu wypadku poszkodowany ", c.text(u"o054"), u" rozpoczął pracę o godz. ", c.text(u"o055"), u".", Crlf);
    c.add(u"Poszkodowany pracował ", c.item(u"o056"));
    // The same pattern as o044 with o045: the edit's text, with its full stop, follows only the
    // second item.
    if (c.selected(u"o056", 1))
        c.add(c.text(u"o057"), u".");
    c.add(u" Prace polegały na ", c.text(u"o058"), u".", Crlf);
    c.add(u"Prace były wykonywane ", c.text(u"o059"), u"Sposób wykonywania prac został określony ", c.item(u"o060"));
    if (c.selected(u"o060", 1))
        c.add(c.text(u"o071"), u".");
    c.add(Crlf, u"Nadzór nad pracownikami sprawował ", c.text(u"o072"), Crlf);
    c.add(u"W chwili zdarzenia na rusztowaniu przebywało ", c.text(u"o073"), u" osób.", Crlf);
    if (c.filled(u"o074"))
        c.add(u"Poszkodowany wszedł na rusztowanie przed zdarzeniem w celu ", c.text(u"o074"), u".", Crlf);
    // The next three sentences run on in one line.
    if (c.filled(u"object931"))
        c.add(u"W chwili wypadku poszkodowany ", c.text(u"object931"), u" w ramach ", c.text(u"object932"), u". ");
    if (c.filled(u"object933"))
        c.add(u"W związku z wykonywanymi czynnościami poszkodowany ", c.text(u"object933"), u". ");
    if (c.filled(u"object934"))
        c.add(u"Podczas wykonywanych prac ", c.text(u"object934"), u".", Crlf);
    // o075 alone decides whether this sentence is written; object935 is inserted as its second
    // half.
    if (c.filled(u"o075"))
        c.add(u"W momencie, gdy ", c.text(u"o075"), u" nastąpiło ", c.text(u"object935"), u".", Crlf);
    if (c.filled(u"object936"))
        c.add(c.text(u"object936"), u".", Crlf);
    if (c.filled(u"object937"))
        c.add(u"W wyniku zdarzenia poszkodowany doznał urazu ", c.text(u"object937"), u".", Crlf);
    // The last sentence of the whole text, so no line break follows it.
    if (c.filled(u"object938"))
        c.add(u"W efekcie ", c.text(u"object938"), u".");
}

} // namespace

QString composeCircumstances(const Document& document, const GroupPages& completion)
{
    // Composition keeps a reference to the document, so it must not outlive this call; only the
    // finished string leaves it.
    Composition c(document);
    c.add(u"OTOCZENIE WYPADKU");
    if (completion[0])
        surroundings(c);
    else
        surroundingsHints(c);

    // The first break ends the line the previous section left open, the second makes the blank
    // line before the heading. The third puts the section's text under the heading, so injured,
    // scaffold and situation start without a break.
    c.add(Crlf, Crlf, u"POSZKODOWANY", Crlf);
    if (completion[1])
        injured(c);
    else
        c.add(c.text(u"object920"));

    c.add(Crlf, Crlf, u"OCENA RUSZTOWANIA W CHWILI WYPADKU", Crlf);
    if (completion[2])
        scaffold(c);
    else
        c.add(c.text(u"object928"));

    c.add(Crlf, Crlf, u"OPIS SYTUACJI WYPADKOWEJ", Crlf);
    if (completion[3])
        situation(c);
    else
        c.add(c.text(u"object930"));
    return c.result();
}

} // namespace terevin::aids

/*
 * Checks the text and the warnings that aids::composeCauses() makes from the causes ticked in a
 * Document. Rows written by hand cover the joining, the order and the punctuation; generated rows
 * tick one item at a time, with the expected text built from the document's own item lists. Qt
 * Test runs each _data slot before the slot of the same name, which then runs once per row on a
 * new Document, so no row sees what another has ticked.
 */
#include "aids/causescomposer.h"
#include "document/document.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace terevin;

using Setup = std::function<void(Document&)>;
// Lets a Setup be a column of test data, which Qt Test handles through the metatype system. The
// macro belongs outside any namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// The warnings are compared as whole lists, so both their wording and their order, T, O, L,
// matter.
const QString WarningT = u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna techniczna (T)."_s;
const QString WarningO = u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna organizacyjna (O)."_s;
const QString WarningL = u"UWAGA! Powinna zostać wybrana przynajmniej jedna przyczyna ludzka (L)."_s;

// The whole text around the direct cause and the group texts of the three categories.
QString composed(const QString& cause, const QString& t, const QString& o, const QString& l)
{
    // The full stop after the cause is added here, while t, o and l bring their own full stop and
    // line break. An empty t or o therefore leaves a blank line under its caption, and an empty l
    // ends the text right after the L caption.
    return u"Stwierdzono, że bezpośrednią przyczyną wypadku jest "_s + cause + u".\r\n\r\n"_s +
           u"Stwierdzono następujące przyczyny pośrednie wypadku:\r\n"_s + u"Przyczyny techniczne (T):\r\n"_s + t +
           u"\r\nPrzyczyny organizacyjne (O):\r\n"_s + o + u"\r\nPrzyczyny ludzkie (L):\r\n"_s + l;
}

// Makes the step that fills a row's document: the direct cause in o079, the single box o091, then
// the listed items, numbered from 0, of each named group. Items are ticked in the order given,
// which lets a row tick them out of catalog order.
Setup check(const QList<std::pair<QString, QList<int>>>& groups, const QString& cause = {}, bool none = false)
{
    // Captured by value: the step runs later, in compose(), when the arguments of check() are
    // gone.
    return [=](Document& d) {
        d.setText(u"o079", cause);
        d.setChecked(d.indexOf(u"o091"), none);
        for (const auto& [name, items] : groups) {
            for (int item : items)
                d.setChecked(d.indexOf(name), item, true);
        }
    };
}

// The category is also the index into pieces and into the list of warnings in
// everyItemAlone_data(), so its numbers must keep the order T, O, L.
struct Group {
    QString name;
    int category; // 0 T, 1 O, 2 L
    QString heading;
};

// The headings end in a space because the item's text is put straight after them. Those of o089
// and o090 have no hyphen: the item completes their sentence.
const QList<Group>& groups()
{
    // clang-format off
    static const QList<Group> list = {
        {u"o080"_s, 0, u"Wady konstrukcyjne czynnika materialnego będące źródłem zagrożenia - "_s},
        {u"o081"_s, 0, u"Niewłaściwe wykonanie czynnika materialnego - "_s},
        {u"o082"_s, 0, u"Wady materiałowe czynnika materialnego - "_s},
        {u"o083"_s, 0, u"Niewłaściwa eksploatacja czynnika materialnego - "_s},
        {u"o084"_s, 1, u"Niewłaściwa ogólna organizacja pracy - "_s},
        {u"o085"_s, 1, u"Niewłaściwa organizacja stanowiska pracy - "_s},
        {u"o086"_s, 2, u"Brak lub niewłaściwe posługiwanie się czynnikiem materialnym przez pracownika - "_s},
        {u"o087"_s, 2, u"Nieużywanie sprzętu ochronnego przez pracownika - "_s},
        {u"o088"_s, 2, u"Niewłaściwe samowolne zachowanie się pracownika - "_s},
        {u"o089"_s, 2, u"Stan psychofizyczny pracownika, nie zapewniający bezpiecznego wykonywania pracy, spowodowany "_s},
        {u"o090"_s, 2, u"Nieprawidłowe zachowanie się pracownika spowodowane "_s},
    };
    // clang-format on
    return list;
}

} // namespace

class TestCausesComposer : public QObject {
    Q_OBJECT

private slots:
    void compose_data();
    void compose();
    void everyItemAlone_data();
    void everyItemAlone();
};

void TestCausesComposer::compose_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("warnings");

    // The box o091 outweighs everything else: a cause and an item of each category are set too,
    // yet one sentence is expected and no warning.
    QTest::newRow("Brak przyczyn ignores the cause and the groups")
        << check({{u"o080"_s, {0}}, {u"o084"_s, {1}}, {u"o089"_s, {2}}}, u"upadek"_s, true) << u"Nie stwierdzono."_s
        << QStringList();
    // Spelled out without composed(), so that this row checks the captions and line breaks
    // independently of that helper. The missing cause leaves its space before the full stop.
    const QString nothing = u"Stwierdzono, że bezpośrednią przyczyną wypadku jest .\r\n"
                            u"\r\n"
                            u"Stwierdzono następujące przyczyny pośrednie wypadku:\r\n"
                            u"Przyczyny techniczne (T):\r\n"
                            u"\r\n"
                            u"Przyczyny organizacyjne (O):\r\n"
                            u"\r\n"
                            u"Przyczyny ludzkie (L):\r\n"_s;
    QTest::newRow("nothing chosen, no direct cause")
        << check({}) << nothing << QStringList{WarningT, WarningO, WarningL};
    // The user's phrase may end the sentence with its own full stop: it is not doubled.
    for (const QString& typed : {u"Upadek z wysokości."_s, u"Upadek z wysokości.  "_s})
        QTest::addRow("a direct cause with its own full stop, \"%s\"", qPrintable(typed))
            << check({}, typed) << composed(u"Upadek z wysokości"_s, {}, {}, {})
            << QStringList{WarningT, WarningO, WarningL};
    // Only one full stop is taken off: "upadek..." becomes "upadek..", and the sentence's own stop
    // makes it three dots again.
    QTest::newRow("an ellipsis stays as typed") << check({}, u"upadek..."_s) << composed(u"upadek.."_s, {}, {}, {})
                                                << QStringList{WarningT, WarningO, WarningL};
    // One item in each category is enough to leave the warnings empty.
    QTest::newRow("a direct cause and a cause of each category")
        << check({{u"o082"_s, {0}}, {u"o085"_s, {4}}, {u"o087"_s, {1}}}, u"Upadek z wysokości"_s)
        << composed(u"Upadek z wysokości"_s,
                    u"Wady materiałowe czynnika materialnego - ukryte wady materiałowe czynnika materialnego.\r\n"_s,
                    u"Niewłaściwa organizacja stanowiska pracy - brak środków ochrony indywidualnej.\r\n"_s,
                    u"Nieużywanie sprzętu ochronnego przez pracownika - nieużywanie przez pracownika urządzeń "
                    u"zabezpieczających.\r\n"_s)
        << QStringList();
    // A category with a cause loses its warning alone: T is satisfied here, O and L still warn.
    QTest::newRow("single item, no L cause: the text ends with the L caption")
        << check({{u"o082"_s, {0}}}, u"uderzenie"_s)
        << composed(u"uderzenie"_s,
                    u"Wady materiałowe czynnika materialnego - ukryte wady materiałowe czynnika materialnego.\r\n"_s,
                    {}, {})
        << QStringList{WarningO, WarningL};
    // Checked in reverse order: the text follows the order of the groups and of their items.
    QTest::newRow("several items and groups, in catalog order")
        << check({{u"o085"_s, {5}}, {u"o084"_s, {14, 0}}, {u"o083"_s, {2, 0}}, {u"o080"_s, {2, 0}}})
        << composed(
               {},
               u"Wady konstrukcyjne czynnika materialnego będące źródłem zagrożenia - niewłaściwa struktura "
               u"przestrzenna czynnika materialnego, brak stabilności czynnika materialnego.\r\n"
               u"Niewłaściwa eksploatacja czynnika materialnego - nadmierna eksploatacja czynnika materialnego, "
               u"niewłaściwe naprawy i remonty czynnika materialnego.\r\n"_s,
               u"Niewłaściwa ogólna organizacja pracy - nieprawidłowy podział pracy lub rozplanowanie zadań, "
               u"niewyznaczenie strefy niebezpiecznej.\r\n"
               u"Niewłaściwa organizacja stanowiska pracy - niewłaściwy dobór środków ochrony indywidualnej.\r\n"_s,
               {})
        << QStringList{WarningL};
    QTest::newRow("o089 in the instrumental case, the text ends with the L cause")
        << check({{u"o089"_s, {2}}}, u"upadek"_s)
        << composed(u"upadek"_s, {}, {},
                    u"Stan psychofizyczny pracownika, nie zapewniający bezpiecznego wykonywania pracy, spowodowany "
                    u"zmęczeniem.\r\n"_s)
        << QStringList{WarningT, WarningO};
    // Both orders are reversed in the setup: o090 is ticked before o086, and its item 7 before
    // item 0. The text still puts o086 first and item 0 before item 7, with a comma between items
    // and one full stop per group.
    QTest::newRow("L groups with and without a hyphen")
        << check({{u"o090"_s, {7, 0}}, {u"o086"_s, {7}}})
        << composed({}, {}, {},
                    u"Brak lub niewłaściwe posługiwanie się czynnikiem materialnym przez pracownika - wadliwe "
                    u"zainstalowanie, zamocowanie, zawieszenie czynnika materialnego przez pracownika.\r\n"
                    u"Nieprawidłowe zachowanie się pracownika spowodowane nieznajomością zagrożenia, brakiem "
                    u"doświadczenia.\r\n"_s)
        << QStringList{WarningT, WarningO};
}

void TestCausesComposer::compose()
{
    // QFETCH finds a column by its name, so these variables must be called as the columns in
    // compose_data().
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(QStringList, warnings);

    Document document;
    setup(document);
    const aids::ComposedCauses result = aids::composeCauses(document);
    // A failed QCOMPARE leaves the function, so the warnings are compared only once the text is
    // right.
    QCOMPARE(result.text, text);
    QCOMPARE(result.warnings, warnings);
}

void TestCausesComposer::everyItemAlone_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("warnings");

    const QStringList allWarnings = {WarningT, WarningO, WarningL};
    // Never changed: it only supplies the item lists.
    const Document document;
    for (const Group& g : groups()) {
        const QStringList items = document.info(document.indexOf(g.name)).items;
        // A group without items would add no rows and so go unnoticed; this makes it a failure.
        QVERIFY(!items.isEmpty());
        for (int i = 0; i < items.size(); ++i) {
            QString pieces[3];
            // The item is taken as it stands, for o089 and o090 too, so the case endings must
            // already be in the document's list.
            pieces[g.category] = g.heading + items[i] + u".\r\n"_s;
            QStringList warnings = allWarnings;
            // For o085, of category 1, this removes WarningO and leaves T and L.
            warnings.removeAt(g.category);
            QTest::addRow("%s item %d", qPrintable(g.name), i)
                << g.name << i << composed(u"x"_s, pieces[0], pieces[1], pieces[2]) << warnings;
        }
    }
}

void TestCausesComposer::everyItemAlone()
{
    QFETCH(QString, group);
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QStringList, warnings);

    Document document;
    // Unlike check(), this does not set o091, so the expected text relies on a new Document having
    // it unticked.
    document.setText(u"o079", u"x"_s);
    document.setChecked(document.indexOf(group), item, true);
    const aids::ComposedCauses result = aids::composeCauses(document);
    QCOMPARE(result.text, text);
    QCOMPARE(result.warnings, warnings);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCausesComposer)
#include "tst_causescomposer.moc"

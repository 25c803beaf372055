// The spelling check: which words of a text the dictionary is asked about, the Polish dictionary's
// answers with the user's own words beside it, and the misspelt words of a documentation.
#include "aids/spellchecker.h"
#include "aids/spellingfields.h"
#include "document/document.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Checks spelling at three levels: cutting a text into words worth asking about, the checker's
// answers with the Polish and the user's dictionary, and the misspelt words gathered from the
// fields of a document. The tables of rows hold a text beside the exact list expected from it.
// Tests that need the dictionary go through loadPolish, and its result must be true before
// anything is asked, since loading ends later, with the changed signal. User dictionaries lie in
// the one test environment that the whole class shares, so each test that writes uses a folder of
// its own.
const QString PolishDictionaryDir = u"/usr/share/hunspell"_s;

// The plugin is named by its full path under TEREVIN_BIN_DIR, which is fixed when the test is
// compiled.
QString pluginPath()
{
    return QString::fromUtf8(TEREVIN_BIN_DIR) + u"/terevin-hunspell.so"_s;
}

// Cuts each word out by its start and length, and writes stopAfter as a dot at the end. A plain
// list of strings thus compares position, length and flag at once: "drabiny" followed by a full
// stop reads "drabiny.".
QStringList wordsOf(const QString& text, const QList<aids::TextWord>& words)
{
    QStringList out;
    for (const aids::TextWord& word : words)
        out << text.sliced(word.start, word.length) + (word.stopAfter ? u"."_s : QString());
    return out;
}

// A checker with the Polish dictionary, loaded as the window loads it: on a thread of its own.
bool loadPolish(aids::SpellChecker& checker, const QString& userDictionary)
{
    // The spy is connected before load(), so a signal sent early is recorded too.
    QSignalSpy ready(&checker, &aids::SpellChecker::changed);
    // The first folder does not exist, so the search has to pass over it and find the dictionary
    // in the second.
    checker.load({pluginPath(), {u"/nonexistent"_s, PolishDictionaryDir}, userDictionary});
    // The signal alone does not mean success: noDictionary shows that a failed load sends it too,
    // so isReady() is asked as well.
    return ready.wait(20000) && checker.isReady();
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    void wordsToCheck_data();
    void wordsToCheck();
    void polishWords_data();
    void polishWords();
    void suggestions();
    void userDictionary();
    void userDictionaryThatCannotBeRead();
    void noDictionary_data();
    void noDictionary();
    void checkedFields();
    void misspellingsOfTheDocumentation();

private:
    // Lives as long as the test object, so files made by one test are still there for the next.
    test::TestEnvironment m_env;
};

void TestSpelling::wordsToCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // "z" is missing from the expected words: single letters are not asked about, as "i", "o" and
    // "m" in the rows below.
    QTest::newRow("a sentence") << u"Pracownik spadł z drabiny."_s
                                << QStringList{u"Pracownik"_s, u"spadł"_s, u"drabiny."_s};
    QTest::newRow("Polish letters") << u"źdźbło, żółć i gęś"_s << QStringList{u"źdźbło"_s, u"żółć"_s, u"gęś"_s};
    QTest::newRow("Z-KW codes") << u"kod 01.1, 3a oraz 062 i 10.5"_s << QStringList{u"kod"_s, u"oraz"_s};
    QTest::newRow("numbers and dates") << u"12,5 m o 14:30 dnia 05.03.2024 r."_s << QStringList{u"dnia"_s};
    // A digit takes out the whole run, letters included: nothing is left of "PN-EN12811", not even
    // "PN-EN".
    QTest::newRow("identifiers") << u"object005 PN-EN12811 A4 x2"_s << QStringList{};
    QTest::newRow("abbreviations in capitals") << u"ZUS, BHP, PIP i Z-KW"_s << QStringList{};
    // A dot between letters drops "m.in." whole, while "ul." stays and keeps its stop, because the
    // stop may belong to the abbreviation.
    QTest::newRow("abbreviation with dots") << u"m.in. ul. Długa"_s << QStringList{u"ul."_s, u"Długa"_s};
    // The parts of an address or of a pair with a slash are not asked about singly, so neither
    // "firma" nor "lub" appears.
    QTest::newRow("addresses") << u"jan.kowalski@firma.pl www.zus.pl i/lub"_s << QStringList{};
    QTest::newRow("capital after a small letter") << u"iPhone McDonald"_s << QStringList{};
    // A hyphen or apostrophe between letters joins them into one word; with spaces around it, as
    // in the next row, a hyphen only separates.
    QTest::newRow("hyphen and apostrophe") << u"biało-czerwony Bielsko-Biała O'Neill"_s
                                           << QStringList{u"biało-czerwony"_s, u"Bielsko-Biała"_s, u"O'Neill"_s};
    QTest::newRow("dash between words") << u"praca - odpoczynek"_s << QStringList{u"praca"_s, u"odpoczynek"_s};
    QTest::newRow("other scripts") << u"Шевченко Σωκράτης"_s << QStringList{};
    QTest::newRow("quotes") << u"„rusztowanie”"_s << QStringList{u"rusztowanie"_s};
}

void TestSpelling::wordsToCheck()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsOf(text, aids::wordsToCheck(text)), words);
}

void TestSpelling::polishWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("misspelt");
    QTest::newRow("correct") << u"Pracownik spadł z rusztowania podczas prac."_s << QStringList{};
    QTest::newRow("misspelt") << u"Pracownk spadł z rusztowanai."_s << QStringList{u"Pracownk"_s, u"rusztowanai"_s};
    QTest::newRow("Polish letters") << u"źdźbło żółć wózka widłowego"_s << QStringList{};
    // Leaving out the Polish marks is an error, not a spelling the checker lets through.
    QTest::newRow("Polish letters left out") << u"zdzblo wozka"_s << QStringList{u"zdzblo"_s, u"wozka"_s};
    QTest::newRow("capital at the start") << u"Ćwiczenia"_s << QStringList{};
    QTest::newRow("abbreviations with a stop") << u"ul. Długa, godz. 8, tj. rano"_s << QStringList{};
    // "ZUSS" passes although it is no word: it is all in capitals, so the dictionary is never
    // asked.
    QTest::newRow("codes, numbers, capitals") << u"Kod 062, 3a, 01.1, ZUSS, PN-EN 12811"_s << QStringList{};
}

void TestSpelling::polishWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, misspelt);
    // Kept from row to row, so the dictionary is loaded once. If that load fails, isReady() stays
    // false and the next row tries again.
    static aids::SpellChecker checker;
    if (!checker.isReady())
        QVERIFY(loadPolish(checker, m_env.path(u"none/slownik.dic"_s)));
    const QList<aids::TextWord> found = checker.misspellings(text);
    QStringList words;
    // Only the word itself is taken, without the stop that wordsOf adds, so "rusztowanai." is
    // expected as "rusztowanai".
    for (const aids::TextWord& word : found)
        words << text.sliced(word.start, word.length);
    QCOMPARE(words, misspelt);
}

void TestSpelling::suggestions()
{
    aids::SpellChecker checker;
    QVERIFY(loadPolish(checker, m_env.path(u"none/slownik.dic"_s)));
    // Only presence is asked for here, as other suggestions may come before it.
    QVERIFY(checker.suggestions(u"pracownk"_s).contains(u"pracownik"_s));
    // Here the right word must come first, as it differs only in its Polish marks. value(0) gives
    // an empty string for an empty list, so having no suggestions fails the comparison instead of
    // reading past the end.
    QCOMPARE(checker.suggestions(u"wozka"_s).value(0), u"wózka"_s);
}

// The user's words count from the moment they are added, in this run and the next; the file and
// its folder are made when the first word goes in.
void TestSpelling::userDictionary()
{
    const QString path = m_env.path(u"config/Terevin/slownik.dic"_s);
    // Without this check the test could pass on a folder that was already there, and would not
    // show that adding a word makes it.
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    {
        aids::SpellChecker checker;
        QVERIFY(loadPolish(checker, path));
        // "Spawarka" is in the Polish dictionary, so the one word counted is "Kowalsky".
        QCOMPARE(checker.misspellings(u"Spawarka Kowalsky"_s).size(), 1);
        // Only a change of the number matters, not its size or direction.
        const quint32 before = checker.generation();
        QVERIFY(checker.addToDictionary(u"Kowalsky"_s).ok());
        QVERIFY(checker.generation() != before);
        QVERIFY(checker.addToDictionary(u"hydrant-zawór"_s).ok());
        QVERIFY(checker.misspellings(u"Kowalsky hydrant-zawór"_s).isEmpty());
        // Read while the checker is still alive: each word is on disk once addToDictionary
        // returns, one to a line, in the order added.
        QCOMPARE(test::fileContents(path), QByteArray("Kowalsky\nhydrant-zawór\n"));
        // "Ignoruj": for this run only, and not written down.
        checker.ignore(u"Nowakk"_s);
        QVERIFY(checker.misspellings(u"Nowakk"_s).isEmpty());
    }
    // The first checker is gone by now, so what this one knows of the user's words comes from the
    // file.
    aids::SpellChecker next;
    QVERIFY(loadPolish(next, path));
    QVERIFY(next.misspellings(u"Kowalsky hydrant-zawór"_s).isEmpty());
    QCOMPARE(next.misspellings(u"Nowakk"_s).size(), 1);
    // A word added in small letters is right at the start of a sentence too.
    QVERIFY(next.addToDictionary(u"szlifierkowy"_s).ok());
    QVERIFY(next.misspellings(u"Szlifierkowy"_s).isEmpty());
}

// A user's dictionary that is there but cannot be read is never written over: the word counts for
// the run, and the reason is told.
void TestSpelling::userDictionaryThatCannotBeRead()
{
    const QString path = m_env.path(u"unreadable/slownik.dic"_s);
    // A folder cannot be read as a file even by root, whom withdrawn permissions would not stop.
    QVERIFY(QDir().mkpath(path)); // a folder where the file should be
    aids::SpellChecker checker;
    // The Polish dictionary is ready all the same; the user's file cannot hold it back.
    QVERIFY(loadPolish(checker, path));
    const IoResult added = checker.addToDictionary(u"Kowalsky"_s);
    QVERIFY(!added.ok());
    QVERIFY(!added.reason.isEmpty());
    QVERIFY(checker.misspellings(u"Kowalsky"_s).isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

void TestSpelling::noDictionary_data()
{
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<QString>("plugin");
    QTest::newRow("no folder given") << QStringList{} << pluginPath();
    QTest::newRow("no Polish dictionary") << QStringList{m_env.root()} << pluginPath();
    // The dictionary is there this time and only the plugin is not, yet the outcome has to be the
    // same.
    QTest::newRow("no plugin") << QStringList{PolishDictionaryDir} << m_env.path(u"terevin-hunspell.so"_s);
}

void TestSpelling::noDictionary()
{
    QFETCH(QStringList, dirs);
    QFETCH(QString, plugin);
    aids::SpellChecker checker;
    QSignalSpy changed(&checker, &aids::SpellChecker::changed);
    checker.load({plugin, dirs, m_env.path(u"none/slownik.dic"_s)});
    // Still loading right after the call, because the result arrives through the event loop that
    // wait() runs.
    QCOMPARE(checker.state(), aids::SpellChecker::State::Loading);
    QVERIFY(changed.wait(20000));
    QCOMPARE(checker.state(), aids::SpellChecker::State::NoDictionary);
    QVERIFY(!checker.failure().isEmpty());
    // Without a dictionary no word counts as wrong: "Pracownk" is not reported, though polishWords
    // expects it with one loaded.
    QVERIFY(checker.misspellings(u"Pracownk spadł"_s).isEmpty());
    QVERIFY(checker.suggestions(u"pracownk"_s).isEmpty());
}

// The memos and the edits that hold sentences; never a code's description, a short edit or a date.
void TestSpelling::checkedFields()
{
    Document doc;
    // Names are collected instead of indexes, so a failed check says which field it was.
    QStringList names;
    for (int field : aids::spellCheckedFields(doc))
        names << doc.info(field).name;
    for (const QString& name : {u"object232"_s, u"object440"_s, u"object450"_s, u"object335"_s, u"object211"_s,
                                u"object621"_s, u"o058"_s, u"object936"_s, u"o077"_s})
        QVERIFY2(names.contains(name), qPrintable(name));
    for (const QString& name : {u"object101"_s, u"object127"_s, u"object130"_s, u"object005"_s, u"object527"_s,
                                u"object426"_s, u"object001"_s, u"object036"_s})
        QVERIFY2(!names.contains(name), qPrintable(name));
}

void TestSpelling::misspellingsOfTheDocumentation()
{
    aids::SpellChecker checker;
    QVERIFY(loadPolish(checker, m_env.path(u"none/slownik.dic"_s)));
    Document doc;
    // Two lines in one field, so positions run on across the line break: the second line begins at
    // 28 and its "pracownk" at 34.
    doc.setText(u"object440", u"Pracownk wszedł na drabine.\nDrugi pracownk trzymał drabine."_s);
    // A field without errors adds no entry to the result.
    doc.setText(u"object232", u"Bez błędów."_s);
    doc.setText(u"object211", u"Firma Budowlanna"_s);
    doc.setText(u"object127", u"Błendny opis"_s); // a code's wording: not the user's to spell
    const QList<aids::Misspelling> found = aids::misspellings(doc, checker);
    const int card = doc.indexOf(u"object211");
    const int protocol = doc.indexOf(u"object440");
    // Each entry holds the field, the word, where it first stands and how often it occurs.
    // "drabine" is found twice and listed once, at 19 with a count of 2, while "Pracownk" and
    // "pracownk" differ in case and stay apart. The card's field comes first although its text was
    // set later.
    QCOMPARE(found, (QList<aids::Misspelling>{{card, u"Budowlanna"_s, 6, 1},
                                              {protocol, u"Pracownk"_s, 0, 1},
                                              {protocol, u"drabine"_s, 19, 2},
                                              {protocol, u"pracownk"_s, 34, 1}}));
}

TEREVIN_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"

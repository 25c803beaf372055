// What the register takes from each document: its eight columns and the protocol's number, which
// documents belong to it, the reasons of those beside it, and its order.
#include "registertesting.h"

#include "register/registercolumns.h"
#include "register/registerloader.h"
#include "register/registerreading.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;
using namespace terevin::test;

namespace {

// A protocol with the register's columns filled, to which each case adds or changes values.
FieldValues protocol(const FieldValues& changes = {})
{
    FieldValues values = {{u"object400"_s, u"3"_s},
                          {u"object401"_s, u"2026"_s},
                          {u"object428"_s, u"Anna Nowak"_s},
                          {u"object426"_s, u"05.03.2026"_s},
                          {u"object427"_s, u"8:15"_s},
                          {u"object901"_s, u"Łódź, hala produkcyjna nr 2"_s},
                          {u"object480"_s, u"0,3"_s},
                          {u"object460"_s, u"złamanie kości przedramienia\nstłuczenie"_s},
                          {u"object511"_s, u"12.03.2026"_s},
                          {u"object470"_s, u"JEST"_s},
                          {u"object471"_s, u"wypadkiem przy pracy"_s},
                          {u"object029"_s, u"21"_s},
                          {u"object490"_s, u"szkolenie stanowiskowe"_s}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values[it.key()] = it.value();
    return values;
}

RegisterContents readFolder(const QString& folder)
{
    return RegisterReading::read({folder, std::nullopt});
}

} // namespace

class TestRegisterMapping : public QObject {
    Q_OBJECT
private slots:
    void fullProtocol();
    void columns_data();
    void columns();
    void documentsBesideTheRegister_data();
    void documentsBesideTheRegister();
    void orderAndSharedNumbers();
    void subfoldersAndOnlyDocuments();
    void readingCanBeCancelled();
    void progressText_data();
    void progressText();
};

// The fixture with every field filled: each column as the law's register wants it.
void TestRegisterMapping::fullProtocol()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(testData(u"sample-full.qbt"_s), folder.filePath(u"pelny.qbt"_s)));
    const RegisterContents contents = readFolder(folder.path());
    QCOMPARE(contents.entries.size(), size_t(1));
    QCOMPARE(
        columnTexts(contents.entries.front()),
        QStringList({u"7/2024"_s, u"Jan Łęczycki"_s,
                     u"object901 pierwsza linia – zażółć object901 druga linia gęślą jaźń, 11.12.2024 godz. 7:30"_s,
                     u"indywidualny, śmiertelny, powodujący czasową niezdolność do pracy\n"
                     u"object460 pierwsza linia – zażółć\nobject460 druga linia gęślą jaźń"_s,
                     u"13.02.2024"_s, u"nie jest traktowany na równi z wypadkiem przy pracy"_s, QString(), u"60"_s,
                     u"<script>alert(1)</script>\nWnioski: szkolenie & kontrola \"rusztowań\" <b>nie</b>"_s}));
    QCOMPARE(contents.entries.front().values.employer, u"Huta „Łabędy” S.A."_s);
}

void TestRegisterMapping::columns_data()
{
    QTest::addColumn<FieldValues>("values");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    const int number = RegisterColumns::Number;
    const int place = RegisterColumns::PlaceAndDate;
    const int consequences = RegisterColumns::Consequences;
    const int qualification = RegisterColumns::Qualification;
    const int days = RegisterColumns::IncapacityDays;
    QTest::newRow("number and year") << protocol() << number << u"3/2026"_s;
    QTest::newRow("number without a year") << protocol({{u"object401"_s, QString()}}) << number << u"3"_s;
    QTest::newRow("consequences: kinds and injuries")
        << protocol() << consequences << u"indywidualny, ciężki\nzłamanie kości przedramienia\nstłuczenie"_s;
    QTest::newRow("consequences: injuries only")
        << protocol({{u"object480"_s, QString()}}) << consequences << u"złamanie kości przedramienia\nstłuczenie"_s;
    QTest::newRow("jest") << protocol() << qualification << u"jest wypadkiem przy pracy"_s;
    QTest::newRow("nie jest") << protocol({{u"object470"_s, u"NIE JEST"_s}}) << qualification
                              << u"nie jest wypadkiem przy pracy"_s;
    QTest::newRow("traktowany na równi") << protocol(
                                                {{u"object471"_s, u"traktowany na równi z wypadkiem przy pracy"_s}})
                                         << qualification << u"jest traktowany na równi z wypadkiem przy pracy"_s;
    QTest::newRow("typed qualification") << protocol(
                                                {{u"object470"_s, u"jeszcze nie ustalono"_s}, {u"object471"_s, {}}})
                                         << qualification << u"jeszcze nie ustalono"_s;
    QTest::newRow("days of the Z-KW's part II") << protocol({{u"object012"_s, u"7"_s}}) << days << u"21"_s;
    QTest::newRow("days of its part I when part II has none")
        << protocol({{u"object029"_s, QString()}, {u"object012"_s, u"7"_s}}) << days << u"7"_s;

    // The place: the worksheet's location, its completion page, then the Z-KW's wordings.
    QTest::newRow("place described") << protocol() << place << u"Łódź, hala produkcyjna nr 2, 05.03.2026 godz. 8:15"_s;
    const FieldValues completion = {{u"object901"_s, QString()},
                                    {u"object906"_s, u"0"_s},
                                    {u"o076"_s, u"Zakład Mechaniczny"_s},
                                    {u"object907"_s, u"w Łodzi, ul. Piotrkowska 1"_s}};
    QTest::newRow("place of the firm")
        << protocol(completion) << place
        << u"na terenie firmy Zakład Mechaniczny zlokalizowanej w Łodzi, ul. Piotrkowska 1, "
           u"05.03.2026 godz. 8:15"_s;
    FieldValues site = completion;
    site[u"object906"_s] = u"1"_s;
    QTest::newRow("place of the site")
        << protocol(site) << place << u"na budowie zlokalizowanej w Łodzi, ul. Piotrkowska 1, 05.03.2026 godz. 8:15"_s;
    QTest::newRow("place of the Z-KW's item 18") << protocol({{u"object901"_s, QString()},
                                                              {u"object118"_s, u"Obszar przemysłowy"_s},
                                                              {u"object120"_s, u"W zwykłym miejscu pracy"_s}})
                                                 << place << u"Obszar przemysłowy, 05.03.2026 godz. 8:15"_s;
    QTest::newRow("place of the Z-KW's item 20")
        << protocol({{u"object901"_s, QString()}, {u"object120"_s, u"W zwykłym miejscu pracy"_s}}) << place
        << u"W zwykłym miejscu pracy, 05.03.2026 godz. 8:15"_s;
    QTest::newRow("no place, no hour") << protocol({{u"object901"_s, QString()}, {u"object427"_s, QString()}}) << place
                                       << u"05.03.2026"_s;
}

void TestRegisterMapping::columns()
{
    QFETCH(FieldValues, values);
    QFETCH(int, column);
    QFETCH(QString, text);
    QTemporaryDir folder;
    writeDocument(folder.filePath(u"a.qbt"_s), values);
    const RegisterContents contents = readFolder(folder.path());
    QCOMPARE(contents.entries.size(), size_t(1));
    QCOMPARE(RegisterColumns::text(contents.entries.front(), column), text);
}

// Every document of the folder is either in the register or beside it, with the reason.
void TestRegisterMapping::documentsBesideTheRegister_data()
{
    QTest::addColumn<QByteArray>("bytes"); // the file as it is; empty: the values below
    QTest::addColumn<FieldValues>("values");
    QTest::addColumn<QString>("reason"); // empty: in the register

    QTest::newRow("named injured person, no number")
        << QByteArray() << protocol({{u"object400"_s, QString()}, {u"object401"_s, QString()}}) << QString();
    QTest::newRow("number, no injured person") << QByteArray() << protocol({{u"object428"_s, QString()}}) << QString();
    QTest::newRow("card only") << QByteArray()
                               << FieldValues{{u"object200"_s, u"Jan Kowalski"_s}, {u"object232"_s, u"okoliczności"_s}}
                               << u"protokół wypadku nie podaje numeru ani imienia i nazwiska poszkodowanego"_s;
    QTest::newRow("empty file") << QByteArray("") << FieldValues() << u"plik jest pusty"_s;
    QTest::newRow("damaged file") << QByteArray("object428\r\nJan\r\nObject044\r\n7\r\n") << FieldValues()
                                  << u"Błąd otwarcia pliku! nieprawidłowy numer wybranej pozycji (wiersz 4)"_s;
}

void TestRegisterMapping::documentsBesideTheRegister()
{
    QFETCH(QByteArray, bytes);
    QFETCH(FieldValues, values);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.qbt"_s);
    if (values.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else {
        writeDocument(path, values);
    }
    const RegisterContents contents = readFolder(folder.path());
    QCOMPARE(contents.entries.size() + contents.outside.size(), size_t(1));
    const RegisterEntry* entry = findEntry(contents, u"a.qbt"_s);
    QVERIFY(entry);
    QCOMPARE(entry->outsideReason, reason);
    QCOMPARE(contents.entries.size(), size_t(reason.isEmpty() ? 1 : 0));
}

// By the protocol's year and number, then the accident's date; a number that two documents
// share shows twice, both marked.
void TestRegisterMapping::orderAndSharedNumbers()
{
    QTemporaryDir folder;
    const auto write = [&](const QString& name, const QString& number, const QString& year, const QString& date) {
        writeDocument(folder.filePath(name), protocol({{u"object400"_s, number},
                                                       {u"object401"_s, year},
                                                       {u"object426"_s, date},
                                                       {u"object511"_s, u"01.04.2025"_s}}));
    };
    write(u"a.qbt"_s, u"10"_s, u"2026"_s, u"01.02.2026"_s);
    write(u"b.qbt"_s, u"2"_s, u"2026"_s, u"07.01.2026"_s);
    write(u"c.qbt"_s, u"2"_s, u"2026"_s, u"03.01.2026"_s);
    write(u"d.qbt"_s, u"11"_s, u"2025"_s, u"01.12.2025"_s);
    write(u"e.qbt"_s, QString(), QString(), u"02.03.2025"_s); // of the protocol's year, 2025
    const RegisterContents contents = readFolder(folder.path());
    QStringList order;
    QStringList marked;
    for (const RegisterEntry& entry : contents.entries) {
        order << entry.path;
        if (entry.duplicateNumber)
            marked << entry.path;
    }
    QCOMPARE(order, QStringList({u"e.qbt"_s, u"d.qbt"_s, u"c.qbt"_s, u"b.qbt"_s, u"a.qbt"_s}));
    QCOMPARE(marked, QStringList({u"c.qbt"_s, u"b.qbt"_s}));
    QCOMPARE(contents.years(), QList<int>({2026, 2025}));
}

// The subfolders too; the register's own database and other files are no documents.
void TestRegisterMapping::subfoldersAndOnlyDocuments()
{
    QTemporaryDir folder;
    writeDocument(folder.filePath(u"2026/marzec/a.qbt"_s), protocol());
    writeDocument(folder.filePath(u"B.QBT"_s), protocol({{u"object400"_s, u"4"_s}}));
    QFile other(folder.filePath(u"notatki.txt"_s));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("object428\r\nNie dokument\r\n");
    other.close();
    RegisterContents contents = readFolder(folder.path());
    QCOMPARE(contents.documentCount, 2);
    QVERIFY(findEntry(contents, u"2026/marzec/a.qbt"_s));
    QVERIFY(findEntry(contents, u"B.QBT"_s));
    QVERIFY(QFile::exists(folder.filePath(u"rejestr-wypadkow.sqlite"_s)));
    contents = readFolder(folder.path()); // with the database beside them now
    QCOMPARE(contents.documentCount, 2);
}

// Stopped between two documents: what was read is kept, and the reading says it is not whole.
void TestRegisterMapping::readingCanBeCancelled()
{
    QTemporaryDir folder;
    constexpr int Documents = 200;
    for (int i = 0; i < Documents; ++i)
        writeDocument(folder.filePath(u"%1.qbt"_s.arg(i)), protocol({{u"object400"_s, QString::number(i + 1)}}));
    std::atomic_bool cancel = false;
    QList<int> reported;
    const RegisterContents contents = RegisterReading::read(
        {folder.path(), std::nullopt},
        [&](int done, int total) {
            QCOMPARE(total, Documents);
            reported << done;
            cancel = true;
        },
        &cancel);
    QVERIFY(contents.cancelled);
    QVERIFY(!reported.isEmpty());
    QVERIFY(contents.documentsRead < Documents);
    QCOMPARE(int(contents.entries.size()), contents.documentsRead);
    // The next reading reads the rest, and only the rest.
    const RegisterContents rest = RegisterReading::read({folder.path(), std::nullopt});
    QCOMPARE(rest.documentsRead, Documents - contents.documentsRead);
    QCOMPARE(int(rest.entries.size()), Documents);
}

void TestRegisterMapping::progressText_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << 4120 << 10000 << u"Wczytano 4 120 z 10 000 dokumentów"_s;
    QTest::newRow("one") << 1 << 1 << u"Wczytano 1 z 1 dokumentu"_s;
    QTest::newRow("millions") << 999 << 1234567 << u"Wczytano 999 z 1 234 567 dokumentów"_s;
}

void TestRegisterMapping::progressText()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(QString, text);
    QCOMPARE(RegisterLoader::progressText(done, total), text);
}

TEREVIN_TEST_MAIN(TestRegisterMapping)

#include "tst_registermapping.moc"

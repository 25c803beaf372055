#include "export/formexport.h"
#include "export/templatefiller.h"

#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// "name=text", "name#index" (radio group), "name:tnn" (check items), "name!" (check box).
// Memos are given as a file gives them (UTF-8) when asUtf8 is set.
void apply(Document& doc, const QStringList& values, bool asUtf8 = false)
{
    for (const QString& v : values) {
        // The first operator character ends the name, so the value may hold others. Every entry
        // needs one: without it the position is -1 and v.at(at) is out of range.
        const qsizetype at = v.indexOf(QRegularExpression(u"[=#:!]"_s));
        const int index = doc.indexOf(v.left(at));
        const QString rest = v.mid(at + 1);
        switch (v.at(at).unicode()) {
        case u'=':
            if (asUtf8 && doc.info(index).kind() == FieldKind::Memo)
                doc.setUtf8Text(index, rest.toUtf8());
            else
                doc.setText(index, rest);
            break;
        case u'#':
            // toInt also reads the -1 by which a row says that no button is selected.
            doc.setSelectedIndex(index, rest.toInt());
            break;
        case u':':
            // Character i sets item i, and anything but t clears it: tnnnt checks items 0 and 4.
            // Items past the end of the string are left as they were.
            for (int i = 0; i < rest.size(); ++i)
                doc.setChecked(index, i, rest.at(i) == u't');
            break;
        case u'!':
            doc.setChecked(index, true);
            break;
        }
    }
}

} // namespace

// Qt Test pairs the slots by name: fills_data builds the table and fills runs once for each of its
// rows, likewise for failures. The other two slots run once.
class TestTemplateFiller : public QObject {
    Q_OBJECT
private slots:
    void fills_data();
    void fills();
    void failures_data();
    void failures();
    void goldenTemplate();
    void writesAtomically();
};

void TestTemplateFiller::fills_data()
{
    QTest::addColumn<QByteArray>("templ");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QByteArray>("expected");
    const auto row = [](const char* tag, const QByteArray& t, const QStringList& v, const QByteArray& e) {
        QTest::newRow(tag) << t << v << e;
    };

    // Lines.
    row("no placeholder", "<p>bez zmian</p>", {}, "<p>bez zmian</p>\r\n");
    row("empty template", "", {}, "\r\n");
    row("line ends become CR LF", "a\nb\rc\r\nd\n", {}, "a\r\nb\r\nc\r\nd\r\n");
    row("empty lines kept", "a\n\nb", {}, "a\r\n\r\nb\r\n");
    row("several on a line", "$0211|$0212|$0211", {u"object211=A"_s, u"object212=B"_s}, "A|B|A\r\n");
    row("empty field gives nothing", "[$0211]", {}, "[]\r\n");

    // Selector digits count bytes from the end of the text.
    row("digit 1", "$1211", {u"object211=123"_s}, "3\r\n");
    row("digit 3", "$3211", {u"object211=123"_s}, "1\r\n");
    row("digit beyond the text", "[$4211]", {u"object211=123"_s}, "[]\r\n");
    row("code boxes from the right", "$3008|$2008|$1008", {u"object008=20"_s}, "|2|0\r\n");
    row("a date edit gives its whole date", "$5016 $0016", {u"object016=05.03.2019"_s}, "05.03.2019 05.03.2019\r\n");
    row("an empty date gives the blank pattern", "[$1016]", {}, "[  .  .    ]\r\n");
    row("combo text as typed", "$0008", {u"object008=spoza listy"_s}, "spoza listy\r\n");
    row("memo lines joined by CR LF", "<pre>$0232</pre>", {u"object232=A\n\nB\n"_s}, "<pre>A\r\n\r\nB</pre>\r\n");
    // Longer than a piece of the page: no letter, surrogate pair or escape cut between two.
    const QString longMemo = QString(16383, u'ą') + u"😀&\n<"_s + QString(70000, u'x') + u"\"\n"_s;
    QByteArray longPage = QString(16383, u'ą').toUtf8() + "\xF0\x9F\x98\x80&amp;\r\n&lt;" + QByteArray(70000, 'x');
    row("a memo of many pieces", "$0232", {u"object232="_s + longMemo}, longPage + "&quot;\r\n");
    // A memo of more than a thousand lines goes out in blocks of a thousand (2001 lines: three).
    QStringList lines;
    for (int n = 1; n <= 2001; ++n)
        lines << (n == 1500 ? u"<b>"_s : QString::number(n));
    const auto crlf = [&](qsizetype from, qsizetype count) { return lines.mid(from, count).join(u"\r\n"_s).toUtf8(); };
    row("a thousand lines are one text", "$0232", {u"object232="_s + lines.mid(0, 1000).join(u'\n')},
        crlf(0, 1000) + "\r\n");
    const QByteArray block = "<span style=\"display: block\">";
    row("more lines go in blocks", "<div>$0232</div>", {u"object232="_s + lines.join(u'\n') + u'\n'},
        "<div>" + block + crlf(0, 1000) + "\r\n</span>" + block + crlf(1000, 1000).replace("<b>", "&lt;b&gt;") +
            "\r\n</span>" + block + "2001</span></div>\r\n");
    row("check box gives its caption", "$0045", {}, "Tak\r\n");
    row("check group gives its caption", "$0909", {}, "W dniu\r\n");
    row("radio group gives its caption", "$0927", {}, "Poszkodowany w ostatnim okresie \r\n");
    row("Object044 by its number", "[$0044]", {u"Object044#1"_s}, "[]\r\n");

    // Field texts are escaped; what the filler makes is not.
    row("markup is escaped", "$0211", {u"object211=<script>alert(\"x\")</script> & co"_s},
        "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; co\r\n");
    row("a picked byte is escaped", "$2211$1211", {u"object211=<&"_s}, "&lt;&amp;\r\n");
    row("dollar typed by the user is printed", "$0211 $0212", {u"object211=$0212"_s, u"object212=B"_s}, "$0212 B\r\n");
    row("dollar before a non-digit stays", "cena $x i $$0211", {u"object211=5"_s}, "cena $x i $5\r\n");

    // Marks.
    row("1044 none", "$1044 $2044", {u"Object044#-1"_s}, "white white\r\n");
    row("1044 first", "$1044 $2044", {u"Object044#0"_s}, "black white\r\n");
    row("2044 second", "$1044 $2044", {u"Object044#1"_s}, "white black\r\n");
    row("1045 unchecked", "$1045 $2045", {}, "black white\r\n");
    row("2045 checked", "$1045 $2045", {u"object045!"_s}, "white black\r\n");
    row("sex", "$1001 $2001", {u"object001=2"_s}, "white black\r\n");
    row("effects 11", "$1011 $2011 $3011", {u"object011=3"_s}, "white white black\r\n");
    row("effects 28", "$1028 $2028 $3028", {u"object028=1"_s}, "black white white\r\n");
    row("effects 28 typed", "$1028 $2028 $3028", {u"object028= 1"_s}, "white white white\r\n");

    // Strikes: the wording not chosen is struck.
    const QByteArray sentence = "$1234jest$2234 / $3234nie jest$4234";
    row("234 jest", sentence, {u"object234=jest"_s}, "jest / <s>nie jest</s>\r\n");
    row("234 nie jest", sentence, {u"object234=nie jest"_s}, "<s>jest</s> / nie jest\r\n");
    row("234 empty item", sentence, {}, "jest / nie jest\r\n");
    row("234 typed text", sentence, {u"object234=może"_s}, "jest / nie jest\r\n");
    row("234 other digits name the field", "$0234", {u"object234=jest"_s}, "jest\r\n");
    row("470", "$1470JEST$2470 $3470NIE JEST$4470", {u"object470=JEST"_s}, "JEST <s>NIE JEST</s>\r\n");
    row("471", "$1471a$2471 $3471b$4471", {u"object471=traktowany na równi z wypadkiem przy pracy"_s},
        "<s>a</s> b\r\n");
    row("513", "$1513a$2513 $3513b$4513", {u"object513=Poszkodowanego"_s}, "a <s>b</s>\r\n");
    row("615", "$1615a$2615 $3615b$4615", {u"object615=przesłania"_s}, "<s>a</s> b\r\n");
    const QByteArray kinds = "$0480a$1480 $2480b$3480 $4480c$5480 $6480d$7480 $8480e$9480";
    row("480 all checked", kinds, {u"object480:ttttt"_s}, "a b c d e\r\n");
    row("480 none checked", kinds, {}, "<s>a</s> <s>b</s> <s>c</s> <s>d</s> <s>e</s>\r\n");
    row("480 some", kinds, {u"object480:tnnnt"_s}, "a <s>b</s> <s>c</s> <s>d</s> e\r\n");

    // Composed placeholders.
    row("0224 without flat", "$0224",
        {u"object911=30-001"_s, u"object912=Kraków"_s, u"object913=Długa"_s, u"object914=5"_s},
        "30-001 Kraków, Długa 5\r\n");
    row("0224 with flat", "$0224",
        {u"object911=30-001"_s, u"object912=Kraków"_s, u"object913=Długa"_s, u"object914=5"_s, u"object915=12"_s},
        "30-001 Kraków, Długa 5/12\r\n");
    row("0224 escapes its parts", "$0224", {u"object913=<b>"_s, u"object915=&"_s}, " , &lt;b&gt; /&amp;\r\n");
    row("0815 empty gives a dotted line", "$0815", {},
        "<span>....................................................................</span>\r\n");
    row("0815 number", "$0815", {u"object815=RR 123 <PL>"_s},
        "<span id=\"dane2\" style=\"width:170pt\">RR 123 &lt;PL&gt;</span>\r\n");
    row("0815 other digits", "$1815", {u"object815=AB"_s}, "B\r\n");
}

void TestTemplateFiller::fills()
{
    QFETCH(QByteArray, templ);
    QFETCH(QStringList, values);
    QFETCH(QByteArray, expected);
    // Both ways of storing a memo must give the same page, so one expected value serves both
    // passes.
    for (bool asUtf8 : {false, true}) {
        Document doc;
        doc.clear();
        apply(doc, values, asUtf8);
        TemplateFiller filler(doc);
        QByteArray output;
        const IoResult result = filler.fill(templ, &output);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(output, expected);
    }
}

void TestTemplateFiller::failures_data()
{
    QTest::addColumn<QByteArray>("templ");
    QTest::addColumn<int>("line");
    // A dollar before a letter is printed, but one with nothing after it on its line is an error.
    // Lines count from 1.
    QTest::newRow("dollar at the end of a line") << QByteArray("ok\ncena $\nreszta") << 2;
    QTest::newRow("no such field") << QByteArray("$0999") << 1;
    // Only $0224 is composed from other fields; with another digit 224 is looked up as a field and
    // fails.
    QTest::newRow("224 is not a field") << QByteArray("$1224") << 1;
    QTest::newRow("worksheet fields cannot be named") << QByteArray("$0o01") << 1;
    QTest::newRow("short code at the end") << QByteArray("a\nb $12") << 2;
}

void TestTemplateFiller::failures()
{
    QFETCH(QByteArray, templ);
    QFETCH(int, line);
    Document doc;
    TemplateFiller filler(doc);
    QByteArray output;
    const IoResult result = filler.fill(templ, &output);
    QVERIFY(!result.ok());
    QCOMPARE(result.line, line);
    QCOMPARE(output, QByteArray());
}

// A small template in the style of the real ones, and its exact output.
void TestTemplateFiller::goldenTemplate()
{
    Document doc;
    doc.clear();
    apply(doc, {u"object211=Huta „Łabędy” S.A."_s, u"object234=nie jest"_s, u"object232=Upadł.\nZłamał rękę."_s,
                u"object008=020"_s, u"Object044#0"_s, u"object223=07.11.1980"_s});
    TemplateFiller filler(doc);
    QByteArray output;
    const IoResult result = filler.fill(test::fileContents(test::testData(u"export/small.tmpl"_s)), &output);
    QVERIFY2(result.ok(), qPrintable(result.reason));
    // The comparison is byte for byte, so the stored page must keep its CR LF line ends.
    QCOMPARE(output, test::fileContents(test::testData(u"export/small.expected"_s)));
}

void TestTemplateFiller::writesAtomically()
{
    test::TestEnvironment env;
    const QString templ = env.path(u"t"_s);
    const QString out = env.path(u"out.htm"_s);
    {
        QFile f(templ);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("$0211\n$0999\n");
        QFile o(out);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.write("poprzedni");
    }
    Document doc;
    QVERIFY(!FormExport::write(doc, templ, out).ok());
    QCOMPARE(test::fileContents(out), QByteArray("poprzedni")); // a failed fill changes no file
    QVERIFY(!FormExport::write(doc, env.path(u"brak"_s), env.path(u"nowy.htm"_s)).ok());
    QVERIFY(!QFile::exists(env.path(u"nowy.htm"_s))); // a missing template creates no file
    {
        QFile f(templ);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Opening for writing only truncates the file, so the failing line is gone.
        f.write("<p>$0211</p>");
    }
    doc.setText(u"object211", u"Ala"_s);
    QVERIFY(FormExport::write(doc, templ, out).ok());
    // A successful write replaces the old content completely.
    QCOMPARE(test::fileContents(out), QByteArray("<p>Ala</p>\r\n"));
}

QTEST_GUILESS_MAIN(TestTemplateFiller)
#include "tst_templatefiller.moc"

// Which hint lines are code lines: the code lookup copies wordings from those alone.
#include "hints/codeline.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

// Each row goes through parseCodeLine once. The table first lists lines that must be split into
// code and wording, then lines that must be refused.
class TestCodeLine : public QObject {
    Q_OBJECT
private slots:
    void codeLines_data();
    void codeLines();
};

// An empty code means the line is not a code line.
void TestCodeLine::codeLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("wording");

    QTest::newRow("one digit") << u"1 - mężczyzna"_s << u"1"_s << u"mężczyzna"_s;
    QTest::newRow("leading zeros") << u"000 - Nieznany status"_s << u"000"_s << u"Nieznany status"_s;
    QTest::newRow("dotted") << u"06.06 - Narzędzia ręczne bez napędu — do łączenia części"_s << u"06.06"_s
                            << u"Narzędzia ręczne bez napędu — do łączenia części"_s;
    // The first dash is the code itself and the second one the separator.
    QTest::newRow("no further cause") << u"- - brak kolejnej przyczyny"_s << u"-"_s << u"brak kolejnej przyczyny"_s;
    // One leading blank is kept as part of the code, not trimmed; two leading blanks, further
    // down, make the line no code line.
    QTest::newRow("point with its blank") << u" 1 - uprawiania sportu"_s << u" 1"_s << u"uprawiania sportu"_s;
    QTest::newRow("point with a letter") << u"3a - pełnienia mandatu"_s << u"3a"_s << u"pełnienia mandatu"_s;
    // The first separator splits the line, and later ones belong to the wording.
    QTest::newRow("separator inside the wording") << u"1 - 2 - 9"_s << u"1"_s << u"2 - 9"_s;
    QTest::newRow("wording begins with a digit") << u"1 - 2—9 pracujących (bez przeliczenia na pełny etat)"_s << u"1"_s
                                                 << u"2—9 pracujących (bez przeliczenia na pełny etat)"_s;

    QTest::newRow("group heading") << u"Kończyny górne"_s << QString() << QString();
    QTest::newRow("heading with a separator") << u"Grupa 01 - budynki"_s << QString() << QString();
    QTest::newRow("explanation with a range") << u"Kody 011-019: teren przemysłowy."_s << QString() << QString();
    QTest::newRow("empty line") << QString() << QString() << QString();
    QTest::newRow("code alone") << u"3"_s << QString() << QString();
    QTest::newRow("no wording") << u"3 - "_s << QString() << QString();
    // A wording of blanks alone counts as none.
    QTest::newRow("blank wording") << u"3 -   "_s << QString() << QString();
    // The separator is a plain hyphen with a blank on both sides; this row and the next each break
    // one half of that rule.
    QTest::newRow("en dash separator") << u"1 – mężczyzna"_s << QString() << QString();
    QTest::newRow("no blank before the separator") << u"1- mężczyzna"_s << QString() << QString();
    QTest::newRow("two leading blanks") << u"  1 - punkt"_s << QString() << QString();
    // Only a small letter may follow the number, as in 3a above.
    QTest::newRow("capital letter") << u"3A - punkt"_s << QString() << QString();
    // A dot needs digits on both sides: 06.06 is a code, 06. is not.
    QTest::newRow("dot without digits") << u"06. - grupa"_s << QString() << QString();
    QTest::newRow("number inside a sentence") << u"2 kobiety i 1 mężczyzna"_s << QString() << QString();
}

void TestCodeLine::codeLines()
{
    QFETCH(QString, line);
    QFETCH(QString, code);
    QFETCH(QString, wording);
    const std::optional<CodeLine> parsed = parseCodeLine(line);
    // The empty code doubles as the mark for refused lines, so no row can expect a code line whose
    // code is empty.
    QCOMPARE(parsed.has_value(), !code.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->code, code);
        QCOMPARE(parsed->wording, wording);
    }
}

QTEST_GUILESS_MAIN(TestCodeLine)
#include "tst_codeline.moc"

// The hints file is part of the product: a hint for every field a user can click, and for
// the coded fields the list of their codes, from which the code lookup takes the wording.
#include "document/catalog/catalog.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"
#include "support/codecombos.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

class TestHintsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noProblems();
    void everyCodeHasExactlyOneWording_data();
    void everyCodeHasExactlyOneWording();
    void everyClickableFieldHasAHint();
    void legalTextHintsNameTheirPublication();

private:
    HintStore m_store;
    QList<HintStore::Problem> m_problems;
};

void TestHintsFile::initTestCase()
{
    QFile file(QString::fromUtf8(TEREVIN_SOURCE_DIR) + u"/data/hints.txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.peek(3).startsWith("\xEF\xBB\xBF"));
    m_store = HintStore::read(file, &m_problems);
}

void TestHintsFile::noProblems()
{
    QVERIFY2(m_problems.isEmpty(), qPrintable(HintStore::describe(m_problems)));
}

void TestHintsFile::everyCodeHasExactlyOneWording_data()
{
    test::addCodeComboRows("field");
}

// Each code of the combo's list begins exactly one line of its hint, followed by " - " and a
// wording; every other line begins with a letter, so that no explanation matches a code.
void TestHintsFile::everyCodeHasExactlyOneWording()
{
    QFETCH(int, field);
    const FieldInfo& f = Catalog::instance().field(field);
    const QStringList lines = m_store.lines(hintNumberOf(f.name));
    QVERIFY(!lines.isEmpty());
    QSet<QString> codes;
    for (const QString& code : f.items) {
        if (code.isEmpty())
            continue;
        codes << code;
        int matches = 0;
        for (const QString& line : lines) {
            if (line.startsWith(code + u" - "_s)) {
                ++matches;
                QVERIFY2(!line.mid(code.size() + 3).trimmed().isEmpty(), qPrintable(line));
            }
        }
        QVERIFY2(matches == 1, qPrintable(u"%1: %2 lines for \"%3\""_s.arg(f.name).arg(matches).arg(code)));
    }
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype dash = line.indexOf(u" - "_s);
        if (dash > 0 && codes.contains(line.left(dash)))
            continue;
        QVERIFY2(line.at(0).isLetter(), qPrintable(u"%1: \"%2\""_s.arg(f.name, line)));
    }
}

void TestHintsFile::everyClickableFieldHasAHint()
{
    const Catalog& c = Catalog::instance();
    for (int i = 0; i < c.fieldCount(); ++i) {
        const FieldInfo& f = c.field(i);
        if (!f.isObject || !f.row->klik || !f.row->visible)
            continue;
        const int n = hintNumberOf(f.name);
        QVERIFY2(m_store.LW(n) > 0, qPrintable(u"%1 (hint %2)"_s.arg(f.name).arg(n)));
    }
    for (int n : {84, 85, 91})
        QVERIFY2(m_store.LW(n) > 0, qPrintable(QString::number(n)));
}

void TestHintsFile::legalTextHintsNameTheirPublication()
{
    const QString act = m_store.lines(225).join(u' ');
    QVERIFY(act.contains(u"Otwórz rozporządzenie/ustawę"_s));
    QVERIFY(act.contains(u"30 października 2002"_s));
    QVERIFY(act.contains(u"199"_s) && act.contains(u"1673"_s));
    for (int n : {5, 622}) {
        const QString regulation = m_store.lines(n).join(u' ');
        QVERIFY(regulation.contains(u"Otwórz rozporządzenie/ustawę"_s));
        QVERIFY(regulation.contains(u"27 kwietnia 2010"_s));
    }
}

QTEST_GUILESS_MAIN(TestHintsFile)
#include "tst_hintsfile.moc"

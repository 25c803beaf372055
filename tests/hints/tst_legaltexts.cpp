// The two legal texts that the hint panel's button opens: built PDFs that say what they are.
#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

QString pdfText(const QString& name, bool firstPageOnly = false)
{
    const QString path = QString::fromUtf8(TEREVIN_BIN_DIR) + u"/pdf/"_s + name;
    if (!QFile::exists(path))
        return {};
    QStringList arguments;
    if (firstPageOnly)
        arguments << u"-l"_s << u"1"_s;
    arguments << path << u"-"_s;
    // One line of text, so that wrapped sentences still match, without the page numbers at the
    // foot of each page, so that a sentence over a page break still matches too.
    const QStringList pages = test::runProcess(u"pdftotext"_s, arguments, 30000).out.split(u'\f');
    QString text;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QStringList lines = pages.at(page).trimmed().split(u'\n');
        if (lines.last().trimmed() == QString::number(page + 1))
            lines.removeLast();
        text += lines.join(u'\n') + u'\n';
    }
    return text.simplified();
}

// The file names are written without Polish diacritics and are joined to the directory as they
// stand, so they must match the built files exactly.
const QString Act = u"ustawa o ubezpieczeniu spolecznym z tytulu wypadkow przy pracy i chorob zawodowych.pdf"_s;
const QString Regulation = u"ROZPORZADZENIE MINISTRA PRACY I POLITYKI SPOLECZNEJ z dnia 27 kwietnia 2010.pdf"_s;

} // namespace

class TestLegalTexts : public QObject {
    Q_OBJECT
private slots:
    void actIsAnExcerptWithTheActsWording();
    void regulationDescribesTheOccupationCode();
};

void TestLegalTexts::actIsAnExcerptWithTheActsWording()
{
    const QString first = pdfText(Act, true);
    QVERIFY2(!first.isEmpty(), "the act's PDF is missing or unreadable");
    QVERIFY(first.contains(u"NIE JEST TO TEKST URZĘDOWY"_s));
    QVERIFY(first.contains(u"Dz. U. 2002 nr 199 poz. 1673"_s));
    QVERIFY(first.contains(u"Dz. U. z 2025 r. poz. 1644"_s));
    QVERIFY(first.contains(u"30 października 2002"_s));
    const QString all = pdfText(Act);
    QVERIFY(all.contains(u"Za wypadek przy pracy uważa się również nagłe zdarzenie wywołane przyczyną zewnętrzną "
                         u"powodujące uraz lub śmierć, które nastąpiło w okresie ubezpieczenia wypadkowego z danego "
                         u"tytułu podczas:"_s));
    // Every point the card offers, in the act's wording (the copy of the consolidated text
    // beside the tests).
    const QString act = QString::fromUtf8(test::fileContents(test::testData(u"law/art3-ust3-2025.tsv"_s)));
    int points = 0;
    for (const QString& row : act.split(u'\n')) {
        if (row.startsWith(u'#') || !row.contains(u'\t'))
            continue;
        const QString point = row.section(u'\t', 0, 0);
        const QString wording = row.section(u'\t', 1);
        QVERIFY2(all.contains(QRegularExpression(u"\\b%1 %2"_s.arg(point, QRegularExpression::escape(wording)))),
                 qPrintable(point));
        ++points;
    }
    QCOMPARE(points, 18);
}

void TestLegalTexts::regulationDescribesTheOccupationCode()
{
    const QString first = pdfText(Regulation, true);
    QVERIFY2(!first.isEmpty(), "the regulation's PDF is missing or unreadable");
    QVERIFY(first.contains(u"NIE JEST TO TEKST URZĘDOWY"_s));
    QVERIFY(first.contains(u"27 kwietnia 2010"_s));
    // The extracted text may hold the ligature U+FB01 in place of the letters "fi", and
    // simplified() leaves it alone, so either spelling passes.
    QVERIFY(first.contains(u"klasyfikacji zawodów i specjalności"_s) || first.contains(u"klasyﬁkacji zawodów"_s));
    // Only the stem is sought, so that each inflected ending of the Polish word matches.
    QVERIFY(pdfText(Regulation).contains(u"sześciocyfrow"_s));
}

QTEST_GUILESS_MAIN(TestLegalTexts)
#include "tst_legaltexts.moc"

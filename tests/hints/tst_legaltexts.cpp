// The two legal texts that the hint panel's button opens: built PDFs that say what they are.
#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace terevin;

namespace {

// Gives an empty string for a missing file, and also when pdftotext prints nothing, so callers
// check for emptiness before they look for wording. "-l 1" stops after the first page, and "-"
// sends the text to standard output.
QString pdfText(const QString& name, bool firstPageOnly = false)
{
    const QString path = QString::fromUtf8(TEREVIN_BIN_DIR) + u"/pdf/"_s + name;
    if (!QFile::exists(path))
        return {};
    QStringList arguments;
    if (firstPageOnly)
        arguments << u"-l"_s << u"1"_s;
    arguments << path << u"-"_s;
    // One line of text, so that wrapped sentences still match.
    return test::runProcess(u"pdftotext"_s, arguments, 30000).out.simplified();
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

// The notice and the publication must stand on the first page; the points are sought in the whole
// text. In the pattern for the points, \b keeps "14 Opis" from passing for point 4, and the space
// after the number keeps 6a from passing for 6.
void TestLegalTexts::actIsAnExcerptWithTheActsWording()
{
    const QString first = pdfText(Act, true);
    QVERIFY2(!first.isEmpty(), "the act's PDF is missing or unreadable");
    QVERIFY(first.contains(u"NIE JEST TO TEKST URZĘDOWY"_s));
    QVERIFY(first.contains(u"Dz. U. 2002 nr 199 poz. 1673"_s));
    QVERIFY(first.contains(u"30 października 2002"_s));
    const QString all = pdfText(Act);
    // Points 1–3 in the act's own wording.
    for (
        const QString& wording :
        {u"uprawiania sportu w trakcie zawodów i treningów przez osobę pobierającą stypendium sportowe"_s,
         u"wykonywania odpłatnie pracy na podstawie skierowania do pracy w czasie odbywania kary pozbawienia wolności lub tymczasowego aresztowania"_s,
         u"pełnienia mandatu posła lub senatora, pobierającego uposażenie"_s})
        QVERIFY2(all.contains(wording), qPrintable(wording));
    // Every point that the card offers, each with its description marked as such.
    for (const char* point : {"3a", "4", "5", "6", "6a", "7", "8", "9", "10", "11", "12", "13", "14"})
        QVERIFY2(all.contains(QRegularExpression(
                     u"\\b%1 Opis \\(nie jest to tekst ustawy\\):"_s.arg(QString::fromLatin1(point)))),
                 point);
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

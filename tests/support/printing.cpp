/*
 * Prints pages with a browser, reads PDFs back through pdftotext and pdfinfo, and builds small
 * PDFs and filled documents to test with. Each reader runs its tool with runProcess, takes only
 * the standard output and picks it apart with regular expressions or splits. A tool that printed
 * nothing therefore shows up as "no pages", an empty list or a PdfInfo with 0 pages. The checks
 * collect all they find instead of stopping at the first problem, and an empty result means that
 * nothing was found.
 */
#include "support/printing.h"

#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace terevin::test {

namespace {

// A4 portrait in points, and the band along the paper's edge that printers leave blank.
constexpr double A4Width = 595.28;
constexpr double A4Height = 841.89;
// 5 mm in points, about 14.17.
constexpr double EdgeBand = 5 * 72 / 25.4;
// A form wider than the paper is not cut by the browser but shrunk as a whole: its words, about
// 10 pt high at the templates' sizes, come out at 7 pt or less.
constexpr double ShrunkWordHeight = 8.5;

// The effective user counts, since that is whose rights a started program gets. Elsewhere than on
// Unix the answer is false, so the sandbox stays on there.
bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

} // namespace

QStringList browserFlags(const QString& profile)
{
    QStringList flags = {u"--headless"_s,
                         u"--disable-gpu"_s,
                         u"--no-first-run"_s,
                         u"--disable-background-networking"_s,
                         u"--disable-component-update"_s,
                         u"--disable-sync"_s,
                         u"--user-data-dir="_s + profile};
    if (runningAsRoot())
        flags << u"--no-sandbox"_s;
    return flags;
}

bool printWithBrowser(const QString& browser, const QString& html, const QString& pdf, const QString& profile)
{
    // The page's address comes last, after the switches. The exit code is not looked at: the
    // file's existence decides, so pdf must name a file that does not exist yet if true is to mean
    // that this run wrote it.
    runProcess(browser, browserFlags(profile) << u"--no-pdf-header-footer"_s << u"--print-to-pdf="_s + pdf
                                              << QUrl::fromLocalFile(html).toString());
    return QFile::exists(pdf);
}

QString pageFitProblems(const QString& pdf)
{
    // With -bbox pdftotext writes a page element for each page and a word element for each word,
    // with coordinates in points counted from the top left corner; "-" sends them to standard
    // output.
    const QString boxes = runProcess(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s}).out;
    const QRegularExpression page(u"<page width=\"([-\\d.]+)\" height=\"([-\\d.]+)\">"_s);
    const QRegularExpression word(
        u"<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"_s);
    QStringList problems;
    QList<double> heights;
    // The piece before the first page is the document's head and is dropped. Splitting eats the
    // "<page " itself, so the loop puts it back for the page expression to match.
    const QStringList pages = boxes.split(u"<page "_s).mid(1);
    for (qsizetype n = 0; n < pages.size(); ++n) {
        const QString chunk = u"<page "_s + pages.at(n);
        const QRegularExpressionMatch size = page.match(chunk);
        const double width = size.captured(1).toDouble();
        const double height = size.captured(2).toDouble();
        // Two points of tolerance let rounded sizes pass: 595 × 842 is A4 here, while Letter, 612
        // × 792, is reported.
        if (!size.hasMatch() || qAbs(width - A4Width) > 2 || qAbs(height - A4Height) > 2)
            problems << u"page %1 is %2 × %3 pt"_s.arg(n + 1).arg(width).arg(height);
        for (auto it = word.globalMatch(chunk); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            heights << w.captured(4).toDouble() - w.captured(2).toDouble();
            // On a page 595.28 pt wide a word must begin at 14.17 or later and end at 581.11 or
            // earlier.
            if (w.captured(1).toDouble() < EdgeBand || w.captured(2).toDouble() < EdgeBand ||
                w.captured(3).toDouble() > width - EdgeBand || w.captured(4).toDouble() > height - EdgeBand)
                problems << u"page %1: \"%2\" at the edge"_s.arg(n + 1).arg(w.captured(5));
        }
    }
    // This answer replaces any problems gathered so far, and it keeps the median below from
    // reading an empty list.
    if (pages.isEmpty() || heights.isEmpty())
        return u"no pages"_s;
    std::sort(heights.begin(), heights.end());
    // The median keeps a few small notes or large headings from deciding: heights 6, 9, 10 and 14
    // give index 2, so 10, which passes.
    if (const double median = heights.at(heights.size() / 2); median < ShrunkWordHeight)
        problems << u"shrunk to fit the paper: words %1 pt high"_s.arg(median);
    return problems.join(u"; "_s);
}

bool writeExecutable(const QString& path, const QByteArray& script)
{
    // The flush brings out a write error while it can still be returned. The permissions are set
    // exactly, so group and others get none, and the file is closed on return, before the caller
    // runs it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(script) == script.size() && file.flush() &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void allowPrintEngineAsRoot()
{
    // Child processes inherit the environment as it is when they start, so this must be called
    // before the engine's first process.
    if (runningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QString squeezed(QString text)
{
    text.remove(QRegularExpression(u"\\s+"_s));
    return text;
}

bool printedThroughOtherFields(int number)
{
    return number == 16 || number == 236;
}

QStringList valuesMissingFrom(const QString& printedText, const Document& document, Tab tab)
{
    const QString flat = squeezed(printedText);
    QStringList missing;
    for (int index : document.catalog().fieldsOf(tab)) {
        const FieldInfo& f = document.info(index);
        // Check boxes and choice groups are left out along with hidden fields, as are those whose
        // value is printed by other fields.
        if (!f.row->visible || f.kind() == FieldKind::CheckGroup || f.kind() == FieldKind::RadioGroup ||
            f.kind() == FieldKind::CheckBox || printedThroughOtherFields(f.number))
            continue;
        // A memo is looked up line by line, so a lost line is named by itself and other text
        // printed between two lines does no harm.
        const QStringList lines =
            f.kind() == FieldKind::Memo ? document.lines(index) : QStringList{document.text(index)};
        for (const QString& line : lines) {
            // These stand for no value and are not expected in the print.
            if (line.trimmed().isEmpty() || line == Document::BlankDate || line == u"-")
                continue;
            // Both sides are squeezed: "12 05" is found in a print that reads "1 2 0 5". The place
            // on the page is not compared.
            if (!flat.contains(squeezed(line)))
                missing << u"%1: \"%2\""_s.arg(f.name, line);
        }
    }
    return missing;
}

PdfInfo pdfInfo(const QString& pdf)
{
    PdfInfo info;
    // Given a page range, pdfinfo writes a numbered size line for each page instead of a single
    // one for the first; 9999 simply lies beyond the last page.
    const QString text = runProcess(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"9999"_s, pdf}).out;
    // Multiline lets ^ and $ match at each line; otherwise only the first line of the output could
    // match.
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    static const QRegularExpression size(u"^Page\\s+\\d+ size:\\s+(.*)$"_s, QRegularExpression::MultilineOption);
    static const QRegularExpression title(u"^Title:\\s+(.*)$"_s, QRegularExpression::MultilineOption);
    // Without a match the captured text is empty, which gives an empty title and 0 pages.
    info.title = title.match(text).captured(1).trimmed();
    info.pages = pages.match(text).captured(1).toInt();
    for (auto it = size.globalMatch(text); it.hasNext();) {
        const QString described = it.next().captured(1).trimmed();
        // "595.28 x 841.89 pts (A4)" becomes "A4"; another size stays as pdfinfo words it.
        info.pageSizes << (described.endsWith(u"(A4)"_s) ? u"A4"_s : described);
    }
    return info;
}

// A file of numbered objects, written as given, with a correct cross-reference table; in the
// trailer SIZE stands for the number of objects and XREF for where the table begins.
QByteArray pdfOf(const QList<QByteArray>& objects, const QByteArray& trailer)
{
    QByteArray bytes = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // An object's number is its place in the list plus one, so "2 0 R" refers to the second. Its
    // offset is taken before it is appended: the header has 9 bytes, so object 1 begins at 9.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << bytes.size();
        bytes += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = bytes.size();
    // Entry 0 is the head of the free list, which is why the table has one entry more than there
    // are objects: 4 for three. Each entry must be exactly 20 bytes long, so the zero padding and
    // the space before the line break matter.
    bytes += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        bytes += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    bytes += "trailer\n" +
             QByteArray(trailer)
                 .replace("SIZE", QByteArray::number(objects.size() + 1))
                 .replace("XREF", QByteArray::number(xref)) +
             "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return bytes;
}

QByteArray onePagePdf()
{
    // The order of the list is what makes the references right: catalog, page tree, page.
    return pdfOf({"<</Type /Catalog /Pages 2 0 R>>", "<</Type /Pages /Kids [3 0 R] /Count 1>>",
                  "<</Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]>>"});
}

QList<QStringList> pageLines(const QString& pdf, TextOrder order)
{
    QList<QStringList> pages;
    QStringList arguments = {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s};
    if (order == TextOrder::Drawn)
        arguments.prepend(u"-raw"_s);
    const QString text = runProcess(u"pdftotext"_s, arguments).out;
    // pdftotext ends every page with a form feed.
    for (const QString& page : text.split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        pages << lines;
    }
    // The form feed after the last page leaves one empty piece, and only that one is dropped: a
    // page without text remains as an empty list. No output at all gives no pages.
    if (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

void fillEveryEdit(Document& document)
{
    const QString forty = u"Wartość pola o długości czterdziestu zn."_s;
    for (int index = 0; index < document.fieldCount(); ++index) {
        if (document.info(index).kind() == FieldKind::Edit)
            document.setText(index, forty);
    }
}

void setValues(Document& document, const QStringList& namesAndValues)
{
    // A name left over at the end without a value is ignored.
    for (qsizetype i = 0; i + 1 < namesAndValues.size(); i += 2) {
        const QString& value = namesAndValues.at(i + 1);
        QStringList lines;
        // "#3" gives three lines joined by line breaks; "#" without a number after it gives an
        // empty text.
        if (value.startsWith(u'#')) {
            for (int line = 1; line <= value.mid(1).toInt(); ++line)
                lines << u"wiersz %1 notatki"_s.arg(line);
        } else {
            lines << value;
        }
        document.setText(document.indexOf(namesAndValues.at(i)), lines.join(u'\n'));
    }
}

} // namespace terevin::test

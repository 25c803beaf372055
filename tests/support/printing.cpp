/*
 * Prints pages through a browser and checks what came out. Values are compared with the printed
 * text after all white space is removed from both, and page counts and sizes are read from the
 * output of pdfinfo. The outside programs run through runProcess(), and running as root changes
 * how the browser and the print engine are started.
 */
#include "support/printing.h"

#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace terevin::test {

namespace {

bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    // The effective user counts, so a program started with raised rights is treated as root too.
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
    runProcess(browser, browserFlags(profile) << u"--no-pdf-header-footer"_s << u"--print-to-pdf="_s + pdf
                                              << QUrl::fromLocalFile(html).toString());
    // The exit code is not consulted: the result says whether a file exists at that path after the
    // run.
    return QFile::exists(pdf);
}

void allowPrintEngineAsRoot()
{
    // Child processes inherit the variable, so this has to be called before the engine starts.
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
        // Choices and check boxes are left out, as are hidden fields; only fields with a text to
        // look for remain.
        if (!f.row->visible || f.kind() == FieldKind::CheckGroup || f.kind() == FieldKind::RadioGroup ||
            f.kind() == FieldKind::CheckBox || printedThroughOtherFields(f.number))
            continue;
        // A memo is checked line by line, so a single lost line is reported by itself with the
        // field's name.
        const QStringList lines =
            f.kind() == FieldKind::Memo ? document.lines(index) : QStringList{document.text(index)};
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty() || line == Document::BlankDate || line == u"-")
                continue;
            // A value "12 345" is sought as "12345" and so matches boxes printed as "1 2 3 4 5".
            // It is a plain substring search: a short value also matches inside a longer one.
            if (!flat.contains(squeezed(line)))
                missing << u"%1: \"%2\""_s.arg(f.name, line);
        }
    }
    return missing;
}

PdfInfo pdfInfo(const QString& pdf)
{
    PdfInfo info;
    // The page range makes pdfinfo print a size line for each page instead of one for the
    // document; the high last page covers the whole of an ordinary file.
    const QString text = runProcess(u"pdfinfo"_s, {u"-f"_s, u"1"_s, u"-l"_s, u"9999"_s, pdf}).out;
    static const QRegularExpression pages(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption);
    static const QRegularExpression size(u"^Page\\s+\\d+ size:\\s+(.*)$"_s, QRegularExpression::MultilineOption);
    // Without a "Pages:" line, as after a failed run, the captured text is empty and the count
    // becomes 0.
    info.pages = pages.match(text).captured(1).toInt();
    for (auto it = size.globalMatch(text); it.hasNext();) {
        const QString described = it.next().captured(1).trimmed();
        // "595.28 x 841.89 pts (A4)" becomes "A4", while "612 x 792 pts (letter)" is kept whole.
        info.pageSizes << (described.endsWith(u"(A4)"_s) ? u"A4"_s : described);
    }
    return info;
}

} // namespace terevin::test

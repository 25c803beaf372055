// Renders one legal-text source, a small HTML page, to an A4 PDF:
//     makepdf <source.html> <output.pdf>
// The build runs it for the two texts that the hint panel's button opens, so the PDFs are never
// kept in the repository. DejaVu Sans is asked for by name: its glyphs cover every Polish letter.

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString fontFamily = u"DejaVu Sans"_s;

int fail(const QString& message)
{
    QTextStream(stderr) << u"makepdf: "_s << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Builds run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return fail(u"użycie: makepdf <źródło.html> <wynik.pdf>"_s);

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return fail(u"nie można otworzyć %1: %2"_s.arg(args.at(1), source.errorString()));
    const QString html = QString::fromUtf8(source.readAll());

    // Without DejaVu, Qt falls back to whatever font it finds; say so rather than fail the build.
    if (!QFontDatabase::families().contains(fontFamily))
        QTextStream(stderr) << u"makepdf: brak czcionki %1 (pakiet fonts-dejavu-core)"_s.arg(fontFamily) << Qt::endl;

    QTextDocument document;
    QFont font(fontFamily);
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setHtml(html);

    // A half-written PDF must not look up to date to the next build.
    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly))
        return fail(u"nie można zapisać %1: %2"_s.arg(args.at(2), output.errorString()));
    {
        QPdfWriter writer(&output);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(300);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(u"Terevin"_s);
        // Unpaginated, print() lays the text out with 2 cm margins and numbers the pages.
        document.print(&writer);
    }
    if (!output.commit())
        return fail(u"nie można zapisać %1: %2"_s.arg(args.at(2), output.errorString()));
    return 0;
}

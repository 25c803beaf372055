/*
 * Both commands take the form of the active tab, fill its page from the Document on the calling
 * thread, and only then hand that page to the print engine inside runWhileBusy. The filled page
 * and the title are plain values, so the busy job needs nothing from the session. A command stops
 * at its first failure or cancelled dialog, and failures go through reportFailure or
 * reportEngineFailure. A finished command ends by emitting status().
 */
#include "app/printcommand.h"

#include "app/busywork.h"
#include "app/exportcommand.h"
#include "app/formtabs.h"
#include "app/prompts.h"
#include "export/formexport.h"
#include "session/session.h"

#include <QDir>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The preview's pictures: a page at its printed size on the screen, 96 logical dots per inch.
constexpr int PreviewDpi = 96;

QString formName(const ExportedForm& form)
{
    return QString::fromUtf16(form.proposedName);
}

} // namespace

PrintCommand::PrintCommand(Session& session, Prompts& prompts, FormTabs& tabs, const DataPaths& paths, QWidget* window)
    : QObject(window)
    , m_session(session)
    , m_prompts(prompts)
    , m_tabs(tabs)
    , m_paths(paths)
    , m_window(window)
{}

// Null means that the user has already been warned, so callers just return without a message of
// their own.
const ExportedForm* PrintCommand::activeForm()
{
    const ExportedForm* form = exportedForm(m_tabs.active());
    if (!form)
        warnNotAFormTab(m_prompts);
    return form;
}

QString PrintCommand::templatePath(const ExportedForm& form) const
{
    return m_paths.templateFile(QString::fromUtf16(form.templateName));
}

// makePdf() calls this from inside its busy job, so it reads nothing but m_paths.
PrintEngine PrintCommand::engine() const
{
    return PrintEngine(m_paths.engineProgram());
}

void PrintCommand::reportEngineFailure(const QString& reason)
{
    m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, PrintEngine::failureMessage(reason));
}

// The engine's failures are its own; the page's and the output file's are the export's.
void PrintCommand::reportFailure(const PdfExport::Result& result)
{
    // Only an engine failure shows its reason; for the others result.reason is dropped in favour
    // of the export's general message.
    if (result.failure == PdfExport::Result::Failure::Engine)
        reportEngineFailure(result.reason);
    else
        tellExportFailed(m_prompts);
}

void PrintCommand::makePdf()
{
    const ExportedForm* form = activeForm();
    if (!form)
        return;
    Prompts::FileDialog dialog;
    dialog.title = u"Zapisz plik PDF"_s;
    dialog.directory = QDir::currentPath();
    dialog.filter = u"Plik PDF (*.pdf)"_s;
    dialog.defaultSuffix = u"pdf"_s;
    dialog.proposedName = formName(*form) + u".pdf"_s;
    // The question about overwriting belongs to the dialog, as makePdf() does not ask again before
    // it writes.
    dialog.confirmOverwrite = true;
    const QString path = m_prompts.saveFileName(dialog);
    if (path.isEmpty())
        return;
    // The page is filled here, where the Document lives; only the engine's work goes to the thread.
    QByteArray page;
    PdfExport::Result made = PdfExport::fillPage(m_session.document(), templatePath(*form), &page);
    const QString title = printedTitle(m_session.document(), *form);
    // The job overwrites made, so the one check below covers both steps: a failed fill skips the
    // engine and leaves its own failure there.
    if (made.ok())
        runWhileBusy(m_window, u"Tworzenie pliku PDF: %1..."_s.arg(formName(*form)),
                     [&] { made = PdfExport::writePage(page, engine(), path, title); });
    if (!made.ok()) {
        reportFailure(made);
        return;
    }
    emit status(u"Utworzono plik PDF "_s + QDir::toNativeSeparators(path));
}

void PrintCommand::print()
{
    const ExportedForm* form = activeForm();
    if (!form)
        return;
    const QString name = formName(*form);
    // One job serves the pictures, the page count and the printing, so what is printed is the page
    // that was previewed.
    PrintableForm job(engine());
    QByteArray page;
    PdfExport::Result prepared = PdfExport::fillPage(m_session.document(), templatePath(*form), &page);
    const QString title = printedTitle(m_session.document(), *form);
    PrintEngine::Result pictured;
    QStringList pages;
    // A pixel ratio of 1.5 gives 96 * 1.5 = 144 dots per inch. The widget is asked here, outside
    // the busy job.
    const int dpi = qRound(PreviewDpi * m_window->devicePixelRatioF());
    if (prepared.ok()) {
        runWhileBusy(m_window, u"Przygotowywanie wydruku: %1..."_s.arg(name), [&] {
            prepared = job.preparePage(page, title);
            if (prepared.ok())
                pictured = job.pageImages(dpi, &pages);
        });
    }
    // This check must come before that of pictured, which still holds its initial value when the
    // preparation failed.
    if (!prepared.ok()) {
        reportFailure(prepared);
        return;
    }
    if (!pictured.ok) {
        reportEngineFailure(pictured.reason);
        return;
    }

    if (!m_prompts.printPreview({u"Podgląd wydruku - "_s + name, pages}))
        return;
    const Prompts::PrintChoice choice = m_prompts.printDialog({name, job.pageCount()});
    if (choice.outcome == Prompts::PrintChoice::Outcome::Cancelled)
        return;
    // Unlike Cancelled, which ends quietly, a dialog that could not be shown is reported with its
    // reason.
    if (choice.outcome == Prompts::PrintChoice::Outcome::Unavailable) {
        reportEngineFailure(choice.reason);
        return;
    }
    PrintSettings settings = choice.settings;
    settings.title = name;
    PrintEngine::Result printed;
    runWhileBusy(m_window, u"Drukowanie: %1..."_s.arg(name), [&] { printed = job.print(settings); });
    if (!printed.ok) {
        reportEngineFailure(printed.reason);
        return;
    }
    // The file is tested first, so a choice with both a file and a printer name is reported as
    // saved to the file.
    if (!settings.outputFile.isEmpty())
        emit status(u"Zapisano wydruk w pliku "_s + QDir::toNativeSeparators(settings.outputFile));
    else if (!settings.printerName.isEmpty())
        emit status(u"Wysłano do drukarki %1: %2"_s.arg(settings.printerName, name));
    else
        emit status(u"Wysłano do drukarki: "_s + name);
}

} // namespace terevin

/*
 * Carries the active tab's form to a PDF file or to a printer. makePdf() asks for a path and
 * leaves the work to FormOutput. print() fills the page from the document, has the engine prepare
 * it and draw the preview, and goes on through the preview, the print dialog and the output check
 * to the printing itself. Both start from formOf(), and end a failure in a message box and a
 * cancelled job or a success in a status line.
 */
#include "commands/printcommand.h"

#include "commands/exportcommand.h"
#include "commands/formoutput.h"
#include "commands/prompts.h"
#include "export/formexport.h"
#include "export/pdfexport.h"
#include "session/session.h"

#include <QDir>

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

PrintCommand::PrintCommand(Session& session, Prompts& prompts, const DataPaths& paths, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_prompts(prompts)
    , m_paths(paths)
{}

// Null means that the warning has already been shown, so callers just return.
const ExportedForm* PrintCommand::formOf(Tab tab)
{
    const ExportedForm* form = exportedForm(tab);
    if (!form)
        warnNotAFormTab(m_prompts);
    return form;
}

void PrintCommand::makePdf(Tab active)
{
    const ExportedForm* form = formOf(active);
    if (!form)
        return;
    const QString path = m_prompts.saveFileName({.title = u"Zapisz plik PDF"_s,
                                                 .directory = QDir::currentPath(),
                                                 .filter = u"Plik PDF (*.pdf)"_s,
                                                 .defaultSuffix = u"pdf"_s,
                                                 .proposedName = formName(*form) + u".pdf"_s,
                                                 .confirmOverwrite = true});
    if (path.isEmpty())
        return;
    // The document's own path goes along so that FormOutput can refuse to overwrite it.
    const IoResult made = FormOutput(m_paths, &m_prompts)
                              .write(m_session.document(), *form, FormOutput::Format::Pdf, path, m_session.filePath());
    // Tested before ok(), so that a cancel ends in a status line and not in an error box.
    if (made.isCancelled()) {
        emit status(u"Przerwano tworzenie pliku PDF."_s);
        return;
    }
    if (!made.ok()) {
        tellOutputFailed(m_prompts, made);
        return;
    }
    emit status(u"Utworzono plik PDF "_s + QDir::toNativeSeparators(path));
}

void PrintCommand::tellPrintFailed(const IoResult& result, const QString& outputFile)
{
    // The message naming the file needs both a chosen output file and a file fault; another fault,
    // or a job sent to a printer, gets the general one.
    if (outputFile.isEmpty() || result.fault != IoResult::Fault::File)
        return tellOutputFailed(m_prompts, result);
    m_prompts.tell(
        Prompts::Icon::Error, u"Błąd!"_s,
        u"Nie można zapisać wydruku w pliku %1: %2"_s.arg(QDir::toNativeSeparators(outputFile), result.reason));
}

void PrintCommand::print(Tab active, qreal pixelRatio)
{
    const ExportedForm* form = formOf(active);
    if (!form)
        return;
    const QString name = formName(*form);
    // The page is filled here, where the Document lives; only the engine's work goes to the thread.
    QByteArray page;
    IoResult prepared =
        FormExport::fill(m_session.document(), m_paths.templateFile(QString::fromUtf16(form->templateName)), &page);
    if (!prepared.ok()) {
        tellOutputFailed(m_prompts, prepared);
        return;
    }
    const QString title = printedTitle(m_session.document(), *form);
    // One job serves both busy runs: the page prepared in the first is the one printed in the
    // second, so the object has to live across the dialogs between them.
    PrintableForm job(PrintEngine(m_paths.engineProgram()));
    QStringList pages;
    // Preview pictures grow with the screen's pixel ratio: 1.0 gives 96 dpi, 1.5 gives 144, and
    // 1.1 gives 105.6, rounded to 106.
    const int dpi = qRound(PreviewDpi * pixelRatio);
    m_prompts.runWhileBusy(u"Przygotowywanie wydruku: %1..."_s.arg(name), [&](JobProgress& progress) {
        job.setProgress(&progress);
        prepared = job.preparePage(page, title);
        if (prepared.ok())
            prepared = job.pageImages(dpi, &pages);
        // The progress belongs to this run alone, while job is used again for printing with
        // another one.
        job.setProgress(nullptr);
    });
    if (prepared.isCancelled()) {
        emit status(u"Przerwano przygotowywanie wydruku."_s);
        return;
    }
    if (!prepared.ok()) {
        tellOutputFailed(m_prompts, prepared);
        return;
    }

    if (!m_prompts.printPreview({u"Podgląd wydruku - "_s + name, pages}))
        return;
    const Prompts::PrintChoice choice = m_prompts.printDialog({name, job.pageCount()});
    if (choice.outcome == Prompts::PrintChoice::Outcome::Cancelled)
        return;
    if (choice.outcome == Prompts::PrintChoice::Outcome::Unavailable) {
        tellOutputFailed(m_prompts, IoResult::engineFailure(PrintEngine::cannotStart(choice.reason)));
        return;
    }
    PrintSettings settings = choice.settings;
    // The print job carries the form's proposed name, replacing whatever title the dialog's
    // settings held.
    settings.title = name;
    if (!settings.outputFile.isEmpty()) {
        // The engine writes an output file itself, without passing through FormOutput::write(), so
        // the path has to be checked here, once the dialog has told it and before printing starts.
        if (const IoResult refused = FormOutput::checkOutput(settings.outputFile, m_session.filePath());
            !refused.ok()) {
            tellOutputFailed(m_prompts, refused);
            return;
        }
    }
    IoResult printed;
    m_prompts.runWhileBusy(u"Drukowanie: %1..."_s.arg(name), [&](JobProgress& progress) {
        job.setProgress(&progress);
        printed = job.print(settings);
        job.setProgress(nullptr);
    });
    if (printed.isCancelled()) {
        emit status(u"Przerwano drukowanie."_s);
        return;
    }
    if (!printed.ok()) {
        tellPrintFailed(printed, settings.outputFile);
        return;
    }
    // An output file takes precedence over a printer name; when both are empty the line names just
    // the form.
    if (!settings.outputFile.isEmpty())
        emit status(u"Zapisano wydruk w pliku "_s + QDir::toNativeSeparators(settings.outputFile));
    else if (!settings.printerName.isEmpty())
        emit status(u"Wysłano do drukarki %1: %2"_s.arg(settings.printerName, name));
    else
        emit status(u"Wysłano do drukarki: "_s + name);
}

} // namespace terevin

/*
 * Turns a form, or bytes made elsewhere, into a file. Both public writers start with the same
 * check of the output path and return its refusal before doing any work. HTML is left to
 * FormExport; for a PDF the page is filled on the calling thread, then a job renders it with the
 * object's engine and writes the bytes. Each step hands back an IoResult, and the first one that
 * is not ok ends the work.
 */
#include "commands/formoutput.h"

#include "commands/prompts.h"
#include "export/formexport.h"
#include "export/pdfexport.h"
#include "session/documentlock.h"
#include "text/atomicfile.h"
#include "text/fileidentity.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A failure's reason is prefixed with the path, as in "path: reason", so the message names the
// file.
IoResult writeOutput(const QByteArray& bytes, const QString& outputPath)
{
    if (const IoResult written = writeFileAtomically(outputPath, bytes); !written.ok())
        return IoResult::failure(u"%1: %2"_s.arg(outputPath, written.reason));
    return IoResult::success();
}

} // namespace

FormOutput::FormOutput(const DataPaths& paths, Prompts* prompts)
    : m_paths(paths)
    , m_prompts(prompts)
    , m_engine(paths.engineProgram())
{}

IoResult FormOutput::checkOutput(const QString& outputPath, const QString& documentPath)
{
    const QString shown = QDir::toNativeSeparators(outputPath);
    if (isSameFile(outputPath, documentPath))
        return IoResult::refusedOutput(u"plik wyjściowy jest plikiem dokumentacji: %1"_s.arg(shown));
    // Filled by isHeldElsewhere() when it answers true, and read just in that case.
    DocumentLock::Holder holder;
    if (DocumentLock::isHeldElsewhere(outputPath, &holder))
        return IoResult::refusedOutput(u"plik wyjściowy jest plikiem dokumentacji otwartym na %1 przez %2: %3"_s.arg(
            holder.host, holder.user, shown));
    return IoResult::success();
}

IoResult FormOutput::writeBytes(const QByteArray& bytes, const QString& outputPath, const QString& documentPath)
{
    if (const IoResult refused = checkOutput(outputPath, documentPath); !refused.ok())
        return refused;
    return writeOutput(bytes, outputPath);
}

IoResult FormOutput::write(const Document& document, const ExportedForm& form, Format format, const QString& outputPath,
                           const QString& documentPath)
{
    if (const IoResult refused = checkOutput(outputPath, documentPath); !refused.ok())
        return refused;
    if (format == Format::Html)
        return FormExport::write(document, m_paths.templateFile(QString::fromUtf16(form.templateName)), outputPath);
    return writePdf(document, form, outputPath);
}

IoResult FormOutput::writePdf(const Document& document, const ExportedForm& form, const QString& outputPath)
{
    QByteArray page;
    if (const IoResult filled =
            FormExport::fill(document, m_paths.templateFile(QString::fromUtf16(form.templateName)), &page);
        !filled.ok())
        return filled;
    const QString title = printedTitle(document, form); // read here, where the Document lives
    IoResult made;
    // The job works through references to this method's locals, which holds because both ways of
    // running it below finish before the method returns.
    const auto job = [&](JobProgress& progress) {
        m_engine.setProgress(&progress);
        QByteArray pdf;
        made = PdfExport::renderPage(page, m_engine, &pdf, title);
        // Nothing is written unless rendering succeeded, so a failed render leaves an existing
        // file at outputPath as it was.
        if (made.ok())
            made = writeOutput(pdf, outputPath);
        // m_engine outlives this progress object, so the pointer must be dropped before the job
        // ends.
        m_engine.setProgress(nullptr);
    };
    if (m_prompts) {
        m_prompts->runWhileBusy(u"Tworzenie pliku PDF: %1..."_s.arg(QString::fromUtf16(form.proposedName)), job);
    } else {
        JobProgress unseen;
        job(unseen);
    }
    return made;
}

} // namespace terevin

#pragma once

#include "document/document.h"
#include "export/printengine.h"
#include "platform/datapaths.h"
#include "text/ioresult.h"

#include <QByteArray>
#include <QString>

namespace terevin {

class Prompts;
struct ExportedForm;

// The one way a form goes to a path, for the window ("Utwórz HTML", "Utwórz PDF"), the command
// line and the register: its HTML page or its PDF, written atomically, and never over the open
// document nor over a document file that another instance holds, whatever the path's spelling
// (another name, a symbolic or hard link, a bind mount). One object makes one command's outputs:
// its PDFs come from one engine process.
class FormOutput {
public:
    enum class Format { Html, Pdf };

    // With prompts, the engine's work runs while the window shows it busy.
    explicit FormOutput(const DataPaths& paths, Prompts* prompts = nullptr);

    // The form of document written to outputPath; documentPath is the open document's own file
    // (empty for one never saved). The page is filled on the calling thread, the Document's.
    IoResult write(const Document& document, const ExportedForm& form, Format format, const QString& outputPath,
                   const QString& documentPath);

    // Bytes made elsewhere (a register's export), written to outputPath under the same rule.
    static IoResult writeBytes(const QByteArray& bytes, const QString& outputPath, const QString& documentPath);

    // The rule alone, for an output that another program writes (the engine's print to a file):
    // success, or the refusal with its message.
    static IoResult checkOutput(const QString& outputPath, const QString& documentPath);

private:
    IoResult writePdf(const Document& document, const ExportedForm& form, const QString& outputPath);

    DataPaths m_paths;
    Prompts* m_prompts;
    PrintEngine m_engine;
};

} // namespace terevin

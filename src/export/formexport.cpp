#include "export/formexport.h"

#include "export/templatefiller.h"
#include "text/atomicfile.h"
#include "text/boundedfile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// clang-format off
constexpr ExportedForm Forms[] = {
    {Tab::Card,        u"karta wypadku", u"Karta wypadku",    u"Eksportuj Kartę wypadku",    u"karta"},
    {Tab::Protocol,    u"protokol",      u"Protokół wypadku", u"Eksportuj Protokół wypadku", u"protokol"},
    {Tab::Statistical, u"Z-KW",          u"Z-KW",             u"Eksportuj Z-KW",             u"zkw"},
};
// clang-format on

// A template is a page of HTML; a pipe or a huge file in its place is not one.
constexpr qint64 MaxTemplateBytes = 64 * 1024 * 1024;

} // namespace

std::span<const ExportedForm> exportedForms()
{
    return Forms;
}

const ExportedForm* exportedForm(Tab tab)
{
    for (const ExportedForm& form : Forms) {
        if (form.tab == tab)
            return &form;
    }
    return nullptr;
}

namespace FormExport {

IoResult write(const Document& document, const QString& templatePath, const QString& outputPath)
{
    QFile templateFile(templatePath);
    if (const IoResult opened = openBounded(templateFile, MaxTemplateBytes); !opened.ok())
        return IoResult::failure(u"%1: %2"_s.arg(templatePath, opened.reason));
    const QByteArray templateBytes = templateFile.readAll();
    const TemplateFiller filler(document);
    bool templateFault = false; // the template names no field: its line is the reason
    const IoResult written = writeFileAtomically(outputPath, [&](QIODevice& out, QString* reason) {
        const IoResult filled = filler.fill(templateBytes, out);
        templateFault = !filled.ok() && filled.line > 0;
        if (templateFault)
            *reason = u"%1, wiersz %2: %3"_s.arg(templatePath).arg(filled.line).arg(filled.reason);
        return filled.ok();
    });
    if (written.ok() || templateFault)
        return written;
    return IoResult::failure(u"%1: %2"_s.arg(outputPath, written.reason));
}

} // namespace FormExport
} // namespace terevin

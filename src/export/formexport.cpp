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
    {Tab::Card,        u"karta wypadku", u"Karta wypadku",    u"Eksportuj Kartę wypadku",    u"karta",    nullptr},
    {Tab::Protocol,    u"protokol",      u"Protokół wypadku", u"Eksportuj Protokół wypadku", u"protokol", nullptr},
    {Tab::Statistical, u"Z-KW",          u"Z-KW",             u"Eksportuj Z-KW",             u"zkw",      u"Statystyczna karta wypadku"},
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

QString printedTitle(const Document& document, const ExportedForm& form)
{
    QString title = QString::fromUtf16(form.printedName ? form.printedName : form.proposedName);
    if (form.tab != Tab::Protocol)
        return title;
    // "Protokół Nr … / … r.": the number, and the year after it when there is one.
    const QString number = document.text(u"object400").trimmed();
    const QString year = document.text(u"object401").trimmed();
    if (!number.isEmpty())
        title += u" nr "_s + number + (year.isEmpty() ? QString() : u'/' + year);
    return title;
}

namespace FormExport {

namespace {

// The template's bytes, from a regular file of a bounded size.
IoResult readTemplate(const QString& templatePath, QByteArray* bytes)
{
    QFile templateFile(templatePath);
    if (const IoResult opened = openBounded(templateFile, MaxTemplateBytes); !opened.ok())
        return IoResult::failure(u"%1: %2"_s.arg(templatePath, opened.reason));
    *bytes = templateFile.readAll();
    return IoResult::success();
}

QString templateFault(const QString& templatePath, const IoResult& filled)
{
    return u"%1, wiersz %2: %3"_s.arg(templatePath).arg(filled.line).arg(filled.reason);
}

} // namespace

IoResult fill(const Document& document, const QString& templatePath, QByteArray* html)
{
    QByteArray templateBytes;
    if (const IoResult read = readTemplate(templatePath, &templateBytes); !read.ok())
        return read;
    const IoResult filled = TemplateFiller(document).fill(templateBytes, html);
    return filled.ok() ? filled : IoResult::failure(templateFault(templatePath, filled));
}

// The page goes into the file as it is filled: a memo of any length is never held twice.
IoResult write(const Document& document, const QString& templatePath, const QString& outputPath)
{
    QByteArray templateBytes;
    if (const IoResult read = readTemplate(templatePath, &templateBytes); !read.ok())
        return read;
    const TemplateFiller filler(document);
    bool inTemplate = false; // the template names no field: its line is the reason
    const IoResult written = writeFileAtomically(outputPath, [&](QIODevice& out, QString* reason) {
        const IoResult filled = filler.fill(templateBytes, out);
        inTemplate = !filled.ok() && filled.line > 0;
        if (inTemplate)
            *reason = templateFault(templatePath, filled);
        return filled.ok();
    });
    if (written.ok() || inTemplate)
        return written;
    return IoResult::failure(u"%1: %2"_s.arg(outputPath, written.reason));
}

} // namespace FormExport
} // namespace terevin

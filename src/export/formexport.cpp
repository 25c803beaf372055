#include "export/formexport.h"

#include "export/templatefiller.h"

#include <QFile>
#include <QSaveFile>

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

Page fill(const Document& document, const QString& templatePath)
{
    Page page;
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly)) {
        page.reason = u"%1: %2"_s.arg(templatePath, templateFile.errorString());
        return page;
    }
    TemplateFiller filler(document);
    const TemplateFiller::Result filled = filler.fill(templateFile.readAll());
    if (!filled.ok) {
        page.reason = u"%1, wiersz %2: %3"_s.arg(templatePath).arg(filled.line).arg(filled.reason);
        return page;
    }
    page.ok = true;
    page.html = filled.output;
    return page;
}

QString saveAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    // flush() first: on Qt 6.4 commit() reports success after a failed final flush (a full disk).
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() || !out.commit())
        return u"%1: %2"_s.arg(path, out.errorString());
    return {};
}

Result write(const Document& document, const QString& templatePath, const QString& outputPath)
{
    Result result;
    const Page page = fill(document, templatePath);
    if (!page.ok) {
        result.reason = page.reason;
        return result;
    }
    result.reason = saveAtomically(outputPath, page.html);
    result.ok = result.reason.isEmpty();
    return result;
}

} // namespace FormExport
} // namespace terevin

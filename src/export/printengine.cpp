#include "export/printengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The engine starts every reason it gives with its name.
const QString ReasonPrefix = u"terevin-render: "_s;

// What the engine said last on its standard error: its own reason, else the last line of the
// browser engine's log without its "[pid:tid:time:ERROR:file(line)]" prefix.
QString reasonFrom(const QString& err)
{
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(ReasonPrefix))
            return it->mid(ReasonPrefix.size()).trimmed();
    }
    static const QRegularExpression logPrefix(u"^\\[[^\\]]*\\]\\s*"_s);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = QString(*it).remove(logPrefix).trimmed();
        if (!line.isEmpty())
            return line;
    }
    return {};
}

} // namespace

PrintEngine::PrintEngine(const QString& program, int timeoutMs)
    : m_program(program)
    , m_timeoutMs(timeoutMs)
{}

QString PrintEngine::failureMessage(const QString& reason)
{
    return u"Nie można uruchomić modułu drukowania: %1"_s.arg(reason);
}

PrintEngine::Result PrintEngine::run(const QStringList& arguments) const
{
    Result result;
    if (!QFileInfo(m_program).isExecutable()) {
        result.reason = u"nie znaleziono programu %1"_s.arg(QDir::toNativeSeparators(m_program));
        return result;
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The engine shows nothing, so it needs no display, whatever the editor runs on.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(environment);
    process.start(m_program, arguments);
    if (!process.waitForStarted(m_timeoutMs)) {
        result.reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(m_program), process.errorString());
        return result;
    }
    if (!process.waitForFinished(m_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.reason = u"moduł nie skończył pracy w ciągu %1 s"_s.arg(m_timeoutMs / 1000);
        return result;
    }
    const QString said = reasonFrom(QString::fromUtf8(process.readAllStandardError()));
    if (process.exitStatus() == QProcess::CrashExit) {
        result.reason = said.isEmpty() ? u"moduł uległ awarii"_s : u"moduł uległ awarii (%1)"_s.arg(said);
        return result;
    }
    if (process.exitCode() != 0) {
        result.reason = said.isEmpty() ? u"moduł zakończył pracę z kodem %1"_s.arg(process.exitCode()) : said;
        return result;
    }
    result.ok = true;
    return result;
}

PrintEngine::Result PrintEngine::makePdf(const QByteArray& html, QByteArray* pdf, const QString& title) const
{
    Result result;
    QTemporaryDir work;
    const QString page = work.filePath(u"strona.htm"_s);
    const QString output = work.filePath(u"strona.pdf"_s);
    QFile file(page);
    if (!work.isValid() || !file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.flush()) {
        result.reason = u"nie można zapisać pliku tymczasowego %1"_s.arg(QDir::toNativeSeparators(page));
        return result;
    }
    file.close();
    QStringList arguments = {u"pdf"_s, page, output};
    if (!title.isEmpty())
        arguments << u"--title"_s << title;
    result = run(arguments);
    if (!result.ok)
        return result;
    QFile made(output);
    if (!made.open(QIODevice::ReadOnly) || !(*pdf = made.readAll()).startsWith("%PDF-")) {
        result.ok = false;
        result.reason = u"moduł nie utworzył pliku PDF"_s;
    }
    return result;
}

PrintEngine::Result PrintEngine::pageImages(const QString& pdfPath, const QString& directory, int dpi,
                                            QStringList* images) const
{
    images->clear();
    Result result = run({u"pages"_s, pdfPath, directory, u"--dpi"_s, QString::number(dpi)});
    if (!result.ok)
        return result;
    const QDir dir(directory);
    for (const QString& name : dir.entryList({u"page-*.png"_s}, QDir::Files, QDir::Name))
        images->append(dir.filePath(name));
    if (images->isEmpty()) {
        result.ok = false;
        result.reason = u"moduł nie utworzył obrazów stron"_s;
    }
    return result;
}

PrintEngine::Result PrintEngine::print(const QString& pdfPath, const PrintSettings& settings) const
{
    QStringList arguments = {u"print"_s, pdfPath};
    if (!settings.outputFile.isEmpty())
        arguments << u"--output"_s << settings.outputFile;
    else if (!settings.printerName.isEmpty())
        arguments << u"--printer"_s << settings.printerName;
    if (!settings.title.isEmpty())
        arguments << u"--title"_s << settings.title;
    arguments << u"--copies"_s << QString::number(std::max(settings.copies, 1));
    arguments << (settings.collate ? u"--collate"_s : u"--no-collate"_s);
    if (settings.grayscale)
        arguments << u"--grayscale"_s;
    arguments << u"--duplex"_s
              << (settings.duplex == PrintSettings::Duplex::LongSide    ? u"long"_s
                  : settings.duplex == PrintSettings::Duplex::ShortSide ? u"short"_s
                                                                        : u"none"_s);
    if (!settings.pages.isEmpty())
        arguments << u"--pages"_s << settings.pages;
    if (settings.dpi > 0)
        arguments << u"--dpi"_s << QString::number(settings.dpi);
    return run(arguments);
}

} // namespace terevin

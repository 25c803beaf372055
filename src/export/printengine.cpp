#include "export/printengine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <functional>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The engine starts every reason it gives with its name, and every answer to a step of a job.
const QString ReasonPrefix = u"terevin-render: "_s;
const QByteArray Done = "terevin-render: done";
const QByteArray Failed = "terevin-render: failed: ";
// What the engine wrote last on its standard error is all that a reason needs.
constexpr qsizetype KeptErrorBytes = 64 * 1024;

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

// The engine of one job, "terevin-render job": each step is a line of its standard input, the
// arguments of one of its modes, and it answers each with a line of its standard output.
class EngineJob {
public:
    EngineJob(const QString& program, int timeoutMs)
        : m_program(program)
        , m_timeoutMs(timeoutMs)
    {}
    ~EngineJob() { end(); }

    IoResult step(const QStringList& arguments)
    {
        if (!m_process) {
            if (const IoResult started = start(); !started.ok())
                return started;
        }
        const QByteArray request = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
        m_process->write(request + '\n');
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            if (m_process->canReadLine()) {
                const QByteArray line = m_process->readLine().trimmed();
                if (line == Done)
                    return IoResult::success();
                if (line.startsWith(Failed))
                    return IoResult::engineFailure(QString::fromUtf8(line.mid(Failed.size())));
                continue; // not an answer: something the browser engine printed
            }
            const qint64 left = m_timeoutMs - waited.elapsed();
            const bool ready = left > 0 && m_process->waitForReadyRead(int(left));
            keepErrors();
            if (ready)
                continue;
            if (m_process->state() == QProcess::NotRunning)
                return ended();
            if (waited.elapsed() >= m_timeoutMs) {
                end();
                return IoResult::engineFailure(u"moduł nie skończył pracy w ciągu %1 s"_s.arg(m_timeoutMs / 1000));
            }
        }
    }

    // The job is over: the engine reads the end of its input and goes.
    void end()
    {
        if (!m_process)
            return;
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(m_timeoutMs)) {
            m_process->kill();
            m_process->waitForFinished();
        }
        m_process.reset();
        m_errors.clear();
    }

private:
    IoResult start()
    {
        if (!QFileInfo(m_program).isExecutable())
            return IoResult::engineFailure(u"nie znaleziono programu %1"_s.arg(QDir::toNativeSeparators(m_program)));
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The engine shows nothing, so it needs no display, whatever the editor runs on.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_process->setProcessEnvironment(environment);
        m_process->start(m_program, {u"job"_s});
        if (!m_process->waitForStarted(m_timeoutMs)) {
            const QString reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(m_program), m_process->errorString());
            m_process.reset();
            return IoResult::engineFailure(reason);
        }
        return IoResult::success();
    }

    void keepErrors()
    {
        m_errors += m_process->readAllStandardError();
        if (m_errors.size() > KeptErrorBytes)
            m_errors.remove(0, m_errors.size() - KeptErrorBytes);
    }

    // The engine went before it answered: why, as it said or as the system saw it.
    IoResult ended()
    {
        keepErrors();
        const QString said = reasonFrom(QString::fromUtf8(m_errors));
        const bool crashed = m_process->exitStatus() == QProcess::CrashExit;
        const int code = m_process->exitCode();
        m_process.reset();
        m_errors.clear();
        if (crashed)
            return IoResult::engineFailure(said.isEmpty() ? u"moduł uległ awarii"_s
                                                          : u"moduł uległ awarii (%1)"_s.arg(said));
        if (!said.isEmpty())
            return IoResult::engineFailure(said);
        return IoResult::engineFailure(code != 0 ? u"moduł zakończył pracę z kodem %1"_s.arg(code)
                                                 : u"moduł zakończył pracę bez odpowiedzi"_s);
    }

    QString m_program;
    int m_timeoutMs;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errors;
};

} // namespace

// The engine's process belongs to a thread of its own, so that the steps of one job may come
// from different threads (each command's work runs on a thread while the window waits).
class PrintEngine::Process {
public:
    Process(const QString& program, int timeoutMs)
    {
        m_thread.setObjectName(u"terevin-render"_s);
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([&] { m_job = std::make_unique<EngineJob>(program, timeoutMs); });
    }
    // The context comes back to the thread that ends the job, so that it goes with the object.
    ~Process()
    {
        QThread* ending = QThread::currentThread();
        run([&] {
            m_job.reset();
            m_context.moveToThread(ending);
        });
        m_thread.quit();
        m_thread.wait();
    }

    IoResult step(const QStringList& arguments)
    {
        IoResult result;
        run([&] { result = m_job->step(arguments); });
        return result;
    }

private:
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context; // lives on m_thread
    std::unique_ptr<EngineJob> m_job;
};

PrintEngine::PrintEngine(const QString& program, int timeoutMs)
    : m_program(program)
    , m_timeoutMs(timeoutMs)
{}

PrintEngine::~PrintEngine() = default;
PrintEngine::PrintEngine(PrintEngine&&) noexcept = default;
PrintEngine& PrintEngine::operator=(PrintEngine&&) noexcept = default;

QString PrintEngine::failureMessage(const QString& reason)
{
    return u"Nie można uruchomić modułu drukowania: %1"_s.arg(reason);
}

IoResult PrintEngine::step(const QStringList& arguments)
{
    if (!m_process)
        m_process = std::make_unique<Process>(m_program, m_timeoutMs);
    return m_process->step(arguments);
}

IoResult PrintEngine::makePdf(const QString& htmlPath, const QString& pdfPath)
{
    QFile::remove(pdfPath); // what lies there afterwards is the engine's
    IoResult result = step({u"pdf"_s, htmlPath, pdfPath});
    if (!result.ok())
        return result;
    QFile made(pdfPath);
    if (!made.open(QIODevice::ReadOnly) || made.read(5) != "%PDF-")
        return IoResult::engineFailure(u"moduł nie utworzył pliku PDF"_s);
    return result;
}

IoResult PrintEngine::pageImages(const QString& pdfPath, const QString& directory, int dpi, QStringList* images)
{
    images->clear();
    IoResult result = step({u"pages"_s, pdfPath, directory, u"--dpi"_s, QString::number(dpi)});
    if (!result.ok())
        return result;
    const QDir dir(directory);
    for (const QString& name : dir.entryList({u"page-*.png"_s}, QDir::Files, QDir::Name))
        images->append(dir.filePath(name));
    if (images->isEmpty())
        return IoResult::engineFailure(u"moduł nie utworzył obrazów stron"_s);
    return result;
}

IoResult PrintEngine::print(const QString& pdfPath, const PrintSettings& settings)
{
    return step(QStringList{u"print"_s, pdfPath} + settings.toArguments());
}

} // namespace terevin

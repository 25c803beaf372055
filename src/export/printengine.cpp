#include "export/printengine.h"

#include "export/pdffile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// The engine starts every reason it gives with its name, and every line it says to a job.
const QString ReasonPrefix = u"terevin-render: "_s;
const QByteArray Said = "terevin-render: ";
// What the engine wrote last on its standard error is all that a reason needs.
constexpr qsizetype KeptErrorBytes = 64 * 1024;
// How often a waiting step looks whether the user stopped the job.
constexpr int PollMs = 100;
// The engine gives a step up itself after the job's limit without progress; an engine that says
// nothing at all (stopped, or hung in itself) is given up a little later.
int silenceLimitMs(int timeoutMs)
{
    return timeoutMs + std::max(1000, timeoutMs / 4);
}

// The browser engine refuses to run as root with its sandbox on, and the program never turns
// the sandbox off for the user (the tests do, for themselves, with the variables below).
bool refusedAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
           !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(u"--no-sandbox"_s);
#else
    return false;
#endif
}

QString asRootMessage()
{
    return u"Drukowanie i PDF nie działają z konta administratora (root). Uruchom program jako zwykły użytkownik."_s;
}

QString timedOutMessage(int seconds)
{
    return u"Przekroczono czas oczekiwania na moduł drukowania: przez %1 s nie zrobił postępu."_s.arg(seconds);
}

QString notDoneMessage(const QString& reason)
{
    return u"Moduł drukowania nie wykonał zadania: %1"_s.arg(reason);
}

// The engine's own reason on its standard error, if it gave one. The browser engine's log lines
// ("Sandboxing disabled by user.") say nothing of why a job failed and are no reason.
QString ownReason(const QString& err)
{
    const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(ReasonPrefix))
            return it->mid(ReasonPrefix.size()).trimmed();
    }
    return {};
}

// "P TEXT" of a progress line.
JobProgress::Step progressStep(const QByteArray& said)
{
    const qsizetype blank = said.indexOf(' ');
    bool ok = false;
    const int percent = said.left(blank).toInt(&ok);
    return {QString::fromUtf8(blank < 0 ? QByteArray() : said.mid(blank + 1)), ok ? std::clamp(percent, -1, 100) : -1};
}

// The engine of one job, "terevin-render job": each step is a line of its standard input, the
// arguments of one of its modes, and it answers each with a line of its standard output, after
// lines that tell how the step goes.
class EngineJob {
public:
    EngineJob(const QString& program, int timeoutMs)
        : m_program(program)
        , m_timeoutMs(timeoutMs)
    {}
    ~EngineJob() { end(); }

    IoResult step(const QStringList& arguments, JobProgress* progress)
    {
        if (progress && progress->isCancelled())
            return IoResult::cancelled();
        if (!m_process) {
            if (const IoResult started = start(); !started.ok())
                return started;
        }
        const QByteArray request = QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
        m_process->write(request + '\n');
        QElapsedTimer silent; // since the engine last said anything
        silent.start();
        for (;;) {
            while (m_process->canReadLine()) {
                const QByteArray line = m_process->readLine().trimmed();
                if (!line.startsWith(Said))
                    continue; // not an answer: something the browser engine printed
                silent.restart();
                const QByteArray said = line.mid(Said.size());
                if (said == "done")
                    return IoResult::success();
                if (said.startsWith("failed: "))
                    return IoResult::engineFailure(notDoneMessage(QString::fromUtf8(said.mid(8))));
                if (said.startsWith("timeout ")) {
                    end();
                    return IoResult::engineFailure(timedOutMessage(said.mid(8).toInt()));
                }
                if (said.startsWith("progress ") && progress)
                    progress->report(progressStep(said.mid(9)));
            }
            if (progress && progress->isCancelled()) {
                abort();
                return IoResult::cancelled();
            }
            if (m_process->state() == QProcess::NotRunning)
                return ended();
            if (silent.elapsed() >= silenceLimitMs(m_timeoutMs)) {
                abort();
                return IoResult::engineFailure(timedOutMessage(int(silent.elapsed() / 1000)));
            }
            m_process->waitForReadyRead(PollMs);
            keepErrors();
        }
    }

    // The job is over: the engine reads the end of its input and goes.
    void end()
    {
        if (!m_process)
            return;
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(m_timeoutMs))
            abort();
        m_process.reset();
        m_errors.clear();
    }

private:
    IoResult start()
    {
        if (!QFileInfo(m_program).isExecutable())
            return IoResult::engineFailure(
                PrintEngine::cannotStart(u"nie znaleziono programu %1"_s.arg(QDir::toNativeSeparators(m_program))));
        if (refusedAsRoot())
            return IoResult::engineFailure(asRootMessage());
        m_process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The engine shows nothing, so it needs no display, whatever the editor runs on.
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_process->setProcessEnvironment(environment);
        m_process->start(m_program, {u"job"_s, u"--no-progress-ms"_s, QString::number(m_timeoutMs)});
        if (!m_process->waitForStarted(m_timeoutMs)) {
            const QString reason = u"%1: %2"_s.arg(QDir::toNativeSeparators(m_program), m_process->errorString());
            m_process.reset();
            return IoResult::engineFailure(PrintEngine::cannotStart(reason));
        }
        return IoResult::success();
    }

    // Stopped at once: the user does not wait for an engine that is given up.
    void abort()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished();
        m_process.reset();
        m_errors.clear();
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
        const QString errors = QString::fromUtf8(m_errors);
        const QString said = ownReason(errors);
        const bool crashed = m_process->exitStatus() == QProcess::CrashExit;
        const int code = m_process->exitCode();
        m_process.reset();
        m_errors.clear();
        if (errors.contains(u"Running as root without --no-sandbox is not supported"_s))
            return IoResult::engineFailure(asRootMessage());
        if (crashed)
            return IoResult::engineFailure(said.isEmpty() ? u"Moduł drukowania uległ awarii."_s
                                                          : u"Moduł drukowania uległ awarii: %1"_s.arg(said));
        if (!said.isEmpty())
            return IoResult::engineFailure(notDoneMessage(said));
        return IoResult::engineFailure(code != 0 ? u"Moduł drukowania zakończył pracę z kodem %1."_s.arg(code)
                                                 : u"Moduł drukowania zakończył pracę bez odpowiedzi."_s);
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

    IoResult step(const QStringList& arguments, JobProgress* progress)
    {
        IoResult result;
        run([&] { result = m_job->step(arguments, progress); });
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

QString PrintEngine::cannotStart(const QString& reason)
{
    return u"Nie można uruchomić modułu drukowania: %1"_s.arg(reason);
}

IoResult PrintEngine::step(const QStringList& arguments)
{
    if (!m_process)
        m_process = std::make_unique<Process>(m_program, m_timeoutMs);
    return m_process->step(arguments, m_progress);
}

IoResult PrintEngine::makePdf(const QString& htmlPath, const QString& pdfPath, const QString& title, QByteArray* bytes)
{
    QFile::remove(pdfPath); // what lies there afterwards is the engine's
    QStringList arguments = {u"pdf"_s, htmlPath, pdfPath};
    if (!title.isEmpty())
        arguments << u"--title"_s << title;
    IoResult result = step(arguments);
    if (!result.ok())
        return result;
    // A file cut short, or one that only begins as a PDF does, is no PDF to print or hand on.
    QFile made(pdfPath);
    QString reason = made.errorString();
    QByteArray pdf;
    if (!made.open(QIODevice::ReadOnly) || !pdf::isComplete(pdf = made.readAll(), &reason))
        return IoResult::engineFailure(u"Moduł drukowania nie utworzył pliku PDF: %1"_s.arg(reason));
    if (bytes)
        *bytes = std::move(pdf);
    return result;
}

IoResult PrintEngine::pageImages(const QString& pdfPath, const QString& directory, int dpi, QStringList* images)
{
    images->clear();
    IoResult result = step({u"pages"_s, pdfPath, directory, u"--dpi"_s, QString::number(dpi)});
    if (!result.ok())
        return result;
    const QDir dir(directory);
    QStringList names = dir.entryList({u"page-*.png"_s}, QDir::Files);
    // The numbers have three digits or more: page-1000.png comes after page-999.png.
    std::ranges::sort(
        names, [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    for (const QString& name : std::as_const(names))
        images->append(dir.filePath(name));
    if (images->isEmpty())
        return IoResult::engineFailure(u"Moduł drukowania nie utworzył obrazów stron."_s);
    return result;
}

IoResult PrintEngine::print(const QString& pdfPath, const PrintSettings& settings)
{
    return step(QStringList{u"print"_s, pdfPath} + settings.toArguments());
}

} // namespace terevin

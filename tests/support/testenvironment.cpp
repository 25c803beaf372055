/*
 * Keeps tests away from the real user's settings and gives them helpers for fixture files and
 * outside programs. The environment variables are changed for the whole process, and programs
 * started later with the default environment inherit them, so a TestEnvironment has to exist
 * before anything looks up its directories.
 */
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace terevin::test {

TestEnvironment::TestEnvironment()
{
    const QString base = m_dir.path();
    const auto point = [&](const char* variable, const QString& sub) {
        const QString dir = base + u'/' + sub;
        // The directory is made before the variable names it, so a program that reads the variable
        // finds it existing.
        QDir().mkpath(dir);
        qputenv(variable, dir.toUtf8());
    };
    point("HOME", u"home"_s);
    point("XDG_DATA_HOME", u"home/.local/share"_s);
    point("XDG_CONFIG_HOME", u"home/.config"_s);
    point("XDG_CACHE_HOME", u"home/.cache"_s);
    point("XDG_DATA_DIRS", u"usr/share"_s);
    point("XDG_RUNTIME_DIR", u"run"_s);
    // The XDG rules require a runtime directory that only its owner can enter, and Qt checks this.
    QFile::setPermissions(base + u"/run"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString testData(const QString& relative)
{
    return QString::fromUtf8(TEREVIN_TEST_DATA) + u'/' + relative;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProcessRun runProcess(const QString& program, const QStringList& arguments, int timeoutMs,
                      const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    // False covers a program that could not start as well as one that ran out of time; exitCode
    // stays -1 and any output is dropped.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to end, so that it is not still running when the QProcess
        // is destroyed.
        process.waitForFinished();
        run.err = process.errorString();
        return run;
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // A crashed program keeps exitCode -1, but what it printed is still returned.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

} // namespace terevin::test

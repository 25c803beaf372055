#include "platform/windowsregistration.h"

#include <QStringEncoder>
#include <QStringList>

#ifdef Q_OS_WIN
#include "text/atomicfile.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#endif

using namespace Qt::StringLiterals;

namespace terevin {

namespace RegistryScript {

namespace {

const QString ExecutableName = u"Terevin.exe"_s;

// A key's unnamed value: only backslashes and double quotes are escaped, every other
// character (a "$", a Polish letter) stays as it is.
QString defaultValue(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', u"\\\\"_s);
    escaped.replace(u'"', u"\\\""_s);
    return u"@=\""_s + escaped + u'"';
}

} // namespace

QString programDirectory(const QString& dirPath)
{
    QString dir = dirPath;
    dir.replace(u'/', u'\\');
    if (!dir.endsWith(u'\\'))
        dir += u'\\';
    return dir;
}

QString iconPath(const QString& programDir)
{
    return programDir + u"qbtfile.ico,0"_s;
}

QString text(const QString& programDir)
{
    const QString executable = programDir + ExecutableName;
    const QString icon = iconPath(programDir);
    const QStringList lines = {
        u"Windows Registry Editor Version 5.00"_s,
        QString(),
        u"[HKEY_CLASSES_ROOT\\.qbt\\shell\\open\\command]"_s,
        defaultValue(u'"' + executable + u"\" \"%1\""_s),
        QString(),
        u"[HKEY_CLASSES_ROOT\\.qbt\\DefaultIcon]"_s,
        defaultValue(icon),
        QString(),
        u"[HKEY_CLASSES_ROOT\\Applications\\Terevin.exe\\shell\\open\\command]"_s,
        defaultValue(executable),
        QString(),
        u"[HKEY_CLASSES_ROOT\\qbt_auto_file\\shell\\open\\command]"_s,
        defaultValue(executable),
        QString(),
        u"[HKEY_CLASSES_ROOT\\Applications\\Terevin.exe\\DefaultIcon]"_s,
        defaultValue(icon),
    };
    QString script;
    for (const QString& line : lines)
        script += line + u"\r\n"_s;
    return script;
}

QByteArray encode(const QString& script)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(script);
}

} // namespace RegistryScript

#ifdef Q_OS_WIN
WindowsRegistration::WindowsRegistration(const QString& programDirPath)
    : m_programDir(RegistryScript::programDirectory(QDir::toNativeSeparators(programDirPath)))
{}

QString WindowsRegistration::ensureRegistered()
{
    const QString iconPath = RegistryScript::iconPath(m_programDir);
    const QSettings icon(u"HKEY_CLASSES_ROOT\\.qbt\\DefaultIcon"_s, QSettings::NativeFormat);
    if (icon.value(u"Default"_s).toString() == iconPath)
        return {};

    // A directory of our own, not the current one, so that the script imported is the one written.
    QTemporaryDir dir;
    if (!dir.isValid())
        return u"Nie można utworzyć katalogu tymczasowego: %1"_s.arg(dir.errorString());
    const QString scriptPath = dir.filePath(u"qbtfile.reg"_s);
    const QByteArray bytes = RegistryScript::encode(RegistryScript::text(m_programDir));
    if (const IoResult written = writeFileAtomically(scriptPath, bytes); !written.ok())
        return u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(scriptPath), written.reason);

    // The registry editor of the system directory, never one found beside the program or in the
    // current directory. Its result is not read: the check runs again at the next start.
    const QString windowsDir = qEnvironmentVariable("SystemRoot", u"C:\\Windows"_s);
    const QString regedit = QDir(windowsDir).filePath(u"regedit.exe"_s);
    QProcess process;
    process.start(regedit, {u"/s"_s, QDir::toNativeSeparators(scriptPath)});
    if (!process.waitForStarted())
        return u"Nie można uruchomić %1: %2"_s.arg(QDir::toNativeSeparators(regedit), process.errorString());
    process.waitForFinished(-1);
    return {};
}
#endif

} // namespace terevin

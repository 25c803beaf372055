/*
 * Turns the executable's directory and the user's configuration directory into the paths of data,
 * plugins, engine and settings. The layout is decided once, from where the data directory was
 * found, and the later choices between beside the program and under the prefix depend on it. Paths
 * are returned even when nothing exists there.
 */
#include "platform/datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {
const QString OptionsFileName = u"options"_s;
const QString WindowFileName = u"window"_s;
#ifdef Q_OS_WIN
// A constant instead of conditional code at each use keeps both file names compiled on every
// system.
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif
} // namespace

DataPaths::DataPaths(const QString& dataDir, const QString& programDir, const QString& configDir, Layout layout)
    : m_dataDir(dataDir)
    , m_programDir(programDir)
    , m_configDir(configDir)
    , m_layout(layout)
{}

DataPaths DataPaths::forRunningProgram()
{
    // The application object must exist and have its name set before this, since Qt builds both
    // paths from them.
    return forProgram(QCoreApplication::applicationDirPath(),
                      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

DataPaths DataPaths::forProgram(const QString& programDir, const QString& configDir)
{
    const QString dataDir = dataDirFor(programDir);
    // dataDirFor returns this same absolute path whenever it settles on the program's directory,
    // so any other result means the shared one. For /usr/bin with its data in /usr/share/terevin
    // the layout is Installed.
    const Layout layout = dataDir == QDir(programDir).absolutePath() ? Layout::BesideProgram : Layout::Installed;
    return DataPaths(dataDir, programDir, configDir, layout);
}

QString DataPaths::dataDirFor(const QString& programDir)
{
    const QDir dir(programDir);
    // Either one is enough, and data beside the program wins over an installed copy.
    if (dir.exists(u"hints.txt"_s) || dir.exists(u"html"_s))
        return dir.absolutePath();
    const QString installed = dir.absoluteFilePath(u"../share/terevin"_s);
    if (QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return dir.absolutePath();
}

QString DataPaths::dataFile(const QString& relative) const
{
    return QDir(m_dataDir).filePath(relative);
}

// A program file of a build tree lies beside the executable; an installed one in its own
// directory under the prefix.
QString DataPaths::besideOrInstalled(const QString& name, const QString& installedDir) const
{
    const QDir dir(m_programDir);
    const QString beside = dir.absoluteFilePath(name);
    const QString installed = QDir::cleanPath(dir.absoluteFilePath(u"../"_s + installedDir + u'/' + name));
    // An installed program never takes a file beside it, even if one is there. In the other layout
    // the prefix is used only when the file is missing beside the program and present there; when
    // both are missing, the path beside is returned. From /usr/bin the engine's installed path is
    // /usr/libexec/terevin/terevin-render.
    if (m_layout == Layout::Installed || (!QFileInfo::exists(beside) && QFileInfo::exists(installed)))
        return installed;
    return beside;
}

QString DataPaths::engineProgram() const
{
    return besideOrInstalled(OnWindows ? u"terevin-render.exe"_s : u"terevin-render"_s, u"libexec/terevin"_s);
}

QString DataPaths::printDialogPlugin() const
{
    return besideOrInstalled(OnWindows ? u"terevin-printdialog.dll"_s : u"terevin-printdialog.so"_s,
                             QStringLiteral(TEREVIN_PLUGIN_DIR));
}

QString DataPaths::spreadsheetPlugin() const
{
    return besideOrInstalled(OnWindows ? u"terevin-spreadsheet.dll"_s : u"terevin-spreadsheet.so"_s,
                             QStringLiteral(TEREVIN_PLUGIN_DIR));
}

QString DataPaths::spellingPlugin() const
{
    return besideOrInstalled(OnWindows ? u"terevin-hunspell.dll"_s : u"terevin-hunspell.so"_s,
                             QStringLiteral(TEREVIN_PLUGIN_DIR));
}

QString DataPaths::userDictionary() const
{
    return QDir(m_configDir).filePath(u"slownik.dic"_s);
}

bool DataPaths::programDirWritable() const
{
    const QFileInfo info(m_programDir);
    return info.isDir() && info.isWritable();
}

QString DataPaths::optionsFileToWrite() const
{
    // An empty configuration directory must not reach QDir, which would take it as the current
    // directory, so the program's directory is used then even if it is read-only.
    if (!isInstalled() && (programDirWritable() || m_configDir.isEmpty()))
        return QDir(m_programDir).filePath(OptionsFileName);
    return QDir(m_configDir).filePath(OptionsFileName);
}

QStringList DataPaths::optionsFilesToRead() const
{
    // In each branch the first path is the one optionsFileToWrite gives, so saved options are
    // found again; the two conditions must change together.
    const QString inConfig = QDir(m_configDir).filePath(OptionsFileName);
    if (isInstalled())
        return {inConfig};
    const QString beside = QDir(m_programDir).filePath(OptionsFileName);
    if (programDirWritable() || m_configDir.isEmpty())
        return {beside};
    return {inConfig, beside};
}

QString DataPaths::windowFileToWrite() const
{
    // Derived from the options path, so a change to the rule there moves both files.
    return QFileInfo(optionsFileToWrite()).dir().filePath(WindowFileName);
}

QStringList DataPaths::windowFilesToRead() const
{
    QStringList paths;
    for (const QString& options : optionsFilesToRead())
        paths << QFileInfo(options).dir().filePath(WindowFileName);
    return paths;
}

} // namespace terevin

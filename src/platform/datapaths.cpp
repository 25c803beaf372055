#include "platform/datapaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {
const QString OptionsFileName = u"options"_s;
}

DataPaths::DataPaths(const QString& dataDir, const QString& programDir, const QString& configDir)
    : m_dataDir(dataDir)
    , m_programDir(programDir)
    , m_configDir(configDir)
{}

DataPaths DataPaths::forRunningProgram()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    return DataPaths(dataDirFor(programDir), programDir,
                     QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString DataPaths::dataDirFor(const QString& programDir)
{
    const QDir dir(programDir);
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

bool DataPaths::programDirWritable() const
{
    const QFileInfo info(m_programDir);
    return info.isDir() && info.isWritable();
}

QString DataPaths::optionsFileToWrite() const
{
    if (programDirWritable() || m_configDir.isEmpty())
        return QDir(m_programDir).filePath(OptionsFileName);
    return QDir(m_configDir).filePath(OptionsFileName);
}

QStringList DataPaths::optionsFilesToRead() const
{
    const QString beside = QDir(m_programDir).filePath(OptionsFileName);
    if (programDirWritable() || m_configDir.isEmpty())
        return {beside};
    return {QDir(m_configDir).filePath(OptionsFileName), beside};
}

} // namespace terevin

#pragma once

#include <QString>
#include <QStringList>

namespace terevin {

// Where the program finds its data files (hints.txt, html/ templates, pdf/ legal texts, the
// document icon) and keeps its options file. A build tree runs as it is, with the data
// beside the executable; an installed program finds them in ../share/terevin.
class DataPaths {
public:
    DataPaths() = default;
    DataPaths(const QString& dataDir, const QString& programDir, const QString& configDir);

    // The layout of the running executable, with the user's configuration directory.
    static DataPaths forRunningProgram();
    // The data directory for an executable in programDir: beside it, else ../share/terevin.
    static QString dataDirFor(const QString& programDir);

    QString dataDir() const { return m_dataDir; }
    QString programDir() const { return m_programDir; }
    QString dataFile(const QString& relative) const;

    QString hintsFile() const { return dataFile(QStringLiteral("hints.txt")); }
    QString templateFile(const QString& name) const { return dataFile(QStringLiteral("html/") + name); }

    // The options file is written beside the executable when that directory is writable,
    // otherwise in the user's configuration directory, which is then also read first.
    QString optionsFileToWrite() const;
    QStringList optionsFilesToRead() const;

private:
    bool programDirWritable() const;

    QString m_dataDir;
    QString m_programDir;
    QString m_configDir;
};

} // namespace terevin

#pragma once

#include <QString>
#include <QStringList>

namespace terevin {

// Where the program finds its data files (hints.txt, html/ templates, pdf/ legal texts, the
// document icon) and its print engine, and keeps its options file. A build tree runs as it is,
// with the data beside the executable; an installed program finds them in ../share/terevin.
class DataPaths {
public:
    enum class Layout {
        BesideProgram, // a build tree or a copied folder: data, engine and options beside the executable
        Installed,     // bin/, share/terevin/, libexec/terevin/ under one prefix, such as /usr
    };

    DataPaths() = default;
    DataPaths(const QString& dataDir, const QString& programDir, const QString& configDir,
              Layout layout = Layout::BesideProgram);

    // The layout of the running executable, with the user's configuration directory.
    static DataPaths forRunningProgram();
    static DataPaths forProgram(const QString& programDir, const QString& configDir);
    // The data directory for an executable in programDir: beside it, else ../share/terevin.
    static QString dataDirFor(const QString& programDir);

    Layout layout() const { return m_layout; }
    bool isInstalled() const { return m_layout == Layout::Installed; }

    QString dataDir() const { return m_dataDir; }
    QString programDir() const { return m_programDir; }
    QString dataFile(const QString& relative) const;

    QString hintsFile() const { return dataFile(QStringLiteral("hints.txt")); }
    QString templateFile(const QString& name) const { return dataFile(QStringLiteral("html/") + name); }
    // The print and PDF engine: beside the executable, else in ../libexec/terevin.
    QString engineProgram() const;
    // The plugin of the system's print dialog: beside the executable, else in the program's own
    // directory under the prefix's lib/ (lib/x86_64-linux-gnu/terevin on Debian).
    QString printDialogPlugin() const;
    // The spreadsheet writer's plugin of the register's XLSX export, beside the print dialog's.
    QString spreadsheetPlugin() const;
    // The plugin of the spelling check (Hunspell), beside the print dialog's plugin.
    QString spellingPlugin() const;
    // The user's own words for the spelling check, in the user's configuration directory.
    QString userDictionary() const;

    // The options file is written beside the executable when that directory is writable,
    // otherwise in the user's configuration directory, which is then also read first. An
    // installed program keeps it in the user's configuration directory only: a system
    // directory such as /usr/bin is no place for it, even when root could write there.
    QString optionsFileToWrite() const;
    QStringList optionsFilesToRead() const;
    // The window's place is kept beside the options, and read from where they are read.
    QString windowFileToWrite() const;
    QStringList windowFilesToRead() const;

private:
    bool programDirWritable() const;
    QString besideOrInstalled(const QString& name, const QString& installedDir) const;

    QString m_dataDir;
    QString m_programDir;
    QString m_configDir;
    Layout m_layout = Layout::BesideProgram;
};

} // namespace terevin

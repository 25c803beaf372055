#pragma once

#include "platform/datapaths.h"

#include <QString>
#include <QStringList>

namespace terevin {

class Prompts;
class FileTypeRegistration;

// Opens a file with the application the system associates with it (the legal texts).
class FileOpener {
public:
    virtual ~FileOpener() = default;
    virtual void open(const QString& path) = 0;
};

// What the main window needs from outside: the seams that tests replace.
struct Services {
    Prompts* prompts = nullptr;
    FileOpener* opener = nullptr;
    FileTypeRegistration* registration = nullptr; // none: no registration at start-up
    DataPaths paths;
    QStringList documents; // the command line's arguments that are not options
    QString recoveryDir;   // where the copies of unsaved changes go; none: no copies
    // The spelling check: the directories searched for the Polish dictionary (none: no check), and
    // the plugin that reads it (empty: the one DataPaths finds beside the program).
    QStringList dictionaryDirs;
    QString spellingPlugin;
};

} // namespace terevin

#pragma once

#include "platform/filetyperegistration.h"

#include <QByteArray>
#include <QString>

namespace terevin {

// The registry script that associates .qbt files with the program on Windows: the open
// command and the document icon under HKEY_CLASSES_ROOT, imported by the registry editor.
namespace RegistryScript {

// "C:/Apps/Doc" or "C:\Apps\Doc\" as "C:\Apps\Doc\": the form the script is built from.
QString programDirectory(const QString& dirPath);
// The document icon beside the executable, as the registry holds it: "C:\Apps\Doc\qbtfile.ico,0".
QString iconPath(const QString& programDir);
// The 16 lines of the script for programDir (with its trailing backslash), each ended by CR LF.
QString text(const QString& programDir);
// UTF-16LE with a byte-order mark, the encoding in which the registry editor reads letters
// outside ASCII.
QByteArray encode(const QString& script);

} // namespace RegistryScript

#ifdef Q_OS_WIN
// Imports the script when the document icon of .qbt does not point into the program's
// directory, so a program moved elsewhere registers itself again at its next start.
class WindowsRegistration : public FileTypeRegistration {
public:
    explicit WindowsRegistration(const QString& programDirPath);
    QString ensureRegistered() override;

private:
    QString m_programDir;
};
#endif

} // namespace terevin

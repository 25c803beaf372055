#pragma once

#include "platform/filetyperegistration.h"

#include <QString>
#include <QStringList>

namespace terevin {

// The freedesktop association of .qbt files: a MIME package with the glob *.qbt, a desktop
// entry that opens the type with this executable, and the document icon, all written into
// the user's data directory ($XDG_DATA_HOME) when no data directory associates them yet; the
// cache of the user's icon folder that holds the icon is kept current, so that looking up an
// icon does not probe every folder of the theme.
class XdgRegistration : public FileTypeRegistration {
public:
    // dataDir holds icons/application-x-terevin{.svg,-48.png,-256.png}.
    XdgRegistration(const QString& executablePath, const QString& dataDir);

    QString ensureRegistered() override;

    // Whether a directory of $XDG_DATA_HOME and $XDG_DATA_DIRS holds both a MIME package with
    // the glob and a desktop entry, not shadowed by one of the same name, that runs this
    // executable with %f for the type.
    bool isRegistered() const;

    // The Exec value that runs executablePath with one file, quoted so that any path is safe.
    static QString execValue(const QString& executablePath);
    // The arguments of an Exec value as written in a desktop entry: escapes and quoting undone,
    // field codes left as they are ("%f", and "%%" for a literal percent sign).
    static QStringList execArguments(const QString& value);

private:
    bool runsThisExecutable(const QString& execValue) const;
    QString writeFiles(const QString& dataHome) const;

    QString m_executablePath;
    QString m_dataDir;
};

} // namespace terevin

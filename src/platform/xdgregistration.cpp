#include "platform/xdgregistration.h"

#include "text/atomicfile.h"
#include "text/fileidentity.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

const QString MimeType = u"application/x-terevin"_s;
const QString Glob = u"*.qbt"_s;
// The launcher puts the path of the opened file in its place. It is written into Exec and also
// demanded by the check, since an entry without it could not receive a document.
const QString FileArgument = u"%f"_s;
// The same name as the installed entry: the user's copy then replaces it (one menu item, one
// handler) instead of competing with it for the type.
const QString EntryName = u"terevin.desktop"_s;
const QString PackageName = u"terevin.xml"_s;
// Compiled in from data/ so that the texts of the entry exist once.
const QString EntryTemplate = u":/freedesktop/terevin.desktop"_s;
const QString PackageTemplate = u":/freedesktop/terevin-mime.xml"_s;
const QString MainGroup = u"[Desktop Entry]"_s;

struct IconFile {
    QStringView source; // in the program's data directory
    QStringView target; // in the user's data directory
};
// The target names are the MIME type with its slash turned into a hyphen, the name under which
// icon themes look up a type's icon.
const IconFile DocumentIcons[] = {
    {u"icons/application-x-terevin.svg", u"icons/hicolor/scalable/mimetypes/application-x-terevin.svg"},
    {u"icons/application-x-terevin-48.png", u"icons/hicolor/48x48/mimetypes/application-x-terevin.png"},
    {u"icons/application-x-terevin-256.png", u"icons/hicolor/256x256/mimetypes/application-x-terevin.png"},
};

// The characters that a backslash escapes inside a quoted argument of Exec.
bool escapedInQuotes(QChar c)
{
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// The escapes of a string value of a desktop entry; an unknown one is kept as written.
QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            // Keeping both characters matters for Exec: a "\$" must reach the quoting level
            // intact, where execArguments resolves it.
            out += c;
            out += next;
        }
    }
    return out;
}

// The reverse of unescapeValue, except that a space is written as itself rather than as "\s".
QString escapeValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\t':
            out += u"\\t";
            break;
        case u'\r':
            out += u"\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

struct DesktopEntry {
    QString exec;
    QStringList mimeTypes;
    bool hidden = false;
};

// A file that cannot be opened gives an entry with no types and no command, which the caller
// treats as not associated.
DesktopEntry readDesktopEntry(const QString& path)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    // Other groups, such as those of desktop actions, may have an Exec of their own, which must
    // not replace the main one.
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == MainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || line.startsWith(u'#') || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"Exec")
            entry.exec = value;
        else if (key == u"MimeType")
            entry.mimeTypes = value.split(u';', Qt::SkipEmptyParts);
        else if (key == u"Hidden")
            entry.hidden = value == u"true";
    }
    return entry;
}

// A package in mime/packages that defines the type with the glob.
bool holdsMimePackage(const QString& dataDir)
{
    QDirIterator packages(dataDir + u"/mime/packages"_s, {u"*.xml"_s}, QDir::Files);
    while (packages.hasNext()) {
        QFile file(packages.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // A glob counts only inside the element of our type; the same pattern under another type
        // does not define this one.
        bool inType = false;
        // The reader also reports its end after a syntax error, so a malformed package ends this
        // loop and the next package is tried.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"mime-type")
                inType = xml.attributes().value(u"type"_s) == MimeType;
            else if (xml.isEndElement() && xml.name() == u"mime-type")
                inType = false;
            else if (inType && xml.isStartElement() && xml.name() == u"glob" &&
                     xml.attributes().value(u"pattern"_s) == Glob)
                return true;
        }
    }
    return false;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (const IoResult folder = makeFolders(dir); !folder.ok())
        return u"Nie można utworzyć katalogu %1: %2"_s.arg(QDir::toNativeSeparators(dir), folder.reason);
    if (const IoResult written = writeFileAtomically(path, bytes); !written.ok())
        return u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), written.reason);
    return {};
}

QString readAll(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"Nie można odczytać pliku %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
    *bytes = file.readAll();
    return {};
}

// The installed entry with its Exec line pointing at this executable.
QByteArray desktopEntryFor(const QByteArray& entryTemplate, const QString& exec)
{
    // Splitting and joining at the same character keeps the remaining lines as they were. The
    // match is on the start of the line, so "TryExec=" is left alone.
    QStringList lines = QString::fromUtf8(entryTemplate).split(u'\n');
    bool inMainGroup = false;
    for (QString& line : lines) {
        if (line.startsWith(u'['))
            inMainGroup = line.trimmed() == MainGroup;
        else if (inMainGroup && line.startsWith(u"Exec="))
            line = u"Exec="_s + exec;
    }
    return lines.join(u'\n').toUtf8();
}

// Rebuilds a cache of the user's data directory. A system without the tool keeps no such
// cache, so its absence is no failure.
QString runTool(const QString& name, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return u"Nie można uruchomić %1: %2"_s.arg(name, process.errorString());
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return u"%1 nie zakończył działania w ciągu minuty."_s.arg(name);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return u"%1 zakończył się błędem (%2). %3"_s.arg(name, QString::number(process.exitCode()), output).trimmed();
    }
    return {};
}

// Whether the cache of an icon theme folder still lists what the folder holds: no folder of it is
// newer than the cache. Qt, like GTK, reads a folder without a current cache by probing every
// folder that the theme names, some 650 of hicolor, for every icon it looks up.
bool iconCacheIsCurrent(const QString& themeDir)
{
    const QFileInfo cache(themeDir + u"/icon-theme.cache"_s);
    if (!cache.exists())
        return false;
    const QDateTime written = cache.lastModified();
    if (QFileInfo(themeDir).lastModified() > written)
        return false;
    QDirIterator folders(themeDir, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        if (folders.nextFileInfo().lastModified() > written)
            return false;
    }
    return true;
}

// The user's icon folder that holds the document icon keeps a current cache. Without one the
// icons still show and only their look-ups are slower, so a failure is not worth a message.
void keepIconCacheCurrent(const QString& dataHome)
{
    const QString themeDir = dataHome + u"/icons/hicolor"_s;
    if (!QFileInfo::exists(QDir(dataHome).filePath(DocumentIcons[0].target.toString())) || iconCacheIsCurrent(themeDir))
        return;
    // The user's folder has no index.theme of its own: the system's describes the theme.
    (void)runTool(u"gtk-update-icon-cache"_s, {u"--quiet"_s, u"--ignore-theme-index"_s, u"--force"_s, themeDir});
}

} // namespace

XdgRegistration::XdgRegistration(const QString& executablePath, const QString& dataDir)
    : m_executablePath(executablePath)
    , m_dataDir(dataDir)
{}

// Builds the Exec value in two layers that execArguments takes off in reverse order. For
// /opt/a$b/terevin the quoting gives "/opt/a\$b/terevin" and the value escapes then give
// "/opt/a\\$b/terevin", followed by the file argument. A percent sign is doubled, because a single
// one would start a field code: /opt/50%/terevin becomes /opt/50%%/terevin. The file argument
// stays outside the quotes and keeps its single percent sign.
QString XdgRegistration::execValue(const QString& executablePath)
{
    // Quoting first, then the escapes of a string value: a literal "$" is written "\\$".
    QString quoted = u"\""_s;
    for (const QChar c : executablePath) {
        if (escapedInQuotes(c))
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u"\" "_s + FileArgument;
    return escapeValue(quoted);
}

// Splits an Exec value into the program and its arguments, undoing the value escapes before the
// quotes. A doubled percent sign is left as it is; runsThisExecutable reduces it for the program.
QStringList XdgRegistration::execArguments(const QString& value)
{
    const QString command = unescapeValue(value);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < command.size() && escapedInQuotes(command.at(i + 1)))
                current += command.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            // A quote opens or continues an argument without adding a character, so a"b c"d is the
            // one argument "ab cd". Setting inArgument here also lets an empty pair of quotes
            // count as an argument.
            if (c == u'"')
                quoted = true;
            else
                current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return {}; // an unterminated quote: the entry runs nothing
    if (inArgument)
        arguments << current;
    return arguments;
}

bool XdgRegistration::runsThisExecutable(const QString& execValue) const
{
    const QStringList arguments = execArguments(execValue);
    if (arguments.isEmpty() || !arguments.mid(1).contains(FileArgument))
        return false;
    QString program = arguments.first();
    program.replace(u"%%"_s, u"%"_s);
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty() || QDir::isRelativePath(program))
        return false;
    return isSameFile(program, m_executablePath);
}

// True when one data directory holds both a visible entry for this executable and a package
// defining the type. The two halves found in different directories do not count together.
bool XdgRegistration::isRegistered() const
{
    // An entry hides those of the same desktop file id in the directories after its own.
    QSet<QString> seenIds;
    // The user's own directory comes first, then the system's, which gives the order of precedence
    // that seenIds relies on.
    for (const QString& dataDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir applications(dataDir + u"/applications"_s);
        bool associated = false;
        QDirIterator entries(applications.path(), {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            // The id is the path below applications with slashes as hyphens: kde/viewer.desktop
            // has the id kde-viewer.desktop.
            const QString id = applications.relativeFilePath(path).replace(u'/', u'-');
            if (seenIds.contains(id))
                continue;
            // Recorded before the entry is judged, so one that is hidden or runs another program
            // still masks the system's entry of the same id.
            seenIds.insert(id);
            const DesktopEntry entry = readDesktopEntry(path);
            if (!entry.hidden && entry.mimeTypes.contains(MimeType) && runsThisExecutable(entry.exec))
                associated = true;
        }
        if (associated && holdsMimePackage(dataDir))
            return true;
    }
    return false;
}

// Copies the icons, then writes the package and the entry, stopping at the first failure; files
// already written stay. The check at start-up does not look at icons, so an entry written despite
// a missing icon would keep that icon from being supplied later.
QString XdgRegistration::writeFiles(const QString& dataHome) const
{
    const QDir home(dataHome);
    const QDir data(m_dataDir);
    // The desktop entry last: a registration cut short is not taken for a complete one.
    for (const IconFile& icon : DocumentIcons) {
        QByteArray bytes;
        QString failure = readAll(data.filePath(icon.source.toString()), &bytes);
        if (failure.isEmpty())
            failure = writeFile(home.filePath(icon.target.toString()), bytes);
        if (!failure.isEmpty())
            return failure;
    }
    QByteArray package;
    QByteArray entryTemplate;
    // From here each step runs only while failure is still empty, so the first message is the one
    // returned.
    QString failure = readAll(PackageTemplate, &package);
    if (failure.isEmpty())
        failure = readAll(EntryTemplate, &entryTemplate);
    if (failure.isEmpty())
        failure = writeFile(home.filePath(u"mime/packages/"_s + PackageName), package);
    if (failure.isEmpty())
        failure = writeFile(home.filePath(u"applications/"_s + EntryName),
                            desktopEntryFor(entryTemplate, execValue(m_executablePath)));
    return failure;
}

QString XdgRegistration::ensureRegistered()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (isRegistered()) {
        if (!dataHome.isEmpty())
            keepIconCacheCurrent(dataHome); // another program may have put its icons there since
        return {};
    }
    if (dataHome.isEmpty())
        return u"Nie ustalono katalogu danych użytkownika."_s;
    if (QString failure = writeFiles(dataHome); !failure.isEmpty())
        return failure;
    QStringList failures;
    for (const QString& failure : {runTool(u"update-mime-database"_s, {dataHome + u"/mime"_s}),
                                   runTool(u"update-desktop-database"_s, {dataHome + u"/applications"_s})}) {
        if (!failure.isEmpty())
            failures << failure;
    }
    keepIconCacheCurrent(dataHome);
    return failures.join(u'\n');
}

} // namespace terevin

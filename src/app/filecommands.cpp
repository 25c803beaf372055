#include "app/filecommands.h"

#include "app/mainwindow.h"
#include "app/windowrules.h"
#include "document/documentfile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {
const QString Title = u"Terevin"_s;
const QString DocumentFilter = u"Plik Terevin (*.qbt)"_s;
const QString DocumentSuffix = u"qbt"_s;
} // namespace

FileCommands::FileCommands(MainWindow& window)
    : QObject(&window)
    , m_window(window)
{}

Prompts::FileDialog FileCommands::saveDialog() const
{
    Prompts::FileDialog dialog;
    dialog.title = u"Zapisz"_s;
    dialog.directory = QDir::currentPath();
    dialog.filter = DocumentFilter;
    dialog.defaultSuffix = DocumentSuffix;
    dialog.confirmOverwrite = confirmOverwrite;
    return dialog;
}

Prompts::FileDialog FileCommands::openDialog() const
{
    Prompts::FileDialog dialog;
    dialog.title = u"Otwórz"_s;
    dialog.directory = QDir::currentPath();
    dialog.filter = DocumentFilter;
    dialog.defaultSuffix = DocumentSuffix;
    return dialog;
}

void FileCommands::setTitle(const QString& path)
{
    m_window.setWindowTitle(path.isEmpty() ? Title : Title + u" - "_s + QFileInfo(path).fileName());
}

bool FileCommands::mayDiscardChanges()
{
    if (!m_window.ZMIANA)
        return true;
    Prompts::Question prompt;
    prompt.title = Title;
    prompt.icon = Prompts::Icon::Question;
    prompt.text = u"Czy chcesz zapisać zmiany w pliku "_s + QFileInfo(currentFileName).fileName() + u'?';
    prompt.buttons = {u"Tak"_s, u"Nie"_s, u"Anuluj"_s};
    prompt.defaultButton = 0;
    prompt.escapeButton = 2;
    switch (m_window.prompts().ask(prompt)) {
    case 0:
        return save();
    case 1:
        return true;
    default:
        return false;
    }
}

void FileCommands::ToolButton2Click()
{
    if (mayDiscardChanges())
        Odnowa();
}

void FileCommands::ToolButton3Click()
{
    if (mayDiscardChanges())
        Otworz2();
}

void FileCommands::ToolButton4Click()
{
    save();
}

void FileCommands::ToolButton5Click()
{
    Prompts::FileDialog dialog = saveDialog();
    dialog.proposedName = currentFileName;
    const QString path = m_window.prompts().saveFileName(dialog);
    if (path.isEmpty())
        return;
    writeTo(path);
}

bool FileCommands::save()
{
    if (currentFileName.isEmpty()) {
        const QString path = m_window.prompts().saveFileName(saveDialog());
        return !path.isEmpty() && writeTo(path);
    }
    return ProcesZapisywania();
}

// Only the first dropped file is opened. A drop that is not a readable local file (a folder,
// a remote address) gives the box for a damaged file and a new documentation.
void FileCommands::FormDropFiles(const QList<QUrl>& urls)
{
    if (urls.isEmpty() || !mayDiscardChanges())
        return;
    const QUrl& first = urls.first();
    const QString local = first.isLocalFile() ? first.toLocalFile() : QString();
    if (local.isEmpty() || QFileInfo(local).isDir()) {
        const QString shown = local.isEmpty() ? first.toDisplayString() : QDir::toNativeSeparators(local);
        m_window.prompts().tell(Prompts::Icon::Error, u"Błąd!"_s, u"Plik "_s + shown + u" jest uszkodzony."_s);
        Odnowa();
        return;
    }
    openPath = QFileInfo(local).absoluteFilePath();
    ProcesOtwierania();
}

void FileCommands::openFromCommandLine(const QString& path)
{
    openPath = QFileInfo(path).absoluteFilePath();
    ProcesOtwierania();
}

void FileCommands::Odnowa()
{
    reset();
    m_window.rules().afterNew();
}

// New's steps on the documentation and the window; the rules follow as the caller decides.
void FileCommands::reset()
{
    currentFileName.clear();
    m_window.document().clear();
    m_window.ZMIANA = false;
    setTitle({});
    m_window.setStatus(u"utworzono nową dokumentację"_s);
}

void FileCommands::Otworz2()
{
    const QString path = m_window.prompts().openFileName(openDialog());
    if (path.isEmpty())
        return;
    openPath = path;
    ProcesOtwierania();
}

// Reads openPath into a new documentation. What was read before a failure stays in the
// fields; the failed file does not become the current file, so a later "Zapisz" asks where
// to save instead of overwriting it.
bool FileCommands::ProcesOtwierania()
{
    m_window.PROGRAMDZIALA = false;
    reset(); // as New does; the rules follow the values once they are read
    const auto result = DocumentFile::load(openPath, m_window.document());
    if (result.ok()) {
        currentFileName = openPath;
        setTitle(currentFileName);
        m_window.ZMIANA = false;
        m_window.setStatus(u"Prawidłowo otwarto plik "_s + QDir::toNativeSeparators(openPath));
    } else {
        m_window.prompts().tell(Prompts::Icon::Error, u"Błąd!"_s, u"Błąd otwarcia pliku!"_s);
    }
    const bool worksheetActive = m_window.activeTab() == Tab::Circumstances || m_window.activeTab() == Tab::Causes;
    if (worksheetActive)
        m_window.setActiveTab(Tab::Card);
    m_window.setWorksheetVisible(Tab::Circumstances, false);
    m_window.setWorksheetVisible(Tab::Causes, false);
    m_window.rules().afterOpen();
    m_window.PROGRAMDZIALA = true;
    return result.ok();
}

// Writes the document to currentFileName. A save that fails leaves the previous file as it
// was, says why, and keeps the changes marked as not saved.
bool FileCommands::ProcesZapisywania()
{
    return writeTo(currentFileName);
}

// The file name and the title change only when the document was written: after a failure
// the next "Zapisz" still writes where the user last saved.
bool FileCommands::writeTo(const QString& path)
{
    const auto result = DocumentFile::save(path, m_window.document());
    if (!result.ok()) {
        m_window.prompts().tell(
            Prompts::Icon::Error, u"Błąd!"_s,
            u"Nie można zapisać pliku %1:\n%2"_s.arg(QDir::toNativeSeparators(path), result.reason));
        return false;
    }
    currentFileName = path;
    setTitle(currentFileName);
    m_window.ZMIANA = false;
    m_window.setStatus(u"zapisano plik "_s + QDir::toNativeSeparators(currentFileName));
    return true;
}

} // namespace terevin

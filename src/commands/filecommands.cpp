#include "commands/filecommands.h"

#include "aids/fieldrules.h"
#include "document/documentfile.h"
#include "session/recoverycopy.h"
#include "session/session.h"
#include "text/fileidentity.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {
const QString Title = u"Terevin"_s;
const QString DateTime = u"dd.MM.yyyy HH:mm"_s;
const QString DocumentFilter = u"Plik Terevin (*.qbt)"_s;
const QString DocumentSuffix = u"qbt"_s;

// A copy is named by its file with the folder, so that the copies of two documents of one name
// differ.
QString copyName(const LeftBehindCopy& copy)
{
    return copy.originalPath.isEmpty() ? u"bez nazwy"_s : QDir::toNativeSeparators(copy.originalPath);
}

QString heldElsewhereMessage(const QString& path, const DocumentLock::Holder& holder)
{
    return u"Plik %1 jest otwarty na %2 przez %3."_s.arg(QFileInfo(path).fileName(), holder.host, holder.user);
}

} // namespace

FileCommands::FileCommands(Session& session, Prompts& prompts, aids::FieldRules& rules, QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_prompts(prompts)
    , m_rules(rules)
{}

Prompts::FileDialog FileCommands::saveDialog() const
{
    return {.title = u"Zapisz"_s,
            .directory = QDir::currentPath(),
            .filter = DocumentFilter,
            .defaultSuffix = DocumentSuffix,
            .confirmOverwrite = true}; // asks before it replaces a file
}

Prompts::FileDialog FileCommands::openDialog() const
{
    return {.title = u"Otwórz"_s,
            .directory = QDir::currentPath(),
            .filter = DocumentFilter,
            .defaultSuffix = DocumentSuffix};
}

bool FileCommands::mayDiscardChanges()
{
    if (!m_session.isModified())
        return true;
    switch (m_prompts.ask(
        {.title = Title,
         .text = u"Czy chcesz zapisać zmiany w pliku "_s + QFileInfo(m_session.filePath()).fileName() + u'?',
         .buttons = {u"Tak"_s, u"Nie"_s, u"Anuluj"_s},
         .defaultButton = 0,
         .escapeButton = 2})) {
    case 0:
        return save();
    case 1:
        return true;
    default:
        return false;
    }
}

void FileCommands::newDocument()
{
    if (mayDiscardChanges())
        startNewDocument();
}

void FileCommands::openWithDialog()
{
    if (!mayDiscardChanges())
        return;
    const QString path = m_prompts.openFileName(openDialog());
    if (!path.isEmpty())
        open(path);
}

// A document open only for reading is never written over: "Zapisz" asks for another name.
bool FileCommands::save()
{
    if (m_session.isReadOnly())
        return saveUnderNewName();
    if (m_session.filePath().isEmpty()) {
        const QString path = m_prompts.saveFileName(saveDialog());
        return !path.isEmpty() && writeTo(path);
    }
    return writeTo(m_session.filePath());
}

void FileCommands::saveAs()
{
    saveUnderNewName();
}

bool FileCommands::saveUnderNewName()
{
    Prompts::FileDialog dialog = saveDialog();
    dialog.proposedName = m_session.filePath();
    const QString path = m_prompts.saveFileName(dialog);
    return !path.isEmpty() && writeTo(path);
}

// Only the first dropped file is opened. A drop that is not a readable local file (a folder,
// a remote address) gives the box for a damaged file and a new documentation.
void FileCommands::openDropped(const QList<QUrl>& urls)
{
    if (urls.isEmpty() || !mayDiscardChanges())
        return;
    const QUrl& first = urls.first();
    const QString local = first.isLocalFile() ? first.toLocalFile() : QString();
    if (local.isEmpty() || QFileInfo(local).isDir()) {
        const QString shown = local.isEmpty() ? first.toDisplayString() : QDir::toNativeSeparators(local);
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, u"Plik "_s + shown + u" jest uszkodzony."_s);
        startNewDocument();
        return;
    }
    open(local);
}

void FileCommands::startNewDocument()
{
    clearDocument();
    m_rules.afterNew();
}

// New's steps on the documentation and the window; the rules follow as the caller decides.
void FileCommands::clearDocument()
{
    m_session.documentLock().release();
    m_session.setReadOnly(false);
    m_session.setFilePath({});
    m_session.document().clear();
    m_session.markClean();
    emit status(u"utworzono nową dokumentację"_s);
}

bool FileCommands::askReadOnly(const QString& path, const QString& host, const QString& user)
{
    return m_prompts.ask({.title = Title,
                          .text = u"Plik %1 jest otwarty na %2 przez %3. Otworzyć tylko do odczytu?"_s.arg(
                              QFileInfo(path).fileName(), host, user),
                          .buttons = {u"Tylko do odczytu"_s, u"Anuluj"_s},
                          .defaultButton = 0,
                          .escapeButton = 1}) == 0;
}

// Reads the file into a new documentation. What was read before a failure stays in the fields;
// the failed file does not become the document's file, so a later "Zapisz" asks where to save
// instead of overwriting it.
bool FileCommands::open(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A file that is no documentation is not read: the documentation open stays as it was.
    if (DocumentFile::isForeignFile(absolute)) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, DocumentFile::foreignFileMessage(absolute));
        return false;
    }
    // Only a document file gets a lock beside it; a device or a folder is refused by the reading.
    // The file this instance holds already (a restored copy, the document open) keeps its lock:
    // that is never a reason to ask.
    DocumentLock lock;
    bool readOnly = false;
    if (holdsLockOf(absolute)) {
        lock = std::move(m_session.documentLock());
    } else if (QFileInfo(absolute).isFile()) {
        DocumentLock::Holder holder;
        if (lock.take(absolute, &holder) == DocumentLock::Outcome::HeldElsewhere) {
            if (!askReadOnly(absolute, holder.host, holder.user))
                return false;
            readOnly = true;
        }
    }
    return replaceDocument(
        [&](Document& document, DocumentFile::ReadNotes* notes) {
            return DocumentFile::load(absolute, document, notes);
        },
        [&](const DocumentFile::ReadNotes& notes) {
            m_session.documentLock() = std::move(lock);
            m_session.setReadOnly(readOnly);
            m_session.setFilePath(absolute);
            m_session.markClean();
            QString report = u"Prawidłowo otwarto plik "_s + QDir::toNativeSeparators(absolute);
            // Until it is saved the file keeps its bytes; the save writes UTF-8.
            if (notes.windows1250) {
                m_session.setModified(true);
                report += u"\nPlik był zapisany w kodowaniu Windows-1250; przy zapisie zostanie zapisany w UTF-8."_s;
            }
            emit status(report);
        });
}

// What every reading of a documentation does (ProcesOtwierania): the documentation before it
// goes as New makes it go, then the reading; the read one is taken on, or the box for a file
// that cannot be read comes; the worksheets hide and the rules follow the values read.
bool FileCommands::replaceDocument(const std::function<IoResult(Document&, DocumentFile::ReadNotes*)>& read,
                                   const std::function<void(const DocumentFile::ReadNotes&)>& takeOn)
{
    m_session.setRunning(false);
    clearDocument(); // as New does; the rules follow the values once they are read
    DocumentFile::ReadNotes notes;
    const IoResult result = read(m_session.document(), &notes);
    if (result.ok()) {
        takeOn(notes);
    } else {
        // A value that its field cannot hold is named, so that the user can see what to shorten.
        QString message = u"Błąd otwarcia pliku!"_s;
        if (notes.valueTooLong)
            message += u'\n' + result.reason.at(0).toUpper() + result.reason.mid(1) + u'.';
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, message);
    }
    m_rules.afterOpen();
    m_session.markReplaced();
    m_session.setRunning(true);
    return result.ok();
}

bool FileCommands::offerRecoveryCopies(const QString& directory)
{
    if (directory.isEmpty())
        return false;
    QList<LeftBehindCopy> waiting;
    const QList<LeftBehindCopy> copies = RecoveryCopy::leftBehind(directory, &waiting);
    for (const LeftBehindCopy& copy : waiting) {
        m_prompts.tell(Prompts::Icon::Warning, u"Uwaga"_s,
                       u"Znaleziono kopię niezapisanych zmian: %1, %2, ale nie można jej teraz przywrócić: %3. "
                       u"Kopia czeka w %4 na następne uruchomienie programu."_s.arg(
                           copyName(copy), copy.written.toString(DateTime), copy.waitsBecause,
                           QDir::toNativeSeparators(directory)));
    }
    for (const LeftBehindCopy& copy : copies) {
        QString text =
            u"Znaleziono kopię niezapisanych zmian: %1, %2."_s.arg(copyName(copy), copy.written.toString(DateTime));
        // Work saved into the file after the copy would be replaced by an older state.
        const bool older = copy.originalSavedLater.isValid();
        if (older)
            text += u" Plik zapisano później niż tę kopię (%1). Przywrócona kopia zastąpi nowszą treść dopiero przy "
                    u"zapisie."_s.arg(copy.originalSavedLater.toString(DateTime));
        switch (m_prompts.ask({.title = Title,
                               .text = text,
                               .buttons = {u"Przywróć"_s, u"Odrzuć"_s},
                               .defaultButton = older ? 1 : 0,
                               .escapeButton = Prompts::NoButton})) { // closed: the copy waits for the next start
        case 0:
            if (restore(copy))
                return true;
            break;
        case 1:
            RecoveryCopy::remove(copy);
            break;
        default:
            break;
        }
    }
    return false;
}

// The copy becomes the documentation, unsaved, to be saved to the file it came from (none for
// an unnamed one), which is locked as an opening locks it.
bool FileCommands::restore(const LeftBehindCopy& copy)
{
    return replaceDocument(
        [&](Document& document, DocumentFile::ReadNotes*) { return RecoveryCopy::read(copy, document); },
        [&](const DocumentFile::ReadNotes&) {
            if (!copy.originalPath.isEmpty()) {
                DocumentLock lock;
                const bool elsewhere = lock.take(copy.originalPath) == DocumentLock::Outcome::HeldElsewhere;
                m_session.documentLock() = std::move(lock);
                m_session.setReadOnly(elsewhere);
                m_session.setFilePath(copy.originalPath);
            }
            m_session.setModified(true);
            RecoveryCopy::remove(copy); // the changes become this run's copy
            emit status(u"Przywrócono kopię niezapisanych zmian"_s);
        });
}

// Writes the document (ProcesZapisywania). A save that fails leaves the previous file as it
// was, says why, and keeps the changes marked as not saved; the file name changes only when
// the document was written, so the next "Zapisz" goes where the user last saved.
bool FileCommands::writeTo(const QString& path)
{
    // Another file than the one open here (a new name, or the first save) is locked first: a file
    // that another instance has open is not written over. The file open here is written only
    // while its lock is still this instance's: one that a cleaning tool deleted is taken again.
    const bool sameFile = holdsLockOf(path);
    DocumentLock lock;
    DocumentLock::Holder holder;
    if (sameFile && m_session.documentLock().confirm(&holder) == DocumentLock::Outcome::HeldElsewhere) {
        m_session.setReadOnly(true); // the other instance has it now: "Zapisz" asks for another name
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, heldElsewhereMessage(path, holder));
        return false;
    }
    if (!sameFile && lock.take(path, &holder) == DocumentLock::Outcome::HeldElsewhere) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s, heldElsewhereMessage(path, holder));
        return false;
    }
    const IoResult result = DocumentFile::save(path, m_session.document());
    if (!result.ok()) {
        m_prompts.tell(Prompts::Icon::Error, u"Błąd!"_s,
                       u"Nie można zapisać pliku %1:\n%2"_s.arg(QDir::toNativeSeparators(path), result.reason));
        return false;
    }
    if (sameFile) {
        m_session.documentLock().followReplacedFile();
    } else {
        m_session.documentLock() = std::move(lock); // the lock moves to the new file
        m_session.setReadOnly(false);
    }
    m_session.markSaved(path);
    emit status(u"zapisano plik "_s + QDir::toNativeSeparators(path));
    return true;
}

// Whether the file at path, by whatever name, is the one whose lock this instance holds.
bool FileCommands::holdsLockOf(const QString& path) const
{
    const DocumentLock& lock = m_session.documentLock();
    return lock.isHeld() && isSameFile(path, lock.documentPath());
}

} // namespace terevin

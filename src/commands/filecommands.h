#pragma once

#include "commands/prompts.h"
#include "document/documentfile.h"
#include "text/ioresult.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace terevin {

class Document;
class Session;
struct LeftBehindCopy;
namespace aids {
class FieldRules;
}

// "Nowy", "Otwórz", "Zapisz", "Zapisz jako...", a dropped file and the command line, guarded
// by the prompt to save: reading and writing the document file of the session, its lock, the
// reading only of a file open elsewhere, and the restoring of recovery copies.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(Session& session, Prompts& prompts, aids::FieldRules& rules, QObject* parent = nullptr);

    void newDocument();    // "Nowy" (ToolButton2Click)
    void openWithDialog(); // "Otwórz" (ToolButton3Click)
    bool save();           // "Zapisz": true when the document was written (ToolButton4Click)
    void saveAs();         // "Zapisz jako..." (ToolButton5Click)
    // Files dropped on the window: the first one opens (FormDropFiles).
    void openDropped(const QList<QUrl>& urls);
    // Reads the file into a new documentation (the command line, a drop, the dialog). A file that
    // another instance has open is offered for reading only; "Anuluj" leaves everything as it was.
    bool open(const QString& path);

    // The recovery copies that runs which did not end left in directory, one question each:
    // "Przywróć" opens the copy as unsaved changes to its original file, "Odrzuć" deletes it, and
    // Escape keeps it for the next start. True when a copy was restored; the rest wait.
    bool offerRecoveryCopies(const QString& directory);

    // The prompt to save, when there are unsaved changes. True when the command that asked
    // may go on: "Nie", or "Tak" and the document was saved. "Anuluj", a cancelled save
    // dialog and a failed save stop it, so nothing typed is lost.
    bool mayDiscardChanges();

    Prompts::FileDialog saveDialog() const;
    Prompts::FileDialog openDialog() const;

signals:
    // A one-line report of what was done, for the hint panel.
    void status(const QString& line);

private:
    void startNewDocument(); // Odnowa: New's steps and rules
    void clearDocument();    // New's steps on the documentation
    bool saveUnderNewName(); // "Zapisz jako...": true when the document was written
    bool writeTo(const QString& path);
    bool holdsLockOf(const QString& path) const;
    bool restore(const LeftBehindCopy& copy);
    bool replaceDocument(const std::function<IoResult(Document&, DocumentFile::ReadNotes*)>& read,
                         const std::function<void(const DocumentFile::ReadNotes&)>& takeOn);
    // "Plik … jest otwarty na … przez …. Otworzyć tylko do odczytu?": true for reading only.
    bool askReadOnly(const QString& path, const QString& host, const QString& user);

    Session& m_session;
    Prompts& m_prompts;
    aids::FieldRules& m_rules;
};

} // namespace terevin

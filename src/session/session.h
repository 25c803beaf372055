#pragma once

#include "document/document.h"
#include "hints/hintstore.h"
#include "platform/optionsfile.h"
#include "platform/windowplacement.h"
#include "session/documentlock.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace terevin {

// The informational messages that the user can silence for the run ("Nie pokazuj tego
// komunikatu"); the numbers are the program's message flags 1…10, of which these four are used.
enum class Notice : quint8 {
    PrintHelp = 1,         // before an HTML export: how to prepare it for printing
    FieldHints = 2,        // the first click on a field: its description appears on the right
    CircumstancesWays = 3, // the two ways of filling the circumstances
    CausesWays = 4,        // the two ways of filling the causes
};

// The documentation that is open and what belongs to it rather than to a widget: the Document,
// the file it is saved to and that file's lock, whether it is open only for reading, whether it
// has unsaved changes (a change of a field with a change event makes them) and their recovery copy, whether the program
// is running (rather than reading a file), the worksheets' state, the options, the silenced messages and the hints. The
// window, the commands and the panel take it in their constructors; none of them keeps this state
// itself.
class RecoveryKeeper;

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject* parent = nullptr);
    ~Session() override;

    Document& document() { return m_document; }
    const Document& document() const { return m_document; }

    // The document file of the documentation; empty for a new one.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path);
    // Changes that are not saved.
    bool isModified() const { return m_modified; }
    void setModified(bool modified = true);
    void markClean() { setModified(false); }
    // The documentation was written to path, which is its file from now on.
    void markSaved(const QString& path);
    // Another documentation took the place of the one before (New, an opening, a restored copy).
    void markReplaced() { emit documentReplaced(); }
    // A clean end of the work with the window: nothing unsaved is kept, the document file is free.
    void close();

    // The document file is open elsewhere: it is read here, never written ("Zapisz" asks for
    // another name).
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // The lock of the document file that is open here.
    DocumentLock& documentLock() { return m_lock; }
    const DocumentLock& documentLock() const { return m_lock; }

    // A copy of the unsaved changes in directory, written within intervalMs of a change and
    // whenever keepRecoveryCopy() asks, and gone once nothing is unsaved.
    void keepRecoveryCopies(const QString& directory, int intervalMs = 30'000);
    // Writes the copy now when something changed since the last one (a field was left).
    void keepRecoveryCopy();
    // The end of the run, as deleting the session would end it on disk: the document file's lock
    // and this run's copy are let go; a copy of changes not saved stays for the next start.
    void releaseFiles();

    // Set once the window is shown, and clear while a document is being read: clicks show hints
    // only while the program runs.
    bool isRunning() const { return m_running; }
    void setRunning(bool running) { m_running = running; }

    // The memo that the worksheets' "Zatwierdź" writes into, as a field index; -1 before one of
    // the four receiving memos was clicked.
    int worksheetTarget() const { return m_worksheetTarget; }
    void setWorksheetTarget(int field) { m_worksheetTarget = field; }
    // The hint number of the field clicked last.
    int lastHint() const { return m_lastHint; }
    void setLastHint(int hint) { m_lastHint = hint; }

    const Options& options() const { return m_options; }
    void setOptions(const Options& options) { m_options = options; }
    // Where the window stood at the end of the last run, and stands at the end of this one.
    const WindowPlacement& windowPlacement() const { return m_placement; }
    void setWindowPlacement(const WindowPlacement& placement) { m_placement = placement; }

    // Silenced messages are not shown again in this run; they are never saved.
    bool isSilenced(Notice notice) const { return m_silenced[flagOf(notice)]; }
    void silence(Notice notice) { m_silenced[flagOf(notice)] = true; }
    // "Ukryj wszystkie komunikaty": every message silenced, or every one shown again.
    void silenceAll(bool silenced) { m_silenced.fill(silenced); }

    // The hints of the panel and the code lists of the coded fields, read at start-up.
    const HintStore& hints() const { return m_hints; }
    void setHints(HintStore hints) { m_hints = std::move(hints); }

signals:
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void readOnlyChanged(bool readOnly);
    void saved(const QString& path);
    void documentReplaced();
    void closed();
    // The recovery copy could not be written, with the system's reason.
    void recoveryCopyFailed(const QString& reason);
    // A recovery copy is on the disk; it is written on a thread of its own, after the field was left.
    void recoveryCopyWritten();

private:
    static size_t flagOf(Notice notice) { return static_cast<size_t>(notice) - 1; }
    void fieldChanged(int index);

    Document m_document;
    HintStore m_hints;
    QString m_filePath;
    bool m_modified = false;
    bool m_readOnly = false;
    DocumentLock m_lock;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    bool m_running = false;
    int m_worksheetTarget = -1;
    int m_lastHint = 0;
    Options m_options;
    WindowPlacement m_placement;
    std::array<bool, 10> m_silenced{};
};

} // namespace terevin

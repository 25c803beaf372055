#pragma once

#include "document/document.h"
#include "document/documentfile.h"
#include "text/ioresult.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>

class QLockFile;

namespace terevin {

// A recovery copy that a run left behind: the run did not end (it was killed, it crashed, the
// power went), so its lock is stale. Its lock is held while the copy is offered.
struct LeftBehindCopy {
    QString copyPath;
    QString originalPath; // the file the documentation was to be saved to; empty when it had none
    QDateTime written;
    // When that file was saved after the copy was written (another run saved newer work into it):
    // restored, the copy would replace that work. Invalid when it was not, or cannot be told.
    QDateTime originalSavedLater;
    // Why the copy cannot be offered now (no room on the disk to take its lock); it stays for a
    // later start. Empty for a copy that is offered.
    QString waitsBecause;
    std::shared_ptr<QLockFile> lock;
};

// This run's copy of the unsaved documentation, in a directory of the user's data (never beside
// or over the user's file): the document file, beside it what it was to be saved to and when the
// copy was written, and the lock that says the run goes on, held for the whole run.
class RecoveryCopy {
public:
    explicit RecoveryCopy(const QString& directory);
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    // Replaces the copy atomically with the documentation as it stood; on any thread, one write
    // or discard at a time. The UTF-8 made of memos goes to encoded.
    IoResult write(const DocumentSnapshot& snapshot, const QString& originalPath,
                   DocumentFile::EncodedMemos* encoded = nullptr);
    // The copy goes: the changes were saved, or given up.
    void discard();
    QString copyPath() const { return m_copyPath; }

    // The copies of runs that did not end, newest first; this run's own and those of runs still
    // going are never among them. Copies that cannot be taken now go to *waiting, if given.
    static QList<LeftBehindCopy> leftBehind(const QString& directory, QList<LeftBehindCopy>* waiting = nullptr);
    static IoResult read(const LeftBehindCopy& copy, Document& document);
    static void remove(const LeftBehindCopy& copy);

    // The description of a copy written now: the file it belongs to and when, and that file as it
    // stands (its identity, size and modification time), so that a later start can tell whether
    // the file was saved after the copy.
    static QJsonObject describe(const QString& originalPath, const QDateTime& written);
    // Reads a description back into copy.
    static void takeDescription(const QJsonObject& info, LeftBehindCopy& copy);

private:
    QString m_directory;
    QString m_copyPath;
    QString m_infoPath;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace terevin

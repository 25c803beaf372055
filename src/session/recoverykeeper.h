#pragma once

#include "session/recoverycopy.h"
#include "session/serialworker.h"

#include <QObject>
#include <QTimer>

namespace terevin {

class Session;

// Keeps this run's recovery copy in step with the session, by its signals alone: a change of a
// field starts the wait for the next copy, a documentation replaced by one with unsaved changes
// (a restored copy) is copied at once, and a documentation with nothing unsaved (saved, renewed,
// opened, closed) has no copy. When the keeper goes, the copy's lock goes with it and the copy
// stays, for the next start, if it holds unsaved changes.
//
// The documentation's values are taken in a moment on the window's thread (the texts are shared,
// not copied) and written on a thread of the keeper's own: one copy at a time, and of those asked
// for meanwhile only the newest; the copy replaces the one before as a whole, so a copy cut short
// is never offered. Going, the keeper waits for the copy it was asked for.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // A copy in directory, written within intervalMs of a change.
    RecoveryKeeper(Session& session, const QString& directory, int intervalMs);

    // Writes the copy now when something changed since the last one (a field was left).
    void writeIfChanged();

signals:
    // The copy could not be written, with the system's reason.
    void failed(const QString& reason);
    // A copy is on the disk.
    void copyWritten();

private:
    void fieldChanged();
    void documentReplaced();
    void modifiedChanged(bool modified);
    void write();
    void copyDone(const IoResult& written, const std::vector<quint64>& revisions, DocumentFile::EncodedMemos encoded);
    void keepBytes(const std::vector<quint64>& revisions, DocumentFile::EncodedMemos encoded);
    void discard();

    Session& m_session;
    RecoveryCopy m_copy;
    QTimer m_timer;
    bool m_changedSinceCopy = false;
    SerialWorker m_worker; // last: it goes first, once it has done what it was given
};

} // namespace terevin

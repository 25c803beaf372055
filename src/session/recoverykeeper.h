#pragma once

#include "session/recoverycopy.h"

#include <QObject>
#include <QTimer>

namespace terevin {

class Session;

// Keeps this run's recovery copy in step with the session, by its signals alone: a change of a
// field starts the wait for the next copy, a documentation replaced by one with unsaved changes
// (a restored copy) is copied at once, and a documentation with nothing unsaved (saved, renewed,
// opened, closed) has no copy. When the keeper goes, the copy's lock goes with it and the copy
// stays, for the next start, if it holds unsaved changes.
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

private:
    void fieldChanged();
    void documentReplaced();
    void modifiedChanged(bool modified);
    void write();
    void discard();

    Session& m_session;
    RecoveryCopy m_copy;
    QTimer m_timer;
    bool m_changedSinceCopy = false;
};

} // namespace terevin

#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace terevin {

// The lock that says a document file is open in one place, held for as long as the documentation
// is open there: ".<name>.qbt.lock" beside the file's canonical path (so that a symbolic link
// leads to the same lock), and for this user's instances on this computer a second one named by
// the file's device and inode in the user's runtime folder (so that a hard link or a bind mount,
// another name of the same file, leads to it too). A lock left by a process that no longer runs on
// this computer is taken over; where no lock can be written (a read-only folder) the document is
// open without one.
class DocumentLock {
public:
    // HeldElsewhere: another lock has the document, in another instance or in another object
    // of this one (the file commands tell the session's own lock apart before they take one).
    enum class Outcome { Taken, HeldElsewhere, Unavailable };
    // Who holds a lock that another instance took.
    struct Holder {
        QString host;
        QString user;
    };

    DocumentLock();
    ~DocumentLock();
    DocumentLock(DocumentLock&&) noexcept;
    DocumentLock& operator=(DocumentLock&&) noexcept;

    // Takes the lock of the document at path; this object holds nothing when it fails.
    Outcome take(const QString& documentPath, Holder* holder = nullptr);
    // Before the document is written again: the lock is still this instance's. A lock that a
    // cleaning tool or a sync client deleted is taken again (Taken); one that another instance
    // took meanwhile is let go of, untouched, and reported (HeldElsewhere).
    Outcome confirm(Holder* holder = nullptr);
    // After a save replaced the file (a new inode): the lock by identity follows the new file.
    void followReplacedFile();
    void release();
    bool isHeld() const { return m_nameLock != nullptr || m_identityLock != nullptr; }
    QString documentPath() const { return m_documentPath; }

    static QString lockPathFor(const QString& documentPath);
    // Whether another instance has the document at path open, and who; a lock left by a run
    // that ended is not one (and goes).
    static bool isHeldElsewhere(const QString& documentPath, Holder* holder = nullptr);

private:
    std::unique_ptr<QLockFile> m_nameLock;
    std::unique_ptr<QLockFile> m_identityLock;
    QString m_documentPath;
    QString m_identityPath;
};

} // namespace terevin

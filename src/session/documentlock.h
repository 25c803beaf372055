#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace terevin {

// The lock that says a document file is open in one place: ".<name>.qbt.lock" beside the file,
// held for as long as the documentation is open there. A lock left by a process that no longer
// runs on this computer is taken over; where no lock can be written (a read-only folder) the
// document is open without one.
class DocumentLock {
public:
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
    void release();
    bool isHeld() const { return m_lock != nullptr; }
    QString documentPath() const { return m_documentPath; }

    static QString lockPathFor(const QString& documentPath);
    // Whether another instance has the document at path open, and who; a lock left by a run
    // that ended is not one (and goes).
    static bool isHeldElsewhere(const QString& documentPath, Holder* holder = nullptr);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_documentPath;
};

} // namespace terevin

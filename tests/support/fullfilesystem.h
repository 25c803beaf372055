#pragma once

#include <QString>
#include <QTemporaryDir>

namespace terevin::test {

// A small tmpfs filled to the last byte, mounted over a temporary directory for the life of the
// object: every write of new data there fails with "No space left on device", as on a full
// disk. Mounting needs the right to mount (root); without it the object is not usable and
// whyNot() says why, so that the test can skip.
class FullFilesystem {
public:
    FullFilesystem();
    ~FullFilesystem();
    FullFilesystem(const FullFilesystem&) = delete;
    FullFilesystem& operator=(const FullFilesystem&) = delete;

    bool usable() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path(const QString& relative) const;
    // Writes a file there while there is still room: the user's good file before the disk filled.
    bool putBeforeFull(const QString& relative, const QByteArray& bytes);
    // Takes the last free byte.
    bool fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// Limits the size of any file this process writes (RLIMIT_FSIZE) for the life of the object, so
// that a write or the final flush past the limit fails with "File too large" — a failing flush
// without a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 m_previous = -1;
};

} // namespace terevin::test

// Skips the test when no full filesystem can be made here.
#define TEREVIN_REQUIRE_FULL_FILESYSTEM(fs)                                                                            \
    do {                                                                                                               \
        if (!(fs).usable())                                                                                            \
            QSKIP(qPrintable(u"no full filesystem here: "_s + (fs).whyNot()));                                         \
    } while (false)

/*
 * Makes file writes fail on purpose, in two ways. One class mounts a 64 KiB tmpfs over its
 * temporary directory, where a test first puts its good files and then uses up the rest; the other
 * lowers the process's own file size limit. Both act in the constructor and undo it in the
 * destructor, so scope decides how long writes fail.
 */
#include "support/fullfilesystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace terevin::test {

FullFilesystem::FullFilesystem()
{
    QProcess mount;
    mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k"_s, u"tmpfs"_s, m_dir.path()});
    if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        m_whyNot = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (m_whyNot.isEmpty())
            m_whyNot = mount.errorString();
        return;
    }
    m_mounted = true;
}

FullFilesystem::~FullFilesystem()
{
    // Runs before m_dir is destroyed, so the directory is uncovered when its removal comes; -l
    // detaches the mount even while a file there is still open.
    if (m_mounted)
        QProcess::execute(u"umount"_s, {u"-l"_s, m_dir.path()});
}

QString FullFilesystem::path(const QString& relative) const
{
    return m_dir.filePath(relative);
}

bool FullFilesystem::putBeforeFull(const QString& relative, const QByteArray& bytes)
{
    QFile file(path(relative));
    // The flush pushes buffered bytes to the tmpfs, so a lack of room shows here and not at
    // closing.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool FullFilesystem::fill()
{
    QFile filler(path(u".filler"_s));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    // The remainder may be smaller than a block, so single bytes finish the job.
    const QByteArray byte(1, 'x');
    while (filler.write(byte) > 0) {
    }
    return true;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the
    // write fails with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // An unlimited value becomes -1 here and turns back into the same rlim_t in the destructor.
    m_previous = qint64(limit.rlim_cur);
    // Only the soft limit moves; the hard one stays, which lets an unprivileged process raise it
    // again.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace terevin::test

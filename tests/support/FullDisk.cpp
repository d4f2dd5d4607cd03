/*
 * Gives tests a folder where writes run out of room, in one of two ways. Where allowed and
 * possible it is a small tmpfs, which fill() packs completely before shortening its filler file to
 * leave the wanted room. Otherwise it is a plain temporary folder, and fill() lowers the file size
 * limit of the whole process, which stays in force until release().
 */
#include "FullDisk.h"

#include "core/SafeFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Big enough for the old files and the filling's own pages, small enough to fill at once.
constexpr qint64 DiskSize = 1024 * 1024;
constexpr qint64 Page = 4096;

const char *const FillName = ".filling";

bool mountTmpfs(const QString &at)
{
    const QByteArray options = "size=" + QByteArray::number(DiskSize) + ",mode=0755";
    return ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                   options.constData()) == 0;
}

void unmount(const QString &at)
{
    ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
}

} // namespace

bool FullDisk::canMount()
{
    // Being root may not be enough, in a container for instance, so a real mount is tried, once
    // per process.
    static const bool can = [] {
        if (::geteuid() != 0)
            return false;
        QTemporaryDir probe;
        if (!probe.isValid() || !mountTmpfs(probe.path()))
            return false;
        unmount(probe.path());
        return true;
    }();
    return can;
}

FullDisk::FullDisk(qint64 room, Kind kind) : m_room(room), m_dir(std::make_unique<QTemporaryDir>())
{
    if (!m_dir->isValid())
        return;
    if (kind == Kind::RealDiskWherePossible && canMount()) {
        m_mountPoint = m_dir->filePath(QStringLiteral("disk"));
        m_mounted = QDir().mkdir(m_mountPoint) && mountTmpfs(m_mountPoint);
    }
}

FullDisk::~FullDisk()
{
    release();
    // Must come before m_dir is destroyed, since that deletes the folder holding the mount point.
    if (m_mounted)
        unmount(m_mountPoint);
}

bool FullDisk::isValid() const
{
    // An empty mount point means no mount was attempted; one that was attempted and failed makes
    // the object invalid.
    return m_dir->isValid() && (m_mountPoint.isEmpty() || m_mounted);
}

QString FullDisk::folder() const
{
    return m_mounted ? m_mountPoint : m_dir->path();
}

QString FullDisk::filePath(const QString &name) const
{
    return QDir(folder()).filePath(name);
}

QString FullDisk::reason() const
{
    return SafeFile::systemReason(error());
}

bool FullDisk::fill()
{
    if (m_mounted) {
        // Fill it to the last page, then give back the room (whole pages: the disk counts nothing
        // smaller).
        const QByteArray name = QFile::encodeName(filePath(QString::fromLatin1(FillName)));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(64 * 1024, 'f');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), std::size_t(block.size()));
            if (n > 0) {
                size += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        // A room of 10000 becomes 8192, two whole pages, and the check below then accepts at most
        // 12288 free bytes.
        const qint64 room = (m_room / Page) * Page;
        const bool ok = errno == ENOSPC && size >= room && ::ftruncate(fd, size - room) == 0;
        ::close(fd);
        struct statvfs st;
        m_filled = ok && ::statvfs(QFile::encodeName(folder()).constData(), &st) == 0 &&
                   qint64(st.f_bavail) * qint64(st.f_frsize) <= room + Page;
        return m_filled;
    }
    if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return false;
    // Writing past the limit raises SIGXFSZ, which by default ends the process; when ignored, the
    // write fails with EFBIG.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = m_saved;
    // Only the soft limit drops, so release() can raise it again without privileges.
    limited.rlim_cur = rlim_t(m_room);
    m_limited = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    if (!m_limited)
        std::signal(SIGXFSZ, m_handler);
    return m_limited;
}

void FullDisk::release()
{
    if (m_filled) {
        QFile::remove(filePath(QString::fromLatin1(FillName)));
        m_filled = false;
    }
    // The limit is restored first, so no write can meet it under the old signal action.
    if (m_limited) {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
        m_limited = false;
    }
}

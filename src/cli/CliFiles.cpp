#include "cli/CliFiles.h"

#include "cli/CliArguments.h"
#include "core/SafeFile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// True when QFile reaches exactly these bytes under the decoded name.
bool carriedByQt(const QByteArray &bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

#ifdef Q_OS_UNIX

// Closes a descriptor at the end of its scope.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The name under which an open descriptor reaches its file (or folder), in plain ASCII.
QString descriptorName(int fd)
{
    return QStringLiteral("/dev/fd/%1").arg(fd);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.first(slash);
}

QByteArray lastPart(const QByteArray &path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

// Follows symbolic links as a save does: the link stays, its target is written. A loop, or a chain
// too long to be one, gives the system's own reason.
bool resolveLinks(QByteArray &path, int &error)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true; // a missing target is created; anything else fails when it is opened
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n < 0) {
            error = errno;
            return false;
        }
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    error = ELOOP;
    return false;
}

Status failed(int error)
{
    return Status::failure(SafeFile::systemReason(error));
}

// A device or a FIFO is written directly: replacing it by a regular file would take the node away
// from whoever reads it.
Status writeDirectly(const QByteArray &path, const SystemFileData &data)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(EIO);
    }
    const QByteArray bytes = SystemFile::serialize(data);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Status::failure(file.errorString());
    file.close();
    return Status();
}

// A regular or new file: SystemFile writes it whole under a temporary ASCII name in the same
// folder, then one rename puts it in place, so the old file stays whole until the new one is.
Status writeReplacing(const QByteArray &path, const struct stat *old, const SystemFileData &data)
{
    const Descriptor folder(::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return failed(errno);
    const QByteArray temporary = QByteArrayLiteral(".losar-cli-") + QByteArray::number(::getpid()) + ".tmp";
    const Status written =
        SystemFile::write(descriptorName(folder.fd) + QLatin1Char('/') + QLatin1String(temporary), data);
    if (!written)
        return written;
    // The replaced file keeps its permissions, as a save through the usual path does; where they
    // cannot be set the new file keeps those it was made with.
    if (old && ::fchmodat(folder.fd, temporary.constData(), old->st_mode & 07777, 0) != 0) {
    }
    if (::renameat(folder.fd, temporary.constData(), folder.fd, lastPart(path).constData()) != 0) {
        const int reason = errno;
        ::unlinkat(folder.fd, temporary.constData(), 0);
        return failed(reason);
    }
    return Status();
}

#endif

} // namespace

namespace Cli {

SystemFile::ReadResult<SystemFileData> readSystemFile(const QString &argument)
{
    const QByteArray bytes = encodeArgument(argument);
    if (carriedByQt(bytes))
        return SystemFile::read(QFile::decodeName(bytes));
#ifdef Q_OS_UNIX
    const Descriptor file(::open(bytes.constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0)
        return SystemFile::ReadResult<SystemFileData>::failure({SystemFile::Error::CannotOpen, SafeFile::systemReason(errno)});
    return SystemFile::read(descriptorName(file.fd));
#else
    return SystemFile::read(argument);
#endif
}

Status writeSystemFile(const QString &argument, const SystemFileData &data)
{
    QByteArray path = encodeArgument(argument);
#ifdef Q_OS_UNIX
    if (carriedByQt(path))
        return SystemFile::write(QFile::decodeName(path), data);
    int error = 0;
    if (!resolveLinks(path, error))
        return failed(error);
    // The link may lead to a name Qt carries: the usual path then takes over.
    if (carriedByQt(path))
        return SystemFile::write(QFile::decodeName(path), data);
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return failed(errno);
        return writeReplacing(path, nullptr, data);
    }
    if (S_ISDIR(st.st_mode))
        return failed(EISDIR);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(path, data);
    return writeReplacing(path, &st, data);
#else
    return SystemFile::write(QFile::decodeName(path), data);
#endif
}

QString cannotReadMessage(const QString &argument, const QString &reason)
{
    return QStringLiteral("Soubor nelze přečíst: %1 (%2)").arg(printable(argument), reason);
}

QString cannotWriteMessage(const QString &argument, const QString &reason)
{
    return QStringLiteral("Soubor nelze zapsat: %1 (%2)").arg(printable(argument), reason);
}

} // namespace Cli

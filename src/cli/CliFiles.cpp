#include "cli/CliFiles.h"

#include "cli/CliArguments.h"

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

SystemFile::Error failed(QString *message, int error)
{
    if (message)
        *message = qt_error_string(error);
    return SystemFile::Error::CannotWrite;
}

// A device or a FIFO is written directly: replacing it by a regular file would take the node away
// from whoever reads it.
SystemFile::Error writeDirectly(const QByteArray &path, const SystemFileData &data, QString *message)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(message, errno);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(message, EIO);
    }
    const QByteArray bytes = SystemFile::serialize(data);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (message)
            *message = file.errorString();
        return SystemFile::Error::CannotWrite;
    }
    file.close();
    return SystemFile::Error::None;
}

// A regular or new file: SystemFile writes it whole under a temporary ASCII name in the same
// folder, then one rename puts it in place, so the old file stays whole until the new one is.
SystemFile::Error writeReplacing(const QByteArray &path, const struct stat *old, const SystemFileData &data,
                                 QString *message)
{
    const Descriptor folder(::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd < 0)
        return failed(message, errno);
    const QByteArray temporary = QByteArrayLiteral(".losar-cli-") + QByteArray::number(::getpid()) + ".tmp";
    const SystemFile::Error error = SystemFile::write(
        descriptorName(folder.fd) + QLatin1Char('/') + QLatin1String(temporary), data, message);
    if (error != SystemFile::Error::None)
        return error;
    // The replaced file keeps its permissions, as a save through the usual path does.
    if (old)
        ::fchmodat(folder.fd, temporary.constData(), old->st_mode & 07777, 0);
    if (::renameat(folder.fd, temporary.constData(), folder.fd, lastPart(path).constData()) != 0) {
        const int reason = errno;
        ::unlinkat(folder.fd, temporary.constData(), 0);
        return failed(message, reason);
    }
    return SystemFile::Error::None;
}

#endif

} // namespace

namespace Cli {

SystemFile::ReadResult readSystemFile(const QString &argument)
{
    const QByteArray bytes = encodeArgument(argument);
    if (carriedByQt(bytes))
        return SystemFile::read(QFile::decodeName(bytes));
#ifdef Q_OS_UNIX
    const Descriptor file(::open(bytes.constData(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) {
        SystemFile::ReadResult result;
        result.error = SystemFile::Error::CannotOpen;
        result.message = qt_error_string(errno);
        return result;
    }
    return SystemFile::read(descriptorName(file.fd));
#else
    return SystemFile::read(argument);
#endif
}

SystemFile::Error writeSystemFile(const QString &argument, const SystemFileData &data, QString *message)
{
    QByteArray path = encodeArgument(argument);
#ifdef Q_OS_UNIX
    if (carriedByQt(path))
        return SystemFile::write(QFile::decodeName(path), data, message);
    int error = 0;
    if (!resolveLinks(path, error))
        return failed(message, error);
    // The link may lead to a name Qt carries: the usual path then takes over.
    if (carriedByQt(path))
        return SystemFile::write(QFile::decodeName(path), data, message);
    struct stat st;
    if (::stat(path.constData(), &st) != 0) {
        if (errno != ENOENT)
            return failed(message, errno);
        return writeReplacing(path, nullptr, data, message);
    }
    if (S_ISDIR(st.st_mode))
        return failed(message, EISDIR);
    if (!S_ISREG(st.st_mode))
        return writeDirectly(path, data, message);
    return writeReplacing(path, &st, data, message);
#else
    return SystemFile::write(QFile::decodeName(path), data, message);
#endif
}

} // namespace Cli

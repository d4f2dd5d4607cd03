#include "core/SafeFile.h"

#include "core/Platform.h"
#include "core/SystemReasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <vector>

#if defined(Q_OS_UNIX)
#include <QCryptographicHash>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace SafeFile {

// The only way to build a Sink: the writer gets one by reference and cannot make its own.
struct SinkAccess
{
    static Sink make(Sink::Output output) { return Sink(std::move(output)); }
    static bool finish(Sink &sink) { return sink.flushBuffer(); }
    static QString error(const Sink &sink) { return sink.m_error; }
};

} // namespace SafeFile

namespace {

using SafeFile::Sink;
using SafeFile::SinkAccess;
using SafeFile::systemReason;

// Pieces smaller than this are gathered; larger ones go to the file as they come.
constexpr qint64 BlockSize = 64 * 1024;

QString noReason()
{
    return QStringLiteral("Zápis do souboru se nezdařil.");
}

Status failed(int errorCode)
{
    return Status::failure(errorCode != 0 ? systemReason(errorCode) : noReason());
}

Status finishAndCheck(Sink &sink, const Status &produced)
{
    const bool flushed = SinkAccess::finish(sink);
    if (!produced)
        return produced;
    if (!flushed)
        return Status::failure(SinkAccess::error(sink));
    return Status();
}

// The names RawName stands in for, on this thread.
struct RawNames
{
    std::vector<std::pair<QString, QByteArray>> names;
    int made = 0;
};
thread_local RawNames rawNames;

QByteArray encodedName(const QString &fileName)
{
    for (auto it = rawNames.names.rbegin(); it != rawNames.names.rend(); ++it) {
        if (it->first == fileName)
            return it->second;
    }
    return QFile::encodeName(fileName);
}

// A device or a FIFO: there is no file to replace, only a stream to feed.
Status writeDirectly(const QString &name, const SafeFile::Writer &writer)
{
    Platform::DirectStream stream;
    if (const Status opened = stream.open(name); !opened)
        return opened;
    Sink sink = SinkAccess::make(
        [&stream](const char *data, qint64 size) -> QString { return stream.write(data, size).error(); });
    const Status status = finishAndCheck(sink, writer(sink));
    const Status closed = stream.close();
    return status ? closed : status;
}

#if defined(Q_OS_UNIX)

// Closes a descriptor at the end of its scope.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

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

// The name a save replaces: the symbolic links of the last component followed to what they
// finally name, which may not exist yet (a dangling link names the file the save creates). The
// folders on the way are the system's to resolve: only the last component is replaced, never
// cleaned textually.
int followLinks(QByteArray &name)
{
    constexpr int MaxLinks = 40; // as many as the system itself follows before it reports a loop
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        QByteArray target(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 256, Qt::Uninitialized);
        ssize_t n = 0;
        for (;;) {
            n = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
            if (n < 0)
                return errno;
            if (n < target.size())
                break;
            target.resize(target.size() * 2);
        }
        target.truncate(n);
        if (target.startsWith('/')) {
            name = target;
        } else {
            const qsizetype slash = name.lastIndexOf('/');
            name = slash < 0 ? target : name.left(slash + 1) + target;
        }
    }
    return ELOOP;
}

// The temporary's name for a file called `base` in a folder whose names may be `nameMax` bytes
// long: ".NAME.losar-tmp", or, where that is too long, as much of the name as fits (cut before a
// whole UTF-8 character) with a hash of the whole name, so two long names never share one.
QByteArray temporaryName(const QByteArray &base, qsizetype nameMax)
{
    const QByteArray suffix = QByteArrayLiteral(".losar-tmp");
    QByteArray whole = '.' + base + suffix;
    if (whole.size() <= nameMax)
        return whole;
    const QByteArray hash = QCryptographicHash::hash(base, QCryptographicHash::Sha256).toHex().left(16);
    qsizetype room = std::max<qsizetype>(0, nameMax - 1 - 1 - hash.size() - suffix.size());
    room = std::min(room, base.size());
    while (room > 0 && (uchar(base.at(room)) & 0xC0) == 0x80)
        --room;
    return '.' + base.left(room) + '~' + hash + suffix;
}

bool sameNode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary a killed save left under `name`. Fails with EBUSY while another save of
// the same file still holds it (its lock), and with the system's reason when it cannot go (a
// folder in its place).
int clearLeftTemporary(int folder, const QByteArray &name)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Descriptor left(::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (left.valid()) {
            if (::flock(left.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                return EBUSY;
            struct stat held;
            struct stat named;
            if (::fstat(left.get(), &held) != 0 ||
                ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameNode(held, named))
                continue; // gone or replaced meanwhile: look again
        } else if (errno == ENOENT) {
            return 0;
        }
        // Left by a save that was killed (or not even ours to read: a link, another user's).
        if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
            return errno;
    }
    return EBUSY;
}

// Makes the temporary under its name, removing one a killed save left.
int createNamedTemporary(int folder, const QByteArray &name, mode_t mode, Descriptor &out)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd = ::openat(folder, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode);
        if (fd >= 0) {
            out.reset(fd);
            // Held until the rename; a file system without locks (some network shares) goes on
            // without one.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
        if (const int error = clearLeftTemporary(folder, name); error != 0)
            return error;
    }
    return EBUSY;
}

// Where the file system makes files without a name (O_TMPFILE: ext4, XFS, Btrfs, tmpfs), the
// temporary is named only once it is whole and on disk, so a kill while it is written leaves
// nothing at all. False where it cannot (FUSE, vfat, network shares, no /proc to link it through).
bool createAnonymousTemporary(int folder, mode_t mode, Descriptor &out)
{
#if defined(O_TMPFILE)
    if (::access("/proc/self/fd", X_OK) != 0)
        return false;
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    out.reset(fd);
    return true;
#else
    (void)folder;
    (void)mode;
    (void)out;
    return false;
#endif
}

// Gives the whole anonymous temporary its name, locked first so no other save takes it for one a
// kill left.
int nameAnonymousTemporary(int folder, int fd, const QByteArray &name)
{
    if (const int error = clearLeftTemporary(folder, name); error != 0)
        return error;
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    char path[48];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, path, folder, name.constData(), AT_SYMLINK_FOLLOW) != 0)
        return errno == EEXIST ? EBUSY : errno;
    return 0;
}

// The old file's owner, group and mode on the new one, as far as the process may give them.
void keepOwnerAndMode(int fd, const struct stat &old)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return;
    mode_t mode = old.st_mode & 07777;
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not root: the file becomes the user's own, with the old group where the user is in
            // it. A group that cannot be kept must not gain what only the old group had.
            mode &= ~mode_t(S_ISUID);
            if (made.st_gid != old.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0)
                mode = (mode & ~mode_t(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
        }
    }
    // A file system without modes (vfat) keeps its own.
    (void)::fchmod(fd, mode);
}

// A folder's sync that the file system does not offer (EINVAL, and some give ENOTSUP) is no
// failure: there is nothing more to be done there.
int syncFolder(int folder)
{
    if (::fsync(folder) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EBADF)
        return 0;
    return errno;
}

Status writeThroughTemporary(const QByteArray &path, const SafeFile::Writer &writer)
{
    const QByteArray base = lastPart(path);
    if (base.isEmpty() || base == "." || base == "..")
        return failed(EISDIR);
    Descriptor folder(::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#ifdef O_PATH
    // A folder we may write into but not list: no sync of it, but the save still works.
    if (!folder.valid() && errno == EACCES)
        folder.reset(::open(folderOf(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#endif
    if (!folder.valid())
        return failed(errno);

    struct stat old;
    const bool existing = ::fstatat(folder.get(), base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existing && errno != ENOENT)
        return failed(errno);
    if (existing) {
        if (S_ISDIR(old.st_mode))
            return failed(EISDIR);
        // Root may write anything; a file nobody may write is still not for a save to replace.
        if ((old.st_mode & 0222) == 0)
            return failed(EACCES);
        if (::faccessat(folder.get(), base.constData(), W_OK, 0) != 0)
            return failed(errno);
    }

    const long limit = ::fpathconf(folder.get(), _PC_NAME_MAX);
    const QByteArray temporary = temporaryName(base, limit > 0 ? qsizetype(limit) : 255);
    Descriptor file;
    // Never wider open than the file will be: the old owner's bits only until the owner is set.
    const mode_t firstMode = existing ? (old.st_mode & S_IRWXU) : 0666;
    const bool anonymous = createAnonymousTemporary(folder.get(), firstMode, file);
    if (!anonymous) {
        if (const int error = createNamedTemporary(folder.get(), temporary, firstMode, file); error != 0)
            return failed(error);
    }
    // Only a temporary that has its name is ours to remove.
    bool named = !anonymous;
    const auto abandon = [&](int error) {
        if (named)
            ::unlinkat(folder.get(), temporary.constData(), 0);
        return failed(error);
    };
    if (existing)
        keepOwnerAndMode(file.get(), old);

    const int fd = file.get();
    Sink sink = SinkAccess::make([fd](const char *data, qint64 size) -> QString {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return systemReason(errno);
            }
            if (n == 0)
                return noReason();
            data += n;
            size -= n;
        }
        return QString();
    });
    const Status status = finishAndCheck(sink, writer(sink));
    if (!status) {
        if (named)
            ::unlinkat(folder.get(), temporary.constData(), 0);
        return status;
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (anonymous) {
        if (const int error = nameAnonymousTemporary(folder.get(), fd, temporary); error != 0)
            return failed(error);
        named = true;
    }
    // Still ours: a save that took it for a stale one would have put its own in its place.
    struct stat mine;
    struct stat there;
    if (::fstat(fd, &mine) != 0 || ::fstatat(folder.get(), temporary.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameNode(mine, there))
        return failed(EBUSY);
    if (::renameat(folder.get(), temporary.constData(), folder.get(), base.constData()) != 0)
        return abandon(errno);
    if (const int error = syncFolder(folder.get()); error != 0)
        return failed(error);
    file.reset();
    return Status();
}

Status writeEncoded(const QByteArray &name, const QString &fileName, const SafeFile::Writer &writer)
{
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        // A link loop (ELOOP), a file used as a folder (ENOTDIR), a folder we may not enter.
        if (errno != ENOENT)
            return failed(errno);
    } else if (S_ISDIR(st.st_mode)) {
        return failed(EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        // Given by name rather than by where its links lead: /dev/stdout on a pipe leads to no
        // name at all. A name Qt cannot carry is reached through a descriptor of its own.
        if (QFile::encodeName(fileName) == name)
            return writeDirectly(fileName, writer);
        const Descriptor node(::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!node.valid())
            return failed(errno);
        return writeDirectly(QStringLiteral("/dev/fd/%1").arg(node.get()), writer);
    }
    // The temporary goes beside the file itself, and the rename replaces the file, not the link
    // that leads to it.
    QByteArray target = name;
    if (const int error = followLinks(target); error != 0)
        return failed(error);
    return writeThroughTemporary(target, writer);
}

#else // Windows: Qt's own safe file, which replaces the file once the new one is whole.

// The reason a file device gave up: its own text, in Czech where the table knows it; errno for a
// device that stopped without saying why (a short write).
QString reasonOf(const QFileDevice &file, int errorCode)
{
    const QString unknown = QFile().errorString();
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty() &&
        file.errorString() != unknown)
        return SystemReasons::fromDevice(file);
    if (errorCode != 0)
        return systemReason(errorCode);
    return noReason();
}

Status writeThroughTemporary(const QString &path, const SafeFile::Writer &writer)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(reasonOf(file, errno));

    Sink sink = SinkAccess::make([&file](const char *data, qint64 size) -> QString {
        while (size > 0) {
            errno = 0;
            const qint64 n = file.write(data, size);
            if (n <= 0)
                return reasonOf(file, errno);
            data += n;
            size -= n;
        }
        return QString();
    });
    const Status status = finishAndCheck(sink, writer(sink));
    if (!status) {
        file.cancelWriting();
        return status;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        return Status::failure(reason);
    }
    errno = 0;
    if (!file.commit())
        return Status::failure(reasonOf(file, errno));
    return Status();
}

Status writeNamed(const QString &fileName, const SafeFile::Writer &writer)
{
    const Result<Platform::Node> node = Platform::nodeAt(fileName);
    if (!node)
        return Status::failure(node.error());
    if (node.value() == Platform::Node::Folder)
        return failed(EISDIR);
    if (node.value() == Platform::Node::Stream)
        return writeDirectly(fileName, writer);
    const Result<QString> target = Platform::linkTarget(fileName);
    if (!target)
        return Status::failure(target.error());
    if (const Status replaceable = Platform::mayReplace(target.value()); !replaceable)
        return replaceable;
    return writeThroughTemporary(target.value(), writer);
}

#endif

} // namespace

namespace SafeFile {

bool Sink::write(const char *data, qint64 size)
{
    if (!ok())
        return false;
    if (size <= 0)
        return true;
    if (m_buffer.size() + size <= BlockSize) {
        m_buffer.append(data, qsizetype(size));
        return true;
    }
    if (!flushBuffer())
        return false;
    if (size < BlockSize) {
        m_buffer.append(data, qsizetype(size));
        return true;
    }
    m_error = m_output(data, size);
    return ok();
}

bool Sink::flushBuffer()
{
    if (!ok())
        return false;
    if (!m_buffer.isEmpty()) {
        m_error = m_output(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
    }
    return ok();
}

QString systemReason(int errorCode)
{
    return SystemReasons::fromErrno(errorCode);
}

RawName::RawName(const QByteArray &bytes)
    : m_standIn(QStringLiteral("\u2400raw name %1\u2400").arg(++rawNames.made))
{
    rawNames.names.emplace_back(m_standIn, bytes);
}

RawName::~RawName()
{
    std::erase_if(rawNames.names, [this](const auto &entry) { return entry.first == m_standIn; });
}

void ignoreSizeLimitSignal()
{
#if defined(Q_OS_UNIX)
    ::signal(SIGXFSZ, SIG_IGN);
#endif
}

Status makeFolders(const QString &folder)
{
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    QByteArray made;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty())
            continue;
        const QByteArray holder = made.isEmpty() ? QByteArrayLiteral("/") : made;
        made += '/' + part;
        struct stat st;
        if (::stat(made.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return failed(ENOTDIR);
            continue;
        }
        if (errno != ENOENT)
            return failed(errno);
        if (::mkdir(made.constData(), 0777) != 0) {
            if (errno == EEXIST && ::stat(made.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                continue; // made by someone else meanwhile
            return failed(errno);
        }
        const Descriptor above(::open(holder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (above.valid()) {
            if (const int error = syncFolder(above.get()); error != 0)
                return failed(error);
        }
    }
    return Status();
#else
    if (QDir().mkpath(folder))
        return Status();
    const QString why = Platform::whyNoFolder(folder);
    return why.isEmpty() ? Status() : Status::failure(why);
#endif
}

Status write(const QString &fileName, const QByteArray &bytes)
{
    return write(fileName, [&bytes](Sink &sink) {
        sink.write(bytes);
        return Status();
    });
}

Status write(const QString &fileName, const Writer &writer)
{
    if (fileName.isEmpty())
        return failed(ENOENT);
#if defined(Q_OS_UNIX)
    return writeEncoded(encodedName(fileName), fileName, writer);
#else
    (void)encodedName;
    return writeNamed(fileName, writer);
#endif
}

} // namespace SafeFile

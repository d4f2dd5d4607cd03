#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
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

// The reason a file device gave up. The device's own text comes straight from the failing call;
// errno is the fallback for a device that stopped without saying why (a short write), and only
// when the system gave nothing at all is there a text of our own.
QString reasonOf(const QFileDevice &file, int errorCode)
{
    // A device that failed without a text of its own says "Unknown error", which is no reason.
    const QString unknown = QFile().errorString();
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty() &&
        file.errorString() != unknown)
        return file.errorString();
    if (errorCode != 0)
        return systemReason(errorCode);
    return noReason();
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

Status writeThroughTemporary(const QString &path, const SafeFile::Writer &writer)
{
    QSaveFile file(path);
    // Unbuffered: every byte the sink hands over is on its way to the disk when write() returns, so
    // nothing waits in a buffer for commit() to flush, whose failure Qt 6.4 overlooks.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(reasonOf(file, errno));

    Sink sink = SinkAccess::make([&file](const char *data, qint64 size) -> QString {
        while (size > 0) {
            errno = 0;
            // A short write (the disk filled up part way) says nothing; the next one reports why.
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

#ifdef Q_OS_UNIX

// A reader of a FIFO that goes away must not kill the program with SIGPIPE: while the direct write
// runs, the signal is held back for this thread and, if the write raised it, taken off again, so
// the failure comes back as EPIPE like any other.
class HoldSigpipe
{
public:
    HoldSigpipe()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &m_previous);
    }
    ~HoldSigpipe()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!m_wasPending && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    HoldSigpipe(const HoldSigpipe &) = delete;
    HoldSigpipe &operator=(const HoldSigpipe &) = delete;

private:
    sigset_t m_previous;
    bool m_wasPending = false;
};

// A device or a FIFO: there is no file to replace, only a stream to feed.
Status writeDirectly(const QByteArray &name, const SafeFile::Writer &writer)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(systemReason(errno));
    HoldSigpipe hold;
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
    if (::close(fd) != 0 && errno != EINTR && status)
        return Status::failure(systemReason(errno));
    return status;
}

// Follows the symbolic links of the last component of `name` to what they finally name, which may
// not exist yet (a dangling link names the file a save creates). The folders on the way are the
// system's to resolve, so only the last component is ever replaced, never cleaned textually.
Result<QByteArray> followLinks(QByteArray name)
{
    // As many as the system itself follows before it reports a loop.
    constexpr int MaxLinks = 40;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat st;
        if (::lstat(name.constData(), &st) != 0) {
            if (errno == ENOENT)
                return name;
            return Result<QByteArray>::failure(systemReason(errno));
        }
        if (!S_ISLNK(st.st_mode))
            return name;
        QByteArray target(st.st_size > 0 ? qsizetype(st.st_size) + 1 : 256, Qt::Uninitialized);
        ssize_t n = 0;
        for (;;) {
            n = ::readlink(name.constData(), target.data(), static_cast<size_t>(target.size()));
            if (n < 0)
                return Result<QByteArray>::failure(systemReason(errno));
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
    return Result<QByteArray>::failure(systemReason(ELOOP));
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
    return qt_error_string(errorCode);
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
        return Status::failure(systemReason(ENOENT));
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Status::failure(systemReason(EISDIR));
        // Given by name rather than by where its links lead: /dev/stdout on a pipe leads to no
        // name at all.
        if (!S_ISREG(st.st_mode))
            return writeDirectly(name, writer);
    } else if (errno != ENOENT) {
        // A link loop (ELOOP), a file used as a folder (ENOTDIR), a folder we may not enter.
        return Status::failure(systemReason(errno));
    }
    // The temporary goes beside the file itself, and the rename replaces the file, not the link
    // that leads to it.
    const Result<QByteArray> target = followLinks(name);
    if (!target)
        return Status::failure(target.error());
    // A file the user may not change is not replaced behind its back, though the folder would let
    // the rename through; asked here so the refusal carries the system's words.
    if (::access(target.value().constData(), F_OK) == 0 && ::access(target.value().constData(), W_OK) != 0)
        return Status::failure(systemReason(errno));
    return writeThroughTemporary(QFile::decodeName(target.value()), writer);
#else
    if (QFileInfo(fileName).isDir())
        return Status::failure(systemReason(EISDIR));
    return writeThroughTemporary(fileName, writer);
#endif
}

} // namespace SafeFile

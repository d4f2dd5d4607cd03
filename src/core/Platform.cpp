#include "core/Platform.h"

#include "core/SystemReasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#if defined(Q_OS_UNIX) // Linux, the BSDs, macOS
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#endif

namespace {

QString noReason()
{
    return QStringLiteral("Zápis do souboru se nezdařil.");
}

#if defined(Q_OS_UNIX)

// A reader of a FIFO that goes away must not kill the program with SIGPIPE: while the direct write
// runs, the signal is held back for this thread and, if the write raised it, taken off again, so
// the failure comes back as EPIPE like any other. macOS has no sigtimedwait; there the pending
// signal is taken with sigwait, which returns at once since it is pending.
class HoldSigpipe
{
public:
    HoldSigpipe()
    {
        sigset_t pipe = onlyPipe();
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
            sigset_t pipe = onlyPipe();
#if defined(Q_OS_MACOS)
            int taken = 0;
            sigwait(&pipe, &taken);
#else
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
#endif
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    HoldSigpipe(const HoldSigpipe &) = delete;
    HoldSigpipe &operator=(const HoldSigpipe &) = delete;

private:
    static sigset_t onlyPipe()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        return pipe;
    }
    sigset_t m_previous;
    bool m_wasPending = false;
};

#endif

} // namespace

namespace Platform {

QString errorText(int errorCode)
{
    return SystemReasons::fromErrno(errorCode);
}

QString whyNoFolder(const QString &folder)
{
    // Made once more, folder by folder, by the standard library, which keeps the system's error.
#if defined(Q_OS_WIN)
    const std::filesystem::path path(folder.toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
#endif
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error)
        return std::filesystem::is_directory(path, error) ? QString() : errorText(ENOTDIR);
#if defined(Q_OS_WIN)
    // MinGW's library reports some failures by errno, the others by their Windows code.
    if (error.category() == std::generic_category())
        return SystemReasons::fromErrno(error.value());
    return SystemReasons::fromWindowsCode(static_cast<unsigned long>(error.value()));
#else
    return SystemReasons::fromErrno(error.value());
#endif
}

#if defined(Q_OS_UNIX)

Result<Node> nodeAt(const QString &name)
{
    struct stat st;
    if (::stat(QFile::encodeName(name).constData(), &st) != 0) {
        if (errno == ENOENT)
            return Node::Missing;
        return Result<Node>::failure(errorText(errno));
    }
    if (S_ISDIR(st.st_mode))
        return Node::Folder;
    return S_ISREG(st.st_mode) ? Node::Regular : Node::Stream;
}

bool isStandardOutput(const QByteArray &name)
{
    struct stat target
    {
    };
    struct stat out
    {
    };
    if (::fstat(STDOUT_FILENO, &out) != 0 || ::stat(name.constData(), &target) != 0)
        return false;
    return target.st_dev == out.st_dev && target.st_ino == out.st_ino;
}

Status mayReplace(const QString &fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    if (::access(name.constData(), F_OK) == 0 && ::access(name.constData(), W_OK) != 0)
        return Status::failure(errorText(errno));
    return Status();
}

Result<bool> openRegularForReading(QFile &file, const QString &fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT ? Result<bool>(false) : Result<bool>::failure(errorText(errno));
    if (S_ISDIR(st.st_mode))
        return Result<bool>::failure(errorText(EISDIR));
    if (!S_ISREG(st.st_mode))
        return false;
    // Non-blocking, and checked again once open: the name may have been swapped for a FIFO since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Result<bool>(false) : Result<bool>::failure(errorText(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Result<bool>::failure(SystemReasons::fromDevice(file));
    }
    return true;
}

struct DirectStream::State
{
    int fd = -1;
    std::optional<HoldSigpipe> hold;
};

DirectStream::DirectStream() : m_state(new State) {}

DirectStream::~DirectStream()
{
    (void)close().ok();
    delete m_state;
}

Status DirectStream::open(const QString &name)
{
    m_state->fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (m_state->fd < 0)
        return Status::failure(errorText(errno));
    m_state->hold.emplace();
    return Status();
}

Status DirectStream::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_state->fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Status::failure(errorText(errno));
        }
        if (n == 0)
            return Status::failure(noReason());
        data += n;
        size -= n;
    }
    return Status();
}

Status DirectStream::close()
{
    if (m_state->fd < 0)
        return Status();
    const int fd = std::exchange(m_state->fd, -1);
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    const int reason = errno;
    m_state->hold.reset();
    return closed ? Status() : Status::failure(errorText(reason));
}

void useBinaryStandardStreams() {}

bool standardStreamMissing(int fd)
{
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

QString writeStandardStream(int fd, const QByteArray &bytes, bool)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errorText(errno);
        }
        if (n == 0)
            return errorText(EIO);
        data += n;
        left -= n;
    }
    return QString();
}

QString closeStandardOutput()
{
    if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
        return errorText(errno);
    return QString();
}

void attachParentConsole() {}

#else // Windows: no FIFOs that hang a reader, no SIGPIPE, links and devices through Qt.

void useBinaryStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (!standardStreamMissing(fd))
            (void)_setmode(fd, _O_BINARY);
    }
}

bool standardStreamMissing(int fd)
{
    // No handle (-1) or one that is no stream of this process (-2).
    const intptr_t handle = _get_osfhandle(fd);
    return handle == -1 || handle == -2;
}

namespace {

HANDLE consoleOf(int fd)
{
    const HANDLE handle = GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

} // namespace

QString writeStandardStream(int fd, const QByteArray &bytes, bool text)
{
    if (bytes.isEmpty())
        return QString();
    if (const HANDLE console = text ? consoleOf(fd) : nullptr) {
        const QString wide = QString::fromUtf8(bytes);
        const auto *data = reinterpret_cast<const wchar_t *>(wide.utf16());
        qsizetype left = wide.size();
        while (left > 0) {
            // The console takes a limited piece at a time.
            const DWORD piece = DWORD(std::min<qsizetype>(left, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(console, data, piece, &written, nullptr) || written == 0)
                return errorText(EIO);
            data += written;
            left -= written;
        }
        return QString();
    }
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const int piece = int(std::min<qsizetype>(left, 1 << 30));
        errno = 0;
        const int n = ::_write(fd, data, unsigned(piece));
        if (n < 0)
            return errorText(errno != 0 ? errno : EIO);
        if (n == 0)
            return errorText(EIO);
        data += n;
        left -= n;
    }
    return QString();
}

QString closeStandardOutput()
{
    errno = 0;
    if (::_close(1) != 0)
        return errorText(errno != 0 ? errno : EIO);
    return QString();
}

void attachParentConsole()
{
    // Output redirected to a file or a pipe is used as it is.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    // The console's own output, as the standard streams of this process from now on.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    SetStdHandle(STD_ERROR_HANDLE, console);
    const int fd = _open_osfhandle(intptr_t(console), _O_BINARY);
    if (fd >= 0 && fd != 1)
        (void)_dup2(fd, 1);
    if (fd >= 0 && fd != 2)
        (void)_dup2(fd, 2);
}


Result<Node> nodeAt(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists()) {
        // Windows calls a name that cannot be there "not found"; the reasons POSIX gives say why:
        // a part longer than any name may be, or a file on the way where a folder should be.
        const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'));
        for (const QString &part : parts) {
            if (part.size() > 255)
                return Result<Node>::failure(errorText(ENAMETOOLONG));
        }
        for (QFileInfo up(info.absolutePath()); !up.isRoot(); up = QFileInfo(up.absolutePath())) {
            if (up.exists())
                return up.isDir() ? Result<Node>(Node::Missing) : Result<Node>::failure(errorText(ENOTDIR));
        }
        return Node::Missing;
    }
    if (info.isDir())
        return Node::Folder;
    return info.isFile() ? Node::Regular : Node::Stream;
}

Result<QString> linkTarget(const QString &name)
{
    const QFileInfo info(name);
    return info.isSymLink() ? info.symLinkTarget() : name;
}

// Telling a redirected console from a file needs GetFileInformationByHandle; until then a report
// and a file may share standard output there.
bool isStandardOutput(const QByteArray &)
{
    return false;
}

Status mayReplace(const QString &name)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isWritable())
        return Status::failure(errorText(EACCES));
    return Status();
}

Result<bool> openRegularForReading(QFile &file, const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists())
        return false;
    if (info.isDir())
        return Result<bool>::failure(errorText(EISDIR));
    if (!info.isFile())
        return false;
    file.setFileName(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Result<bool>::failure(SystemReasons::fromDevice(file));
    return true;
}

struct DirectStream::State
{
    QFile file;
};

DirectStream::DirectStream() : m_state(new State) {}

DirectStream::~DirectStream()
{
    delete m_state;
}

Status DirectStream::open(const QString &name)
{
    m_state->file.setFileName(name);
    if (!m_state->file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(SystemReasons::fromDevice(m_state->file));
    return Status();
}

Status DirectStream::write(const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 n = m_state->file.write(data, size);
        if (n <= 0)
            return Status::failure(m_state->file.errorString().isEmpty() ? noReason()
                                                                         : SystemReasons::fromDevice(m_state->file));
        data += n;
        size -= n;
    }
    return Status();
}

Status DirectStream::close()
{
    m_state->file.close();
    return Status();
}

#endif

} // namespace Platform

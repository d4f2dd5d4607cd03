// A preload that records the calls by which a program writes, syncs and renames files, for the
// test of the order of a save's steps. Every call under the folder named by SYSCALL_LOG_UNDER is
// written as a line to the file SYSCALL_LOG ("write PATH", "fsync PATH", "link FROM TO", "rename
// FROM TO", with tabs between; a file without a name as the system shows it, "FOLDER/#123
// (deleted)"), then made as it would have been. Linux only (names of descriptors from /proc).
//
// With SYSCALL_NO_TMPFILE set it also stands for a file system that cannot make a file without a
// name (FUSE, vfat, network shares): open and openat with O_TMPFILE fail with EOPNOTSUPP.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    return n > 0 ? std::string(target, std::size_t(n)) : std::string();
}

std::string pathAt(int folder, const char *name)
{
    // A file without a name, reached through its descriptor.
    if (std::strncmp(name, "/proc/self/fd/", 14) == 0)
        return pathOf(std::atoi(name + 14));
    if (name[0] == '/')
        return name;
    if (folder == AT_FDCWD) {
        char here[4096];
        return ::getcwd(here, sizeof here) ? std::string(here) + '/' + name : std::string(name);
    }
    return pathOf(folder) + '/' + name;
}

bool watched(const std::string &path)
{
    const char *under = std::getenv("SYSCALL_LOG_UNDER");
    return under && *under && path.compare(0, std::strlen(under), under) == 0;
}

void record(const std::string &line)
{
    const int saved = errno;
    const char *log = std::getenv("SYSCALL_LOG");
    if (log && *log) {
        const int fd = int(::syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        if (fd >= 0) {
            const std::string text = line + '\n';
            (void)::syscall(SYS_write, fd, text.data(), text.size());
            ::syscall(SYS_close, fd);
        }
    }
    errno = saved;
}

void recordFd(const char *call, int fd)
{
    const int saved = errno;
    const std::string path = pathOf(fd);
    if (watched(path))
        record(std::string(call) + '\t' + path);
    errno = saved;
}

void recordPair(const char *call, int fromFolder, const char *from, int toFolder, const char *to)
{
    const int saved = errno;
    const std::string a = pathAt(fromFolder, from);
    const std::string b = pathAt(toFolder, to);
    if (watched(a) || watched(b))
        record(std::string(call) + '\t' + a + '\t' + b);
    errno = saved;
}

} // namespace

static bool refusedTmpfile(int flags)
{
    const char *refuse = std::getenv("SYSCALL_NO_TMPFILE");
    if (!refuse || !*refuse || (flags & O_TMPFILE) != O_TMPFILE)
        return false;
    errno = EOPNOTSUPP;
    return true;
}

static int openAt(int folder, const char *name, int flags, va_list rest)
{
    const mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(rest, int)) : 0;
    if (refusedTmpfile(flags))
        return -1;
    return int(::syscall(SYS_openat, folder, name, flags, mode));
}

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    recordFd("write", fd);
    return ::syscall(SYS_write, fd, data, size);
}

int fsync(int fd)
{
    recordFd("fsync", fd);
    return int(::syscall(SYS_fsync, fd));
}

int fdatasync(int fd)
{
    recordFd("fsync", fd);
    return int(::syscall(SYS_fdatasync, fd));
}

int rename(const char *from, const char *to)
{
    recordPair("rename", AT_FDCWD, from, AT_FDCWD, to);
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    recordPair("rename", fromFolder, from, toFolder, to);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned flags)
{
    recordPair("rename", fromFolder, from, toFolder, to);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int openat(int folder, const char *name, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openAt(folder, name, flags, rest);
    va_end(rest);
    return fd;
}

int openat64(int folder, const char *name, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openAt(folder, name, flags, rest);
    va_end(rest);
    return fd;
}

int open(const char *name, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openAt(AT_FDCWD, name, flags, rest);
    va_end(rest);
    return fd;
}

int open64(const char *name, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openAt(AT_FDCWD, name, flags, rest);
    va_end(rest);
    return fd;
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    recordPair("link", fromFolder, from, toFolder, to);
    return int(::syscall(SYS_linkat, fromFolder, from, toFolder, to, flags));
}

} // extern "C"

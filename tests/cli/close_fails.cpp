// A preload for the tests: closing standard output fails with EIO after the descriptor is closed,
// as a network or FUSE file system says only on close that the text never reached the disk. Every
// write before it succeeds.

#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

extern "C" int close(int fd)
{
    using Close = int (*)(int);
    static const Close real = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
    const int result = real(fd);
    if (fd == STDOUT_FILENO && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}

#include "cli/CliStreams.h"

#include "cli/CliFiles.h"
#include "core/SafeFile.h"

#include <QString>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#else
#include <cstdio>
#endif

namespace {

bool closedAtStart[3] = {false, false, false};

#ifdef Q_OS_UNIX

// Writes all of `bytes` to `fd`; the system's reason when it cannot.
QString writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return SafeFile::systemReason(errno);
        }
        if (n == 0)
            return SafeFile::systemReason(EIO);
        data += n;
        left -= n;
    }
    return QString();
}

#endif

} // namespace

namespace Cli {

void guardStandardStreams()
{
#ifdef Q_OS_UNIX
    for (int fd = StandardInput; fd <= StandardError; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedAtStart[fd] = true;
        // The lowest free descriptor is this one: those below it are open by now. A folder opened
        // for reading takes no write and gives no bytes, and /dev/stdout cannot reopen it for
        // writing, so the stream stays as closed as it was.
        ::open("/", O_RDONLY | O_DIRECTORY);
    }
#endif
}

bool standardStreamClosed(int fd)
{
    return fd >= 0 && fd <= 2 && closedAtStart[fd];
}

int printStreams(const Streams &streams, int code)
{
#ifdef Q_OS_UNIX
    QString outFailure;
    bool wroteOut = false;
    const auto toStandardOutput = [&](const QByteArray &bytes) {
        if (bytes.isEmpty() || !outFailure.isEmpty())
            return;
        wroteOut = true;
        outFailure = standardStreamClosed(StandardOutput) ? SafeFile::systemReason(EBADF)
                                                          : writeAll(StandardOutput, bytes);
    };
    // Standard error is where a failure is told; if it cannot take the text there is nobody left to
    // tell, and the exit code still says it.
    const auto toStandardError = [](const QByteArray &bytes) {
        if (!bytes.isEmpty() && !standardStreamClosed(StandardError))
            (void)writeAll(StandardError, bytes);
    };

    toStandardOutput(streams.standardOutputFile);
    if (streams.fileOnStandardOutput)
        toStandardError(streams.out);
    else
        toStandardOutput(streams.out);
    // Some file systems say only when the file is closed that the text did not fit.
    if (wroteOut && outFailure.isEmpty() && ::close(StandardOutput) != 0 && errno != EINTR)
        outFailure = SafeFile::systemReason(errno);
    toStandardError(streams.err);
    if (outFailure.isEmpty())
        return code;
    toStandardError((cannotWriteMessage(QStringLiteral("-"), outFailure) + QLatin1Char('\n')).toUtf8());
    return FileError;
#else
    std::fwrite(streams.standardOutputFile.constData(), 1, std::size_t(streams.standardOutputFile.size()),
                stdout);
    std::fwrite(streams.out.constData(), 1, std::size_t(streams.out.size()),
                streams.fileOnStandardOutput ? stderr : stdout);
    std::fwrite(streams.err.constData(), 1, std::size_t(streams.err.size()), stderr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return FileError;
    return code;
#endif
}

} // namespace Cli

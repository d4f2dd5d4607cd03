#include "cli/CliStreams.h"

#include "cli/CliFiles.h"
#include "core/Platform.h"
#include "core/SafeFile.h"

#include <QString>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

namespace {

bool closedAtStart[3] = {false, false, false};

} // namespace

namespace Cli {

void guardStandardStreams()
{
    Platform::useBinaryStandardStreams();
    for (int fd = StandardInput; fd <= StandardError; ++fd) {
        if (!Platform::standardStreamMissing(fd))
            continue;
        closedAtStart[fd] = true;
#ifdef Q_OS_UNIX
        // The lowest free descriptor is this one: those below it are open by now. A folder opened
        // for reading takes no write and gives no bytes, and /dev/stdout cannot reopen it for
        // writing, so the stream stays as closed as it was.
        ::open("/", O_RDONLY | O_DIRECTORY);
#endif
    }
}

bool standardStreamClosed(int fd)
{
    return fd >= 0 && fd <= 2 && closedAtStart[fd];
}

int printStreams(const Streams &streams, int code)
{
    QString outFailure;
    bool wroteOut = false;
    const auto toStandardOutput = [&](const QByteArray &bytes, bool text) {
        if (bytes.isEmpty() || !outFailure.isEmpty())
            return;
        wroteOut = true;
        outFailure = standardStreamClosed(StandardOutput)
                         ? SafeFile::systemReason(EBADF)
                         : Platform::writeStandardStream(StandardOutput, bytes, text);
    };
    // Standard error is where a failure is told; if it cannot take the text there is nobody left to
    // tell, and the exit code still says it.
    const auto toStandardError = [](const QByteArray &bytes) {
        if (!bytes.isEmpty() && !standardStreamClosed(StandardError))
            (void)Platform::writeStandardStream(StandardError, bytes, true);
    };

    toStandardOutput(streams.standardOutputFile, false);
    if (streams.fileOnStandardOutput)
        toStandardError(streams.out);
    else
        toStandardOutput(streams.out, true);
    // Some file systems say only when the file is closed that the text did not fit.
    if (wroteOut && outFailure.isEmpty())
        outFailure = Platform::closeStandardOutput();
    toStandardError(streams.err);
    if (outFailure.isEmpty())
        return code;
    toStandardError((cannotWriteMessage(QStringLiteral("-"), outFailure) + QLatin1Char('\n')).toUtf8());
    return FileError;
}

} // namespace Cli

/*
 * Moves whole files between command-line arguments and memory, with "-" standing for the standard
 * streams. Reading collects a bounded number of bytes and leaves judging them to the format's
 * parser. Writing turns the argument into a name that a Save callback can use, while writeOutput
 * diverts "-" into Streams, where the bytes wait to be printed. Failures travel up as Result or
 * Status with a reason, and the writeOutput overloads turn them into a message on streams.err and
 * an exit code.
 */
#include "cli/CliFiles.h"

#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "cli/CliStreams.h"
#include "core/SafeFile.h"
#include "core/SystemReasons.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#ifndef Q_OS_UNIX
#include <cstdio>
#endif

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
    // A lossy decoding shows as a difference once the name is encoded back, so the round trip
    // tells whether the name survives as a QString.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

#ifdef Q_OS_UNIX

// Closes a descriptor at the end of its scope.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    // A copy would close the same descriptor a second time, perhaps after its number had been
    // reused.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        // A negative value owns nothing; readInput passes -1 for standard input.
        if (fd >= 0)
            ::close(fd);
    }
};

Status failed(int error)
{
    return Status::failure(SafeFile::systemReason(error));
}

#endif

} // namespace

namespace Cli {

bool isStandardStream(const QString &argument)
{
    return argument == QLatin1String("-");
}

Result<QByteArray> readInput(const QString &argument, qint64 limit, bool *overLimit)
{
    // Cleared first, so a failure below cannot leave the caller's old value standing.
    if (overLimit)
        *overLimit = false;
#ifdef Q_OS_UNIX
    int fd = STDIN_FILENO;
    if (isStandardStream(argument)) {
        if (standardStreamClosed(STDIN_FILENO))
            return Result<QByteArray>::failure(SafeFile::systemReason(EBADF));
    } else {
        fd = ::open(encodeArgument(argument).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Result<QByteArray>::failure(SafeFile::systemReason(errno));
    }
    const Descriptor opened(isStandardStream(argument) ? -1 : fd); // standard input stays open
    QByteArray bytes;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A file of exactly `limit` bytes is still read. Without overLimit, a longer one goes on to
    // the loop and is cut at limit + 1 bytes.
    if (regular && overLimit && st.st_size > limit) {
        *overLimit = true;
        return bytes;
    }
    // The size is only a hint that spares regrowth: the loop reads until the end or the limit, so
    // a file that reports size 0 or grows meanwhile is still read.
    if (regular && st.st_size > 0)
        bytes.reserve(static_cast<qsizetype>(std::min<qint64>(st.st_size, limit) + 1));
    constexpr qint64 Piece = 1 << 20;
    // With a limit of 10 the first round asks for 11 bytes; if 4 arrive, the next asks for 7. The
    // loop ends at 11 bytes or at the end of the input.
    while (bytes.size() <= limit) {
        const qsizetype at = bytes.size();
        const qint64 wanted = std::min<qint64>(Piece, limit + 1 - at);
        bytes.resize(at + static_cast<qsizetype>(wanted));
        const ssize_t n = ::read(fd, bytes.data() + at, static_cast<size_t>(wanted));
        if (n < 0) {
            // Drops the room added for this read, so a retry after an interrupting signal starts
            // at the same offset and no unread bytes are counted.
            bytes.resize(at);
            if (errno == EINTR)
                continue;
            return Result<QByteArray>::failure(SafeFile::systemReason(errno));
        }
        // A short read is normal for a pipe, so the array shrinks to what arrived and only a read
        // of 0 bytes means the end.
        bytes.resize(at + static_cast<qsizetype>(n));
        if (n == 0)
            break;
    }
    return bytes;
#else
    QFile file;
    const bool opened = isStandardStream(argument)
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(argument), file.open(QIODevice::ReadOnly));
    if (!opened)
        return Result<QByteArray>::failure(SystemReasons::fromDevice(file));
    // A sequential device has no size to compare, so it goes straight to the bounded read below.
    if (overLimit && !file.isSequential() && file.size() > limit) {
        *overLimit = true;
        return QByteArray();
    }
    QByteArray bytes = file.read(limit + 1);
    // An empty array may be an empty file or a failed read; only the device's error tells them
    // apart.
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(SystemReasons::fromDevice(file));
    return bytes;
#endif
}

SystemFile::ReadResult<SystemFileData> readSystemFile(const QString &argument)
{
    // The limit is the largest size the format allows, header plus MaxRecords records; the cast
    // widens the product before it is multiplied.
    const Result<QByteArray> bytes =
        readInput(argument, SystemFile::HeaderSize + qint64(SystemFile::MaxRecords) * SystemFile::RecordSize);
    // Every read failure becomes CannotOpen, even one that comes after the file was opened.
    if (!bytes)
        return SystemFile::ReadResult<SystemFileData>::failure(
            {SystemFile::Error::CannotOpen, bytes.error()});
    return SystemFile::parse(bytes.value());
}

Status writeFile(const QString &argument, const Save &save)
{
    QByteArray path = encodeArgument(argument);
#ifdef Q_OS_UNIX
    // /dev/stdout and its like, with standard output closed, name only its placeholder.
    if (standardStreamClosed(STDOUT_FILENO)) {
        struct stat target;
        struct stat out;
        // Equal device and inode numbers mean the same node. If the name does not exist yet, stat
        // fails and the write goes on as usual.
        if (::stat(path.constData(), &target) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 &&
            target.st_dev == out.st_dev && target.st_ino == out.st_ino)
            return failed(EBADF);
    }
    if (carriedByQt(path))
        return save(QFile::decodeName(path));
    // Bytes that are no UTF-8: the writer is handed a stand-in for them, and the safe writer saves
    // under the very bytes, as it saves any other name.
    const SafeFile::RawName raw(path);
    return save(raw.standIn());
#else
    return save(QFile::decodeName(path));
#endif
}

Status writeSystemFile(const QString &argument, const SystemFileData &data)
{
    // Capturing by reference is enough, since writeFile runs the callback before it returns.
    return writeFile(argument, [&data](const QString &name) { return SystemFile::write(name, data); });
}

Result<QByteArray> savedBytes(const Save &save)
{
    // The folder and the file in it are removed when this goes out of scope, so the bytes must be
    // in memory before the return.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return Result<QByteArray>::failure(folder.errorString());
    const QString name = folder.filePath(QStringLiteral("out"));
    if (const Status saved = save(name); !saved)
        return Result<QByteArray>::failure(saved.error());
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QByteArray>::failure(SystemReasons::fromDevice(file));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Result<QByteArray>::failure(SystemReasons::fromDevice(file));
    return bytes;
}

namespace {

int failed(Streams &streams, const QString &message)
{
    streams.err += message.toUtf8();
    streams.err += '\n';
    return FileError;
}

} // namespace

int writeOutput(Streams &streams, const QString &fileName, const QByteArray &bytes)
{
    if (isStandardStream(fileName)) {
        // Nothing is printed here: the bytes are collected for main(), and the flag sends the
        // report to standard error.
        streams.standardOutputFile += bytes;
        streams.fileOnStandardOutput = true;
        return Success;
    }
    const Status written =
        writeFile(fileName, [&bytes](const QString &name) { return SafeFile::write(name, bytes); });
    if (!written)
        return failed(streams, cannotWriteMessage(fileName, written.error()));
    return Success;
}

int writeOutput(Streams &streams, const QString &fileName, const Save &save)
{
    if (isStandardStream(fileName)) {
        // The save finishes before the streams are touched, so a failure adds only its message. On
        // success the overload for bytes handles "-".
        const Result<QByteArray> bytes = savedBytes(save);
        if (!bytes)
            return failed(streams, cannotWriteMessage(fileName, bytes.error()));
        return writeOutput(streams, fileName, bytes.value());
    }
    const Status written = writeFile(fileName, save);
    if (!written)
        return failed(streams, cannotWriteMessage(fileName, written.error()));
    return Success;
}

QString inputShown(const QString &argument)
{
    return isStandardStream(argument) ? QStringLiteral("standardní vstup") : printable(argument);
}

QString outputShown(const QString &argument)
{
    return isStandardStream(argument) ? QStringLiteral("standardní výstup") : printable(argument);
}

QString cannotReadMessage(const QString &argument, const QString &reason)
{
    // Both values go into one arg() call, so a "%2" inside a file name is kept as text and not
    // replaced by the reason.
    return QStringLiteral("Soubor nelze přečíst: %1 (%2)").arg(inputShown(argument), reason);
}

QString cannotWriteMessage(const QString &argument, const QString &reason)
{
    return QStringLiteral("Soubor nelze zapsat: %1 (%2)").arg(outputShown(argument), reason);
}

} // namespace Cli

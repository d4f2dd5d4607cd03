#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The one way this program writes a file. A save is complete or it never happened: a regular file
// is written to a temporary beside it and renamed over it only once every byte is on disk, so a
// full disk, a quota, a size limit, a crash or a power cut leaves the previous file byte for byte
// as it was, or the new one whole.
//
// What the name points at decides how it is written:
// - a regular file, or nothing yet: through the temporary, as above;
// - a symbolic link: followed (chains and dangling links too) and its target saved as above, so
//   the link stays a link;
// - a link loop: refused with the system's reason, nothing written;
// - a device, a FIFO, a socket, /dev/stdout on a pipe or terminal: written directly, since such a
//   node cannot be replaced by a file without breaking whoever reads it;
// - a folder: refused with the system's reason, nothing written.
//
// On POSIX systems a save through the temporary goes:
// - the temporary is ".NAME.losar-tmp" in the file's own folder (hidden, and saying what it is);
//   for a name too long for that, the start of the name and a hash of the whole, so it always fits
//   the file system's limit on a name. It is never wider open than the file will be: the owner's
//   bits of the old file's mode at first, or the usual mode of a new file. Where the file system
//   can (O_TMPFILE) it is written without a name and named only once whole and synced, so a kill
//   while it is written leaves nothing; elsewhere it is made under its name with O_EXCL;
// - a temporary left by a save that was killed is removed by the next save of the same file; one
//   that another save still holds (locked) makes this save fail instead of spoiling that one;
// - the old file's owner and group are given to it (as far as the process may: root may give any,
//   a user a group of their own; a group that cannot be kept gets the others' bits), then its mode;
// - the bytes are written, the temporary synced, renamed over the name, and the folder synced, so
//   a power cut after a save reported as done cannot bring the old file back (or take a new one
//   away);
// - a file without any write bit (0444) is refused as "Přístup odepřen" even for root, as for a
//   user who may not write it;
// - a file with more than one hard link is replaced like any other: this name gets the new file,
//   the other names keep the old contents. Writing into the shared file itself could never be
//   complete-or-untouched, which every save must be.
//
// Every failure carries the system's reason in Czech (SystemReasons), without the file name: the
// caller names it.
//
//     const Status saved = SafeFile::write(path, bytes);
//     if (!saved)
//         report(path, saved.error());
namespace SafeFile {

// What a streaming writer hands its bytes to. Small pieces are gathered and reach the file in
// large blocks, so a writer may call write() per record or per line without losing speed.
class Sink
{
public:
    // False once the file has refused a write; everything after that is dropped, and the save
    // fails with that reason however the writer ends. A writer may check it to stop early.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    bool ok() const { return m_error.isEmpty(); }

private:
    friend struct SinkAccess;
    using Output = std::function<QString(const char *data, qint64 size)>; // empty string = written
    explicit Sink(Output output) : m_output(std::move(output)) {}
    bool flushBuffer();

    Output m_output;
    QByteArray m_buffer;
    QString m_error;
};

// Produces the file's contents into the sink. Returning a failure abandons the save (its message
// becomes the save's message) and the previous file stays as it was.
using Writer = std::function<Status(Sink &sink)>;

// Writes `bytes` as the whole new contents of `fileName`.
Status write(const QString &fileName, const QByteArray &bytes);
// Writes whatever `writer` produces as the whole new contents of `fileName`.
Status write(const QString &fileName, const Writer &writer);

// The system's text for an errno value, in Czech.
QString systemReason(int errorCode);

// A name a QString cannot carry (bytes that are no UTF-8, from a command line). While it lives, a
// save on this thread to standIn() writes the file named by these very bytes, so every writer
// that takes a QString name reaches it through the same safe path.
class RawName
{
public:
    explicit RawName(const QByteArray &bytes);
    ~RawName();
    RawName(const RawName &) = delete;
    RawName &operator=(const RawName &) = delete;
    QString standIn() const { return m_standIn; }

private:
    QString m_standIn;
};

// Makes `folder` and every folder missing on the way to it, each new one synced into the folder
// that holds it, so a power cut cannot take away a new folder with the file saved in it. Fails with
// the system's reason (a file in the way, no permission, a read-only disk).
Status makeFolders(const QString &folder);

// A limit on the size of a file (ulimit -f) would end the process with SIGXFSZ in the middle of a
// save; with the signal ignored the write fails with EFBIG and the save reports it. Every program
// calls this first thing in main(). Nothing to do on Windows.
void ignoreSizeLimitSignal();

} // namespace SafeFile

#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The one way this program writes a file. A save is complete or it never happened: a regular file
// is written to a temporary beside it and renamed over it only once every byte is on disk, so a
// full disk, a quota, a size limit or a crash leaves the previous file byte for byte as it was.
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
// Every failure carries the system's own words (strerror in the user's language, "No space left on
// device", "File too large", "Permission denied"), without the file name: the caller names it.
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

// The system's text for an errno value, in the user's language.
QString systemReason(int errorCode);

} // namespace SafeFile

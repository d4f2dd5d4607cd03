#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// The few places where this program needs more of the operating system than Qt gives: what a name
// leads to before a save, a stream written directly, a read that must not hang on a FIFO, and the
// system's words for an error number. Everything else goes through Qt. Each call has a POSIX branch
// (Linux, the BSDs, macOS) and one for Windows, where there are no FIFOs to hang on, no SIGPIPE and
// no /dev: that branch goes through Qt alone.
namespace Platform {

// The system's words for an errno value, in Czech, from the one table of reasons (SystemReasons).
QString errorText(int errorCode);

// Why `folder` cannot be made, after QDir::mkpath failed without saying: the system's own reason
// (a file in the way, a folder we may not write into, a read-only disk); empty when the folder is
// there after all.
QString whyNoFolder(const QString &folder);

// What a name leads to, symbolic links followed.
enum class Node {
    Missing, // nothing yet: a save creates it
    Regular, // a file: saved through a temporary and a rename
    Folder,
    Stream, // a device, a FIFO, a socket, /dev/stdout on a pipe: written directly, never read as a document
};
// A failure carries the system's reason: a link loop, a file used as a folder, a folder we may not
// enter.
Result<Node> nodeAt(const QString &name);

#if defined(Q_OS_WIN)
// The name a save replaces: the symbolic links of the last component followed to what they finally
// name, which may not exist yet (a dangling link names the file a save creates), so the link stays
// a link. A loop fails with the system's reason. (On Unix the safe writer follows links itself, on
// the name's bytes.)
Result<QString> linkTarget(const QString &name);
#endif

// Fails with the system's reason when `name` is a file the user may not change, which a save must
// not replace behind the user's back although the folder would let the rename through.
Status mayReplace(const QString &name);

// Opens `name` for reading when it is a regular file, without ever waiting on a FIFO or a device:
// false when it is missing or no regular file (then `file` stays closed), a failure with the
// system's reason otherwise (a folder, no permission).
Result<bool> openRegularForReading(QFile &file, const QString &name);

// True when the file named by these bytes (links followed) is the one standard output writes to,
// such as /dev/stdout or the file the shell redirected output into. Windows: always false.
bool isStandardOutput(const QByteArray &name);

// The standard streams carry bytes as they are: on Windows they are switched out of text mode
// (where every "\n" written would become "\r\n" and a read would stop at byte 0x1A). Called first
// thing in main(); nothing to do elsewhere.
void useBinaryStandardStreams();

// Whether descriptor `fd` (0, 1 or 2) leads nowhere: closed by the caller on POSIX, no handle at
// all on Windows (a program started without a console or redirection).
bool standardStreamMissing(int fd);

// Writes all of `bytes` to standard output (1) or standard error (2); the system's reason when it
// cannot. `text` is UTF-8 meant for a reader: a Windows console takes it as UTF-16
// (WriteConsoleW), since its code page is rarely UTF-8; a file or pipe gets the bytes unchanged.
QString writeStandardStream(int fd, const QByteArray &bytes, bool text);

// Closes standard output, with the reason of a failure that some file systems tell only then.
QString closeStandardOutput();

// A window program on Windows starts without a console: for an answer on the command line (--help,
// --version) its output goes to the console of the program that started it when it has none of
// its own. Elsewhere nothing to do.
void attachParentConsole();

// A stream written directly (a device, a FIFO). While one is open, a reader that goes away does
// not end the program (SIGPIPE on POSIX): the write fails with "Broken pipe" instead.
class DirectStream
{
public:
    DirectStream();
    ~DirectStream();
    DirectStream(const DirectStream &) = delete;
    DirectStream &operator=(const DirectStream &) = delete;

    Status open(const QString &name);
    // Everything or the system's reason.
    Status write(const char *data, qint64 size);
    // Reports a failure the system only tells on closing.
    Status close();

private:
    struct State;
    State *m_state;
};

} // namespace Platform

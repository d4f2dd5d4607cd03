#pragma once

#include "core/Result.h"
#include "systems/SystemFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Files named by command-line arguments (text from decodeArgument), reached by the argument's very
// bytes. Reading takes the bytes from one descriptor and hands them to the format's parser, so a
// name that is no UTF-8, a pipe or a FIFO reads like any file. Writing goes through the safe
// writer: a name Qt can carry straight, a name with bytes that are no UTF-8 through a stand-in the
// safe writer knows (SafeFile::RawName), so every file is saved the same way whatever its name. "-" is
// standard input for a reader and standard output for a writer, as in other command-line tools; a
// file really named so is reached as "./-".
namespace Cli {

struct Streams;

// "-": the argument that stands for standard input or output.
bool isStandardStream(const QString &argument);

// The whole file an argument names ("-": standard input), read from one descriptor as other tools
// read, so a pipe or a FIFO gives its bytes however soon its writer is gone. A file longer than
// `limit` gives only its first limit + 1 bytes: enough for the format's reader to refuse it, so
// an endless device cannot fill the memory. With `overLimit`, a regular file whose size is above
// the limit is not read at all: *overLimit is set and the bytes are empty. A failure carries the
// system's reason.
Result<QByteArray> readInput(const QString &argument, qint64 limit, bool *overLimit = nullptr);

// A system file, read as readInput reads and checked by SystemFile.
SystemFile::ReadResult<SystemFileData> readSystemFile(const QString &argument);

// Writes a whole file under the name it is given, through the safe writer.
using Save = std::function<Status(const QString &name)>;

// Runs `save` so that it writes the very file `argument` names (not "-": see savedBytes). A
// failure carries the system's reason.
Status writeFile(const QString &argument, const Save &save);
Status writeSystemFile(const QString &argument, const SystemFileData &data);

// The bytes `save` writes, for a file that goes to standard output: a file made whole first, so a
// failure midway leaves nothing half printed.
Result<QByteArray> savedBytes(const Save &save);

// Writes `bytes` as the whole file `fileName` names, through the safe writer; "-" puts them on
// standard output, and the report then goes to standard error. Returns the exit code, the failure
// message written.
int writeOutput(Streams &streams, const QString &fileName, const QByteArray &bytes);
// The same for a file that `save` writes under the name it is given (the PDF of print).
int writeOutput(Streams &streams, const QString &fileName, const Save &save);

// The messages of a file that cannot be read or written: the name as `printable` shows it (control
// characters escaped), or "standardní vstup" / "standardní výstup" for "-", then the system's
// reason.
QString inputShown(const QString &argument);
QString outputShown(const QString &argument);
QString cannotReadMessage(const QString &argument, const QString &reason);
QString cannotWriteMessage(const QString &argument, const QString &reason);

} // namespace Cli

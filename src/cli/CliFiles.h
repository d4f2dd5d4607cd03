#pragma once

#include "systems/SystemFile.h"

#include <QString>

// Reading and writing system files named by command-line arguments (text from decodeArgument).
// A name Qt can carry goes straight to SystemFile. A name with bytes that are no UTF-8 cannot be
// handed to QFile, so it is reached through a descriptor opened on its very bytes; the bytes of
// the file are still made and checked by SystemFile, and a regular target is still replaced only
// once the new file is whole.
namespace Cli {

SystemFile::ReadResult<SystemFileData> readSystemFile(const QString &argument);

// A failure carries the system's reason.
Status writeSystemFile(const QString &argument, const SystemFileData &data);

// The messages of a file that cannot be read or written: the name as `printable` shows it (control
// characters escaped), then the system's reason.
QString cannotReadMessage(const QString &argument, const QString &reason);
QString cannotWriteMessage(const QString &argument, const QString &reason);

} // namespace Cli

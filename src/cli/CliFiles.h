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

} // namespace Cli

#pragma once

#include "systems/SystemFile.h"

#include <QString>

// Reading and writing system files named by command-line arguments (text from decodeArgument).
// A name Qt can carry goes straight to SystemFile. A name with bytes that are no UTF-8 cannot be
// handed to QFile, so it is reached through a descriptor opened on its very bytes; the bytes of
// the file are still made and checked by SystemFile, and a regular target is still replaced only
// once the new file is whole.
namespace Cli {

SystemFile::ReadResult readSystemFile(const QString &argument);

// Error::None, or Error::CannotWrite with the system's reason in `message`.
SystemFile::Error writeSystemFile(const QString &argument, const SystemFileData &data, QString *message);

} // namespace Cli

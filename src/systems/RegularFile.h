#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

// The files the windows open and save are documents on disk: regular files (or links to them).
// A FIFO, a device or a socket is refused at once, before anything could wait on it: a FIFO
// without a writer never answers an open, /dev/zero never ends, and a window that waits on them
// cannot be used again until it is killed, with the unsaved system lost. losar-cli reads and
// writes pipes as shell tools do and does not go through here.
namespace RegularFile {

// The reason given when a name leads to something that is not a regular file.
QString notRegularReason();

// The bytes of the regular file `fileName`, at most `limit` + 1 of them (enough for a reader to
// see that the file is too long without reading a huge one whole). A name that leads to anything
// else is refused without being waited on; a file that cannot be opened or read gives the
// system's reason.
Result<QByteArray> read(const QString &fileName, qint64 limit);

// Whether a save may go to `fileName`: true for a regular file, a name not taken yet, or a link
// that leads to either. A FIFO, a device or a socket is refused with notRegularReason(); anything
// else the save itself reports with the system's words.
Status checkWritable(const QString &fileName);

} // namespace RegularFile

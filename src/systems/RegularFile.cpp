#include "systems/RegularFile.h"

#include "core/Platform.h"
#include "core/SystemReasons.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace {

// Reads what is left of an open file, up to limit + 1 bytes, whatever size the system reported:
// the file may grow while it is read.
Result<QByteArray> readBounded(QFile &file, qint64 limit)
{
    QByteArray bytes;
    char block[64 * 1024];
    const qint64 wanted = limit + 1;
    while (bytes.size() < wanted) {
        const qint64 n = file.read(block, std::min<qint64>(qint64(sizeof block), wanted - bytes.size()));
        if (n < 0)
            return Result<QByteArray>::failure(SystemReasons::fromDevice(file));
        if (n == 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    return bytes;
}

} // namespace

namespace RegularFile {

QString notRegularReason()
{
    return QStringLiteral("Není to obyčejný soubor, ale roura, zařízení nebo soket.");
}

Result<QByteArray> read(const QString &fileName, qint64 limit)
{
    using R = Result<QByteArray>;
    if (fileName.isEmpty())
        return R::failure(Platform::errorText(ENOENT));
    QFile file;
    const Result<bool> opened = Platform::openRegularForReading(file, fileName);
    if (!opened)
        return R::failure(opened.error());
    if (!opened.value()) {
        // Missing, or something that holds no document: which of the two, the user is told.
        const Result<Platform::Node> node = Platform::nodeAt(fileName);
        if (!node)
            return R::failure(node.error());
        return R::failure(node.value() == Platform::Node::Missing ? Platform::errorText(ENOENT)
                                                                  : notRegularReason());
    }
    return readBounded(file, limit);
}

Status checkWritable(const QString &fileName)
{
    // A name not taken yet (or a dangling link) is a file the save creates, and a folder or a name
    // the system cannot look at is the save's to report in the system's words.
    const Result<Platform::Node> node = Platform::nodeAt(fileName);
    if (node && node.value() == Platform::Node::Stream)
        return Status::failure(notRegularReason());
    return Status();
}

} // namespace RegularFile

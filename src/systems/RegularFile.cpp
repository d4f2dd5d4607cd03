#include "systems/RegularFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Reads what is left of an open file, up to limit + 1 bytes, whatever size the system reported:
// the file may grow while it is read.
Result<QByteArray> readBounded(QFile &file, qint64 limit)
{
    QByteArray bytes;
    char block[64 * 1024];
    const qint64 wanted = limit + 1;
    while (bytes.size() < wanted) {
        errno = 0;
        const qint64 n = file.read(block, std::min<qint64>(qint64(sizeof block), wanted - bytes.size()));
        if (n < 0)
            return Result<QByteArray>::failure(errno != 0 ? SafeFile::systemReason(errno) : file.errorString());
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
        return R::failure(SafeFile::systemReason(ENOENT));
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(fileName);
    // Asked by name first, so that a device is never opened at all.
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return R::failure(SafeFile::systemReason(errno));
    if (S_ISDIR(st.st_mode))
        return R::failure(SafeFile::systemReason(EISDIR));
    if (!S_ISREG(st.st_mode))
        return R::failure(notRegularReason());
    // Non-blocking, and asked again once open: the name may have been given to a FIFO meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return R::failure(SafeFile::systemReason(errno));
    const bool known = ::fstat(fd, &st) == 0;
    const int error = errno;
    if (!known || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return R::failure(!known                 ? SafeFile::systemReason(error)
                          : S_ISDIR(st.st_mode) ? SafeFile::systemReason(EISDIR)
                                                : notRegularReason());
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return R::failure(file.errorString());
    }
#else
    // Elsewhere the file information tells a regular file from the rest without opening it.
    const QFileInfo info(fileName);
    if (!info.exists())
        return R::failure(SafeFile::systemReason(ENOENT));
    if (info.isDir())
        return R::failure(SafeFile::systemReason(EISDIR));
    if (!info.isFile())
        return R::failure(notRegularReason());
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return R::failure(file.errorString());
#endif
    return readBounded(file, limit);
}

Status checkWritable(const QString &fileName)
{
#ifdef Q_OS_UNIX
    // stat follows the links to what a save would write; a name not taken yet (or a dangling link)
    // is a file the save creates, and every other failure is the save's to report.
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return Status();
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))
        return Status();
    return Status::failure(notRegularReason());
#else
    const QFileInfo info(fileName);
    if (!info.exists() || info.isFile() || info.isDir())
        return Status();
    return Status::failure(notRegularReason());
#endif
}

} // namespace RegularFile

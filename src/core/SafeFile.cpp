#include "core/SafeFile.h"

#include "core/Platform.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <utility>

namespace SafeFile {

// The only way to build a Sink: the writer gets one by reference and cannot make its own.
struct SinkAccess
{
    static Sink make(Sink::Output output) { return Sink(std::move(output)); }
    static bool finish(Sink &sink) { return sink.flushBuffer(); }
    static QString error(const Sink &sink) { return sink.m_error; }
};

} // namespace SafeFile

namespace {

using SafeFile::Sink;
using SafeFile::SinkAccess;
using SafeFile::systemReason;

// Pieces smaller than this are gathered; larger ones go to the file as they come.
constexpr qint64 BlockSize = 64 * 1024;

QString noReason()
{
    return QStringLiteral("Zápis do souboru se nezdařil.");
}

// The reason a file device gave up. The device's own text comes straight from the failing call;
// errno is the fallback for a device that stopped without saying why (a short write), and only
// when the system gave nothing at all is there a text of our own.
QString reasonOf(const QFileDevice &file, int errorCode)
{
    // A device that failed without a text of its own says "Unknown error", which is no reason.
    const QString unknown = QFile().errorString();
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty() &&
        file.errorString() != unknown)
        return file.errorString();
    if (errorCode != 0)
        return systemReason(errorCode);
    return noReason();
}

Status finishAndCheck(Sink &sink, const Status &produced)
{
    const bool flushed = SinkAccess::finish(sink);
    if (!produced)
        return produced;
    if (!flushed)
        return Status::failure(SinkAccess::error(sink));
    return Status();
}

Status writeThroughTemporary(const QString &path, const SafeFile::Writer &writer)
{
    QSaveFile file(path);
    // Unbuffered: every byte the sink hands over is on its way to the disk when write() returns, so
    // nothing waits in a buffer for commit() to flush, whose failure Qt 6.4 overlooks.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Status::failure(reasonOf(file, errno));

    Sink sink = SinkAccess::make([&file](const char *data, qint64 size) -> QString {
        while (size > 0) {
            errno = 0;
            // A short write (the disk filled up part way) says nothing; the next one reports why.
            const qint64 n = file.write(data, size);
            if (n <= 0)
                return reasonOf(file, errno);
            data += n;
            size -= n;
        }
        return QString();
    });
    const Status status = finishAndCheck(sink, writer(sink));
    if (!status) {
        file.cancelWriting();
        return status;
    }
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file, errno);
        file.cancelWriting();
        return Status::failure(reason);
    }
    errno = 0;
    if (!file.commit())
        return Status::failure(reasonOf(file, errno));
    return Status();
}

// A device or a FIFO: there is no file to replace, only a stream to feed.
Status writeDirectly(const QString &name, const SafeFile::Writer &writer)
{
    Platform::DirectStream stream;
    if (const Status opened = stream.open(name); !opened)
        return opened;
    Sink sink = SinkAccess::make(
        [&stream](const char *data, qint64 size) -> QString { return stream.write(data, size).error(); });
    const Status status = finishAndCheck(sink, writer(sink));
    const Status closed = stream.close();
    return status ? closed : status;
}

} // namespace

namespace SafeFile {

bool Sink::write(const char *data, qint64 size)
{
    if (!ok())
        return false;
    if (size <= 0)
        return true;
    if (m_buffer.size() + size <= BlockSize) {
        m_buffer.append(data, qsizetype(size));
        return true;
    }
    if (!flushBuffer())
        return false;
    if (size < BlockSize) {
        m_buffer.append(data, qsizetype(size));
        return true;
    }
    m_error = m_output(data, size);
    return ok();
}

bool Sink::flushBuffer()
{
    if (!ok())
        return false;
    if (!m_buffer.isEmpty()) {
        m_error = m_output(m_buffer.constData(), m_buffer.size());
        m_buffer.clear();
    }
    return ok();
}

QString systemReason(int errorCode)
{
    return Platform::errorText(errorCode);
}

Status write(const QString &fileName, const QByteArray &bytes)
{
    return write(fileName, [&bytes](Sink &sink) {
        sink.write(bytes);
        return Status();
    });
}

Status write(const QString &fileName, const Writer &writer)
{
    if (fileName.isEmpty())
        return Status::failure(systemReason(ENOENT));
    const Result<Platform::Node> node = Platform::nodeAt(fileName);
    // A link loop (ELOOP), a file used as a folder (ENOTDIR), a folder we may not enter.
    if (!node)
        return Status::failure(node.error());
    if (node.value() == Platform::Node::Folder)
        return Status::failure(systemReason(EISDIR));
    // Given by name rather than by where its links lead: /dev/stdout on a pipe leads to no name at
    // all.
    if (node.value() == Platform::Node::Stream)
        return writeDirectly(fileName, writer);
    // The temporary goes beside the file itself, and the rename replaces the file, not the link
    // that leads to it.
    const Result<QString> target = Platform::linkTarget(fileName);
    if (!target)
        return Status::failure(target.error());
    if (const Status replaceable = Platform::mayReplace(target.value()); !replaceable)
        return replaceable;
    return writeThroughTemporary(target.value(), writer);
}

} // namespace SafeFile

/*
 * Ties the system in memory to a file: it remembers the file's name, whether the system changed
 * since it was opened or saved, and a stamp of the file on disk. Signals from the system set the
 * changed mark, while a successful open or save clears it and takes a new stamp. That stamp lets a
 * later save notice that something else rewrote the file and ask before overwriting it. Questions
 * and the choice of another name go through callbacks, and where no question callback is set the
 * answer is the one that loses nothing.
 */
#include "systems/SystemDocument.h"

#include "systems/CurrentSystem.h"
#include "systems/RegularFile.h"

#include <QDateTime>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <QFile>

#include <sys/stat.h>
#endif

namespace {

// The longest file that can hold a system; a longer one is damaged, and one byte more is enough to
// know it.
constexpr qint64 MaxSystemFileSize =
    SystemFile::HeaderSize + qint64(SystemFile::MaxRecords) * SystemFile::RecordSize;

} // namespace

SystemDocument::SystemDocument(CurrentSystem &system, QString programName, QObject *parent)
    : QObject(parent), m_system(system), m_programName(std::move(programName))
{
    // Sets the starting point that refreshTitle() compares with; nothing is emitted for it.
    m_title = title();
    connect(&m_system, &CurrentSystem::reset, this, &SystemDocument::systemChanged);
    connect(&m_system, &CurrentSystem::flagsChanged, this, &SystemDocument::systemChanged);
}

SystemDocument::~SystemDocument() = default;

bool SystemDocument::hasUnsavedWork() const
{
    // A system that was emptied has nothing to lose, so replacing it asks nothing even with the
    // mark set.
    return m_modified && !m_system.isEmpty();
}

QString SystemDocument::title() const
{
    QString document = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName();
    if (document.isEmpty() && hasUnsavedWork())
        document = QStringLiteral("Neuložený systém");
    if (document.isEmpty())
        return m_programName;
    // The mark alone decides here, not hasUnsavedWork(): a named file whose system was emptied
    // still shows "name*", while an emptied system without a name has already returned the bare
    // program name.
    if (m_modified)
        document += QLatin1Char('*');
    return document + QStringLiteral(" — ") + m_programName;
}

QString SystemDocument::questionText() const
{
    return m_fileName.isEmpty()
               ? QStringLiteral("Systém nebyl uložen. Uložit ho?")
               : QStringLiteral("Systém %1 byl změněn. Uložit změny?").arg(QFileInfo(m_fileName).fileName());
}

bool SystemDocument::mayReplace()
{
    if (!hasUnsavedWork())
        return true;
    if (!m_question)
        return false;
    switch (m_question(questionText())) {
    // The saver's word is not enough: the mark must also be clear, which a successful save() does
    // through setState().
    case Answer::Save:
        // Replaced only once it is safe on disk: a cancelled save dialog or a failed write keeps it.
        return m_saver && m_saver() && !m_modified;
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

QString SystemDocument::overwriteText() const
{
    return QStringLiteral("Soubor %1 se od otevření nebo posledního uložení změnil na disku. "
                          "Přepsat ho? (Ne: uložit pod jiným názvem)")
        .arg(QFileInfo(m_fileName).fileName());
}

SystemDocument::DiskStamp SystemDocument::stampOf(const QString &fileName)
{
    DiskStamp stamp;
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = qint64(st.st_size);
    // Whole seconds and the remainder become one count of nanoseconds: 5 s and 20 ns give
    // 5000000020.
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Device and inode tell a file put in place of the old one, even when its size and time are
    // the same.
    stamp.device = quint64(st.st_dev);
    stamp.node = quint64(st.st_ino);
#else
    const QFileInfo info(fileName);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    // Milliseconds scaled to nanoseconds, the unit of the other branch: 1500 ms give 1500000000.
    stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1000000;
#endif
    return stamp;
}

bool SystemDocument::changedOnDisk(const QString &fileName) const
{
    // Only the document's own file can have changed behind its back. Absolute paths are compared,
    // so a relative spelling of the same name matches too.
    if (m_fileName.isEmpty() || !m_stamp.exists ||
        QFileInfo(fileName).absoluteFilePath() != QFileInfo(m_fileName).absoluteFilePath())
        return false;
    // A file removed meanwhile loses nothing when it is written anew.
    const DiskStamp now = stampOf(fileName);
    return now.exists && now != m_stamp;
}

SystemFile::ReadResult<SystemFileData> SystemDocument::readFile(const QString &fileName,
                                                                const SystemFile::Progress &progress) const
{
    const Result<QByteArray> bytes = RegularFile::read(fileName, MaxSystemFileSize);
    if (!bytes)
        return SystemFile::ReadResult<SystemFileData>::failure(
            {SystemFile::Error::CannotOpen, bytes.error()});
    return SystemFile::parse(bytes.value(), progress);
}

SystemFile::ReadResult<SystemFileHeader> SystemDocument::open(const QString &fileName,
                                                              const SystemFile::Progress &progress)
{
    // A failed read returns before the system, the name, the mark or the stamp is touched.
    SystemFile::ReadResult<SystemFileData> read = readFile(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<SystemFileHeader>::failure(read.error());
    // Copied now, because load() below takes the data by move.
    const SystemFileHeader header = read->header;
    // Taken before the system changes: what the file was when its bytes were read.
    const DiskStamp stamp = stampOf(fileName);
    // Keeps systemChanged() from taking the signals of this load for an edit, which would mark the
    // old name as changed before setState() sets the new one.
    m_ownChange = true;
    m_system.load(std::move(read).value());
    m_ownChange = false;
    m_stamp = stamp;
    setState(fileName, false);
    return header;
}

SystemFile::ReadResult<Join::Outcome> SystemDocument::join(const QString &fileName,
                                                           const SystemFile::Progress &progress)
{
    // The joined file gives only its columns: the document keeps its own name and stamp.
    // m_ownChange stays unset, so the change counts as an edit.
    const SystemFile::ReadResult<SystemFileData> read = readFile(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<Join::Outcome>::failure(read.error());
    // The system announces a change only when columns were added, and the mark follows that.
    return m_system.join(read.value());
}

Status SystemDocument::save(const QString &fileName, const SystemFileHeader &controls,
                            const SystemFile::Progress &progress)
{
    if (const Status writable = RegularFile::checkWritable(fileName); !writable)
        return writable;
    if (changedOnDisk(fileName)) {
        // The answers take the meaning of overwriteText(): Save overwrites, Discard picks another
        // name, Cancel writes nothing. Without a question callback the file is left alone.
        switch (m_question ? m_question(overwriteText()) : Answer::Cancel) {
        case Answer::Save:
            break;
        case Answer::Discard:
            // Another name: the saver asks for one and saves there.
            if (m_saver && m_saver())
                return Status();
            return Status::failure(QString());
        case Answer::Cancel:
            return Status::failure(QString());
        }
    }
    const Status saved = SystemFile::save(fileName, m_system.table(), controls, progress);
    // After a failed write the name, the mark and the old stamp stay. After a good one the stamp
    // is taken anew, or the next save would take this write for a foreign change.
    if (saved) {
        m_stamp = stampOf(fileName);
        setState(fileName, false);
    }
    return saved;
}

void SystemDocument::becameUntitled()
{
    // With no file behind the system there is nothing on disk to compare a later save with.
    m_stamp = DiskStamp();
    setState(QString(), !m_system.isEmpty());
}

void SystemDocument::systemChanged()
{
    if (m_ownChange)
        return;
    m_modified = true;
    refreshTitle();
}

void SystemDocument::setState(const QString &fileName, bool modified)
{
    m_fileName = fileName;
    m_modified = modified;
    refreshTitle();
}

void SystemDocument::refreshTitle()
{
    // Whether there is anything to name depends on the system too (an empty one has no title of
    // its own), so the title is compared, not the state.
    QString now = title();
    if (now == m_title)
        return;
    m_title = std::move(now);
    emit titleChanged(m_title);
}

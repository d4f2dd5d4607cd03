#include "systems/SystemDocument.h"

#include "systems/CurrentSystem.h"
#include "systems/RegularFile.h"

#include <QFileInfo>

namespace {

// The longest file that can hold a system; a longer one is damaged, and one byte more is enough to
// know it.
constexpr qint64 MaxSystemFileSize =
    SystemFile::HeaderSize + qint64(SystemFile::MaxRecords) * SystemFile::RecordSize;

} // namespace

SystemDocument::SystemDocument(CurrentSystem &system, QString programName, QObject *parent)
    : QObject(parent), m_system(system), m_programName(std::move(programName))
{
    m_title = title();
    connect(&m_system, &CurrentSystem::reset, this, &SystemDocument::systemChanged);
    connect(&m_system, &CurrentSystem::flagsChanged, this, &SystemDocument::systemChanged);
}

SystemDocument::~SystemDocument() = default;

bool SystemDocument::hasUnsavedWork() const
{
    return m_modified && !m_system.isEmpty();
}

QString SystemDocument::title() const
{
    QString document = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).fileName();
    if (document.isEmpty() && hasUnsavedWork())
        document = QStringLiteral("Neuložený systém");
    if (document.isEmpty())
        return m_programName;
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
    SystemFile::ReadResult<SystemFileData> read = readFile(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<SystemFileHeader>::failure(read.error());
    const SystemFileHeader header = read->header;
    m_ownChange = true;
    m_system.load(std::move(read).value());
    m_ownChange = false;
    setState(fileName, false);
    return header;
}

SystemFile::ReadResult<Join::Outcome> SystemDocument::join(const QString &fileName,
                                                           const SystemFile::Progress &progress)
{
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
    const Status saved = SystemFile::save(fileName, m_system.table(), controls, progress);
    if (saved)
        setState(fileName, false);
    return saved;
}

void SystemDocument::becameUntitled()
{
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

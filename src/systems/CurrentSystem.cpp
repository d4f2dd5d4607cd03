/*
 * Holds the current system's table and announces what happens to it. After construction, a change
 * runs in a fixed order: m_table is altered first, then reset or flagsChanged goes out, and the
 * count line is set last. A directly connected slot on the first signal therefore reads the new
 * table while countLine() still returns the old text. File operations read the whole file before
 * the table is touched, so a failed read returns its error with no signal sent.
 */
#include "systems/CurrentSystem.h"

#include "core/Texts.h"

#include <algorithm>

CurrentSystem::CurrentSystem(QObject *parent) : QObject(parent)
{
    m_table.clearTable();
    m_table.setColumnCount(0);
    m_table.setSelectedCount(0);
}

CurrentSystem::~CurrentSystem() = default;

void CurrentSystem::setCountLine(QString text)
{
    m_countLine = std::move(text);
    // Emits the member, because text has been moved from; the signal goes out even when the
    // wording is unchanged.
    emit countLineChanged(m_countLine);
}

void CurrentSystem::takeGenerated(std::vector<std::uint8_t> codes, int kept)
{
    if (kept <= 0) {
        m_table.assign({}, 0, false);
        emit reset();
        setCountLine(Texts::at(Texts::NoCombination));
        return;
    }
    m_table.assign(std::move(codes), kept, true);
    emit reset();
    setCountLine(Texts::at(Texts::GeneratedCount) + QString::number(kept));
}

void CurrentSystem::load(SystemFileData data)
{
    SystemFile::loadIntoTable(std::move(data), m_table);
    emit reset();
    setCountLine(m_table.countLineText());
}

SystemFile::ReadResult<SystemFileHeader> CurrentSystem::open(const QString &fileName,
                                                           const SystemFile::Progress &progress)
{
    SystemFile::ReadResult<SystemFileData> read = SystemFile::read(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<SystemFileHeader>::failure(read.error());
    // Copied out before the next line moves the file data away, since the header is still needed
    // for the return value.
    const SystemFileHeader header = read->header;
    load(std::move(read).value());
    return header;
}

Join::Outcome CurrentSystem::join(const SystemFileData &file)
{
    const Join::Outcome result = Join::join(m_table, file);
    if (result.status == Join::Status::CapacityExceeded)
        return result;
    // A join that added nothing left every column as it was: only the count line tells of it.
    if (result.added > 0)
        emit reset();
    setCountLine(Join::summaryText(result));
    return result;
}

SystemFile::ReadResult<Join::Outcome> CurrentSystem::joinFile(const QString &fileName,
                                                            const SystemFile::Progress &progress)
{
    const SystemFile::ReadResult<SystemFileData> read = SystemFile::read(fileName, progress);
    if (!read)
        return SystemFile::ReadResult<Join::Outcome>::failure(read.error());
    return join(read.value());
}

bool CurrentSystem::toggleColumn(int c)
{
    // Taken before the toggle, which can itself change the column count.
    const int before = m_table.columnCount();
    if (!m_table.toggleColumn(c))
        return false;
    emit flagsChanged(c, c);
    // The toggle recounts the columns from the grid; should that move the end of the system, the
    // columns in between gain or lose their colour.
    const int after = m_table.columnCount();
    // With 10 columns before and 12 after, or the reverse, the range is 11..12.
    if (after != before)
        emit flagsChanged(std::min(before, after) + 1, std::max(before, after));
    setCountLine(m_table.countLineText());
    return true;
}

void CurrentSystem::setFlags(int first, std::span<const std::uint8_t> flags)
{
    const int count = m_table.columnCount();
    const int begin = std::max(first, 1);
    // Summed in 64 bits so a large first cannot overflow int. With first = -1 and five flags,
    // columns 1..3 are set from flags[2]..flags[4]; an empty span gives end = first - 1 and takes
    // the branch below.
    const int end = std::min<long long>(static_cast<long long>(first) + static_cast<long long>(flags.size()) - 1, count);
    if (begin > end) {
        finishFlagPass(0, 0);
        return;
    }
    for (int c = begin; c <= end; ++c)
        m_table.setFlag(c, flags[static_cast<std::size_t>(c - first)] != 0);
    finishFlagPass(begin, end);
}

void CurrentSystem::finishFlagPass(int first, int last, CountLineText countLine)
{
    // Recounted before any signal, so slots and the count line see the final number. A first of 0
    // means no column was touched: flagsChanged is skipped, but the count line is still announced.
    m_table.setSelectedCount(m_table.countSelected());
    if (first > 0)
        emit flagsChanged(first, last);
    setCountLine(countLine ? countLine(m_table.columnCount(), m_table.selectedCount()) : m_table.countLineText());
}

void CurrentSystem::clear()
{
    m_table.clearTable();
    m_table.setColumnCount(0);
    m_table.setSelectedCount(0);
    emit reset();
    setCountLine(m_table.countLineText());
}

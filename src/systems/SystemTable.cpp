/*
 * Keeps the system as flat arrays: cell codes stored column after column, a written mark per data
 * column, and selection flags indexed directly by column number. Cells and marks grow and shrink
 * together with the grid width, while the flag array is allocated once at full capacity. Filling
 * by writeColumn leaves the two counters alone; assign and toggleColumn update them, and
 * countLineText only reads them.
 */
#include "systems/SystemTable.h"

#include "core/Texts.h"

#include <algorithm>
#include <cstring>

SystemTable::SystemTable()
    : m_cells(Matches, Cells::EmptyCode)
    , m_written(1, 0)
    , m_flags(Capacity + 1, 0)
{
}

void SystemTable::setGridColumnCount(int count)
{
    // The match-number column is part of count, so 3 gives 2 data columns, while 0 or 1 still
    // gives the one blank column. Resizing keeps the surviving columns and adds new ones empty and
    // unwritten.
    const int data = std::clamp(count - 1, 1, Capacity);
    m_cells.resize(static_cast<std::size_t>(data) * Matches, Cells::EmptyCode);
    m_written.resize(static_cast<std::size_t>(data), 0);
    m_gridColumns = data;
}

bool SystemTable::hasHeader(int c) const
{
    return c >= 1 && c <= m_gridColumns && m_written[static_cast<std::size_t>(c - 1)];
}

QString SystemTable::headerText(int c) const
{
    return hasHeader(c) ? QString::number(c) : QString();
}

std::uint8_t SystemTable::cellCode(int c, int m) const
{
    if (c < 1 || c > m_gridColumns || m < 1 || m > Matches)
        return Cells::EmptyCode;
    // With 13 matches, column 3, match 2 lies at 2 * 13 + 1 = 27.
    return m_cells[static_cast<std::size_t>(c - 1) * Matches + static_cast<std::size_t>(m - 1)];
}

const std::uint8_t *SystemTable::column(int c) const
{
    Q_ASSERT(c >= 1 && c <= m_gridColumns);
    return m_cells.data() + static_cast<std::size_t>(c - 1) * Matches;
}

void SystemTable::writeColumn(int c, const std::uint8_t *codes, bool selected)
{
    Q_ASSERT(c >= 1 && c <= Capacity);
    if (c < 1 || c > Capacity)
        return;
    // Growth must come before the copy, since resizing may move the cell storage. The extra 1
    // stands for the match-number column.
    if (c > m_gridColumns)
        setGridColumnCount(c + 1);
    std::memcpy(m_cells.data() + static_cast<std::size_t>(c - 1) * Matches, codes, Matches);
    m_written[static_cast<std::size_t>(c - 1)] = 1;
    m_flags[static_cast<std::size_t>(c)] = selected ? 1 : 0;
}

void SystemTable::assign(std::vector<std::uint8_t> codes, int count, bool selected)
{
    Q_ASSERT(count >= 0 && count <= Capacity);
    Q_ASSERT(codes.size() >= static_cast<std::size_t>(count) * Matches);
    count = std::clamp(count, 0, Capacity);
    if (count == 0) {
        clearTable();
        m_columnCount = 0;
        m_selectedCount = 0;
        // The blank column still lies in the range countSelected scans, so its flag must not stay
        // set.
        m_flags[1] = 0;
        return;
    }
    // Drops any codes beyond count columns, keeping the cell array exactly as long as the grid
    // needs.
    codes.resize(static_cast<std::size_t>(count) * Matches);
    m_cells = std::move(codes);
    m_written.assign(static_cast<std::size_t>(count), 1);
    m_gridColumns = count;
    std::fill(m_flags.begin() + 1, m_flags.begin() + 1 + count, selected ? 1 : 0);
    m_columnCount = count;
    m_selectedCount = selected ? count : 0;
}

void SystemTable::clearTable()
{
    m_cells.assign(Matches, Cells::EmptyCode);
    m_written.assign(1, 0);
    m_gridColumns = 1;
}

bool SystemTable::flag(int c) const
{
    return c >= 1 && c <= Capacity && m_flags[static_cast<std::size_t>(c)];
}

void SystemTable::setFlag(int c, bool selected)
{
    Q_ASSERT(c >= 1 && c <= Capacity);
    if (c >= 1 && c <= Capacity)
        m_flags[static_cast<std::size_t>(c)] = selected ? 1 : 0;
}

bool SystemTable::toggleColumn(int c)
{
    // Bounded by the column count, not the grid width, so an empty system's blank column cannot be
    // toggled.
    if (c < 1 || c > m_columnCount)
        return false;
    m_flags[static_cast<std::size_t>(c)] ^= 1;
    m_selectedCount = countSelected();
    m_columnCount = m_gridColumns;
    return true;
}

int SystemTable::countSelected() const
{
    const auto first = m_flags.begin() + 1;
    return static_cast<int>(std::count_if(first, first + m_gridColumns, [](std::uint8_t f) { return f != 0; }));
}

QString SystemTable::countLineText() const
{
    // An empty system has 0 equal to 0 and takes this short form too.
    if (m_columnCount == m_selectedCount)
        return Texts::at(Texts::AllCombinations) + QString::number(m_columnCount);
    return Texts::at(Texts::RemainingCombinations) + QString::number(m_selectedCount) + QStringLiteral(" (") + Texts::at(Texts::AllCombinations)
        + QString::number(m_columnCount) + QStringLiteral(")");
}

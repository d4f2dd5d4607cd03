#pragma once

#include "systems/Cells.h"

#include <QString>

#include <cstdint>
#include <vector>

class CurrentSystem;
class SystemTableBuilder;
class SystemTable;
struct SystemFileData;
namespace Join {
struct Outcome;
Outcome join(SystemTable &table, const SystemFileData &file);
} // namespace Join
namespace SystemFile {
void loadIntoTable(SystemFileData data, SystemTable &table);
} // namespace SystemFile

// The current system: its columns (13 cell codes each, match 1 first), one selection flag per
// column number, the column count and the selected count.
//
// It also keeps the shape of the grid that shows it: grid column 0 holds the match numbers, grid
// columns 1 onwards the system's columns. The grid always has at least one data column; when the
// system is empty that column is blank (empty header, empty cells, not counted).
//
// Column numbers and match numbers are 1-based throughout, as the user sees them.
class SystemTable
{
public:
    // The flag store bounds every system at this many columns; generation stops once more than
    // GenerationLimit columns are kept, so a generated system has at most GenerationLimit + 1.
    static constexpr int Capacity = Limits::Capacity;
    static constexpr int GenerationLimit = 400000;
    static constexpr int Matches = Cells::Matches;

    SystemTable();

    // Grid shape: the number of grid columns, the match-number column included (at least 2).
    int gridColumnCount() const { return m_gridColumns + 1; }
    void setGridColumnCount(int count);
    // The number of data columns the grid holds (grid column count - 1); readers use it as the
    // number of columns to look at.
    int dataColumnCount() const { return m_gridColumns; }

    // Header cell of grid column c: the column number when the column has been written, else "".
    QString headerText(int c) const;
    bool hasHeader(int c) const;
    // Cell text and code of column c, match m; a cell outside the grid is empty (code 1).
    QString cellText(int c, int m) const { return Cells::text(cellCode(c, m)); }
    std::uint8_t cellCode(int c, int m) const;
    // The 13 codes of column c, contiguous; c must be a data column.
    const std::uint8_t *column(int c) const;

    // Writes column c: header := c, the 13 cells from `codes`, flag c := selected. Raises the grid
    // column count when c does not fit. c must be 1 to Capacity.
    void writeColumn(int c, const std::uint8_t *codes, bool selected);

    // Replaces every data column at once with `count` columns whose codes lie back to back in
    // `codes` (13 per column) and whose flags are all `selected`; the grid gets count + 1 columns.
    // Counters are set too: column count = count, selected count = count or 0.
    void assign(std::vector<std::uint8_t> codes, int count, bool selected);

    // Empties the table to one blank data column; counters and flags are left alone.
    void clearTable();

    // Selection flags, 1 to Capacity.
    bool flag(int c) const;
    void setFlag(int c, bool selected);

    int columnCount() const { return m_columnCount; }
    int selectedCount() const { return m_selectedCount; }

    // The system is empty when the header cell of its first column is empty.
    bool isEmpty() const { return !hasHeader(1); }

    // A click on grid column c: outside 1..columnCount nothing happens and false is returned;
    // otherwise the flag is inverted and both counters are recounted from the grid.
    bool toggleColumn(int c);

    // Counts the set flags among the grid's data columns.
    int countSelected() const;

    // The count line for the present counters: "Všechny kombinace: N" when every column is
    // selected, else "Zbývajících kombinací: S (Všechny kombinace: N)".
    QString countLineText() const;

private:
    // The counters are set only by the system's owner and by the logic it calls to fill the table
    // whole (an open, a join); tests that need a table in a given state go through their builder.
    friend class CurrentSystem;
    friend class SystemTableBuilder;
    friend Join::Outcome Join::join(SystemTable &table, const SystemFileData &file);
    friend void SystemFile::loadIntoTable(SystemFileData data, SystemTable &table);
    void setColumnCount(int count) { m_columnCount = count; }
    void setSelectedCount(int count) { m_selectedCount = count; }

    int m_gridColumns = 1;
    int m_columnCount = 0;
    int m_selectedCount = 0;
    std::vector<std::uint8_t> m_cells;   // 13 codes per data column
    std::vector<std::uint8_t> m_written; // per data column: header set
    std::vector<std::uint8_t> m_flags;   // index 1..Capacity
};

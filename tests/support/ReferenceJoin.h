#pragma once

#include "systems/SystemFile.h"
#include "systems/SystemTable.h"

#include <cstdint>
#include <vector>

// Join done the plain way, step by step as the program's documentation describes it: every record
// of the file is compared with every column that was in the system before the join, cell by cell,
// stopping at the first differing cell; a record that matches none is written as the next column,
// the grid, the flag and both counters updated on the spot. Quadratic; it knows no capacity rule,
// so callers keep P plus the new columns within SystemTable::Capacity. The fast join is checked and
// measured against it.
struct ReferenceJoinResult
{
    int before = 0; // P
    int added = 0;  // i - P
    int total = 0;  // i
};

ReferenceJoinResult referenceJoin(SystemTable &table, const SystemFileData &file);

// Everything of a system table a user or a tool can see, for comparing two tables or one table
// before and after an operation.
struct TableState
{
    int gridColumnCount = 0;
    int columnCount = 0;
    int selectedCount = 0;
    std::vector<std::uint8_t> codes;   // 13 per data column
    std::vector<std::uint8_t> headers; // per data column: header written
    std::vector<std::uint8_t> flags;   // per data column
    bool operator==(const TableState &) const = default;
};

TableState stateOf(const SystemTable &table);
